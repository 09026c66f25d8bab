// Locale names to system languages and language codes, and the locale's environment precedence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/system/Application.h"
#include "platform/system/SystemLanguage.h"

namespace {

using Engine::SystemLanguage;

// One input with both expected results: the enum value and the language code.
struct LocaleCase {
  const char* locale;
  SystemLanguage language;
  const char* code;
};

TEST(SystemLanguage, LocaleMapping) {
  // The encoding after "." and the modifier after "@" are dropped, and "_" becomes "-":
  // "de_AT@euro" gives "de-AT". A territory may be two letters or three digits, as in "es_419";
  // any other form is dropped while the language stays. Without a usable language the code is
  // "und".
  const LocaleCase cases[] = {
      {"en_US.UTF-8", SystemLanguage::English, "en-US"},
      {"en_GB", SystemLanguage::English, "en-GB"},
      {"de_DE.UTF-8", SystemLanguage::German, "de-DE"},
      {"de_AT@euro", SystemLanguage::German, "de-AT"},
      {"fr_CA.ISO-8859-1", SystemLanguage::French, "fr-CA"},
      {"fr", SystemLanguage::French, "fr"},
      {"es_419.UTF-8", SystemLanguage::Spanish, "es-419"},
      {"it_IT", SystemLanguage::Italian, "it-IT"},
      {"nl_BE.UTF-8", SystemLanguage::Dutch, "nl-BE"},
      {"pl_PL.UTF-8", SystemLanguage::Polish, "pl-PL"},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese, "pt-BR"},
      {"fi_FI.UTF-8", SystemLanguage::Finnish, "fi-FI"},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian, "nb-NO"},
      {"nn_NO", SystemLanguage::Norwegian, "nn-NO"},
      {"sr_RS@latin", SystemLanguage::SerboCroatian, "sr-RS"},
      {"hr_HR.UTF-8", SystemLanguage::SerboCroatian, "hr-HR"},
      {"he_IL.UTF-8", SystemLanguage::Hebrew, "he-IL"},
      {"iw_IL", SystemLanguage::Hebrew, "iw-IL"},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh-CN"},
      {"zh_SG", SystemLanguage::ChineseSimplified, "zh-SG"},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh-TW"},
      {"zh_HK", SystemLanguage::ChineseTraditional, "zh-HK"},
      {"zh", SystemLanguage::Chinese, "zh"},
      {"hi_IN", SystemLanguage::Hindi, "hi-IN"},
      {"DE_de", SystemLanguage::German, "de-DE"},         // letter case normalised
      {"de-CH", SystemLanguage::German, "de-CH"},         // a language tag works as well
      {"ga_IE.UTF-8", SystemLanguage::Unknown, "ga-IE"},  // a language outside the table
      {"fil_PH", SystemLanguage::Unknown, "fil-PH"},
      {"C", SystemLanguage::Unknown, "und"},
      {"C.UTF-8", SystemLanguage::Unknown, "und"},
      {"POSIX", SystemLanguage::Unknown, "und"},
      {"", SystemLanguage::Unknown, "und"},
      {"e", SystemLanguage::Unknown, "und"},
      {"engl_US", SystemLanguage::Unknown, "und"},  // four letters is no language code
      {"d3_DE", SystemLanguage::Unknown, "und"},
      {"de_Deutschland", SystemLanguage::German, "de"},  // a malformed territory is dropped
      {"de_D1", SystemLanguage::German, "de"},
      {"/etc/passwd", SystemLanguage::Unknown, "und"},
  };
  // Both functions get the same input because their results are independent: "ga_IE.UTF-8" has no
  // enum value and gives Unknown, yet its code is still "ga-IE".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language);
    EXPECT_EQ(Engine::LanguageCodeFromLocale(c.locale), c.code);
  }
}

TEST(SystemLanguage, NumbersAndNames) {
  // Stored settings hold these numbers: they must never move.
  const std::pair<SystemLanguage, int> fixed[] = {
      {SystemLanguage::Afrikaans, 0},
      {SystemLanguage::Dutch, 9},
      {SystemLanguage::English, 10},
      {SystemLanguage::French, 14},
      {SystemLanguage::German, 15},
      {SystemLanguage::Italian, 21},
      {SystemLanguage::Polish, 27},
      {SystemLanguage::Portuguese, 28},
      {SystemLanguage::SerboCroatian, 31},
      {SystemLanguage::Spanish, 34},
      {SystemLanguage::ChineseSimplified, 40},
      {SystemLanguage::Hindi, 42},
      {SystemLanguage::Unknown, 43},
  };
  // An enumerator inserted so that later ones shift, for example English from 10 to 11, fails
  // here.
  for (auto [language, number] : fixed) EXPECT_EQ(static_cast<int>(language), number);
  EXPECT_EQ(Engine::SystemLanguageName(SystemLanguage::French), "French");
  EXPECT_EQ(Engine::SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(Engine::SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(Engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
  // A number read from outside may match no enumerator, so values above and below the range must
  // both fall back to the name of Unknown.
  EXPECT_EQ(Engine::SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
  EXPECT_EQ(Engine::SystemLanguageName(static_cast<SystemLanguage>(-1)), "Unknown");
}

// Sets or clears the three locale variables for one test and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // The position in this array is also the position in _saved, and both loops run over exactly
  // three entries; a further variable needs all of these changed together.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Clears the variables after saving them, so the locale of the machine that runs the tests can't
  // affect a result.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      // The value is copied before unsetenv, since the pointer from getenv may not survive the
      // change. An empty optional means the variable was unset, which differs from set but empty.
      _saved[i] = v ? std::optional<std::string>(v) : std::nullopt;
      ::unsetenv(kNames[i]);
    }
  }
  // GoogleTest runs this even after a failed assertion in the test body, so later tests in the
  // process see the original environment.
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (_saved[i])
        ::setenv(kNames[i], _saved[i]->c_str(), 1);
      else
        ::unsetenv(kNames[i]);
    }
  }
  // The last argument, 1, overwrites an existing value; Precedence relies on it when it sets
  // LC_ALL a second time.
  void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

 private:
  // Filled by SetUp and read by TearDown, with the indexes of kNames.
  std::optional<std::string> _saved[3];
};

// Sets the variables from the weakest to the strongest and leaves the earlier ones in place, so
// each new result proves an override. The answers change within one process, so the functions must
// read the environment again on each call and not keep the first result.
TEST_F(LocaleEnvironment, Precedence) {
  // With all three variables unset the locale is empty, which maps to Unknown and "und" like the
  // empty row in LocaleMapping.
  EXPECT_EQ(Engine::MessagesLocaleFromEnvironment(), "");
  EXPECT_EQ(Engine::Application::GetSystemLanguage(), SystemLanguage::Unknown);
  EXPECT_EQ(Engine::Application::DeviceLanguageCode(), "und");

  Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(Engine::Application::GetSystemLanguage(), SystemLanguage::French);
  EXPECT_EQ(Engine::Application::DeviceLanguageCode(), "fr-FR");

  // LANG still says French here, so German shows that LC_MESSAGES outranks it.
  Set("LC_MESSAGES", "de_DE.UTF-8");
  EXPECT_EQ(Engine::Application::GetSystemLanguage(), SystemLanguage::German);

  Set("LC_ALL", "pl_PL.UTF-8");
  EXPECT_EQ(Engine::Application::GetSystemLanguage(), SystemLanguage::Polish);
  EXPECT_EQ(Engine::Application::DeviceLanguageCode(), "pl-PL");

  // An empty variable does not count as set.
  Set("LC_ALL", "");
  // The search goes on to the next variable in order: LC_MESSAGES still holds German and is found
  // before the French LANG.
  EXPECT_EQ(Engine::MessagesLocaleFromEnvironment(), "de_DE.UTF-8");
}

}  // namespace
