// Loc::current: chosen from the system language on first use, English as fallback, never revisited.
// Each case runs in a child process, where the choice has not been made yet.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

namespace {

// Tests which string table Loc::current settles on. Each check installs a language source or sets
// a locale, makes the process's first Loc::current call and turns the outcome into an exit status,
// which EXPECT_EXIT compares with 0 in the parent. The setup has to come before that first call,
// because a later change no longer affects the choice.
constexpr int N(SystemLanguage language) {
  return SystemLanguages::Number(language);
}

// Exits 0 when the first Loc::current of this process, with the system language `device`, is the
// table of `expected`.
[[noreturn]] void ExpectChoice(int device, int expected) {
  // Static storage lets the lambda read the value without capturing it.
  static int s_device;
  s_device = device;
  Loc::SetSystemLanguageSource([] { return s_device; });
  // Compares addresses, not texts: the result must be the very table that GetLocalization returns.
  std::exit(&Loc::current() == &Loc::GetLocalization(expected) ? 0 : 1);
}

}  // namespace

TEST(LocCurrent, FollowsTheSystemLanguageWithEnglishFallback) {
  const struct {
    int device;
    int expected;
  } cases[] = {
      {N(SystemLanguage::English), N(SystemLanguage::English)},
      {N(SystemLanguage::French), N(SystemLanguage::French)},
      {N(SystemLanguage::German), N(SystemLanguage::German)},
      {N(SystemLanguage::Spanish), N(SystemLanguage::Spanish)},
      {N(SystemLanguage::Italian), N(SystemLanguage::Italian)},
      {N(SystemLanguage::Dutch), N(SystemLanguage::Dutch)},
      {N(SystemLanguage::Polish), N(SystemLanguage::Polish)},
      {N(SystemLanguage::Portuguese), N(SystemLanguage::Portuguese)},
      {N(SystemLanguage::Finnish), N(SystemLanguage::English)},
      {N(SystemLanguage::ChineseSimplified), N(SystemLanguage::English)},
      {N(SystemLanguage::Unknown), N(SystemLanguage::English)},
      {-1, N(SystemLanguage::English)},
      {1000, N(SystemLanguage::English)},
  };
  // A new child for each row is essential, since the first row's choice would otherwise answer for
  // the rest. The rows -1 and 1000 are not language numbers at all.
  for (const auto& c : cases) {
    EXPECT_EXIT(ExpectChoice(c.device, c.expected), testing::ExitedWithCode(0), "")
        << "system language " << c.device;
  }
}

TEST(LocCurrent, WithoutASourceFollowsTheDeviceLocale) {
  // LC_ALL outranks LC_MESSAGES and LANG, so the machine's own settings don't matter. The change
  // stays inside the child.
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        std::exit(&Loc::current() == &Loc::GetLocalization(N(SystemLanguage::German)) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "C", 1);
        std::exit(&Loc::current() == &Loc::GetLocalization(N(SystemLanguage::English)) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LocCurrent, IsChosenOncePerProcess) {
  // The check for "Oui" proves that the kept table is the French one, not merely an unchanged
  // pointer.
  EXPECT_EXIT(
      {
        Loc::SetSystemLanguageSource([] { return N(SystemLanguage::French); });
        const Loc* first = &Loc::current();
        Loc::SetSystemLanguageSource([] { return N(SystemLanguage::German); });
        const bool kept = &Loc::current() == first && first->Yes == "Oui";
        std::exit(kept ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LocCurrent, AsksTheSourceOnlyOnce) {
  EXPECT_EXIT(
      {
        static int calls = 0;
        Loc::SetSystemLanguageSource([] {
          // Counts in the child's memory, so it must be judged there, before the exit.
          ++calls;
          return N(SystemLanguage::Polish);
        });
        for (int i = 0; i < 3; ++i) (void)Loc::current();
        std::exit(calls == 1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
