// The language panel's list, marking and choice, and the Finnish-device case end to end.
#include <gtest/gtest.h>

#include <set>

#include "app/localization/Loc.h"
#include "app/localization/PanelLanguagesModel.h"
#include "app/localization/PuzzleLanguages.h"
#include "app/themes/ColorContrast.h"

using Tamsel::Themes::ColorContrast;

namespace {
// Checks the model behind the language panel without building any panel. The button list comes
// first; the marking test then runs over that list for many stored numbers, and the choice test
// looks at the number and the event data that picking a language yields. The last test takes one
// language without a table or lexicon through the interface texts, the puzzle language and the
// panel, which must agree on English.
constexpr int N(SystemLanguage language) {
  return SystemLanguages::Number(language);
}
}  // namespace

TEST(PanelLanguagesModel, ListsEveryPuzzleLanguageOnceInPanelOrder) {
  const SystemLanguage order[] = {SystemLanguage::English, SystemLanguage::French,
                                  SystemLanguage::German,  SystemLanguage::Italian,
                                  SystemLanguage::Spanish, SystemLanguage::Portuguese,
                                  SystemLanguage::Dutch,   SystemLanguage::Polish};
  const auto buttons = PanelLanguagesModel::Buttons();
  // Must stop the test on a mismatch, because order[i] below relies on equal sizes.
  ASSERT_EQ(buttons.size(), std::size(order));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].language, order[i]) << i;
    EXPECT_TRUE(PuzzleLanguages::HasLexicon(N(buttons[i].language)));
    EXPECT_FALSE(buttons[i].label.empty());
  }
  // The literal is split because the a after \xA7 is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(buttons[1].label,
            "Fran\xC3\xA7"
            "ais");
  EXPECT_EQ(buttons[5].label, "Portugu\xC3\xAAs");
}

TEST(PanelLanguagesModel, MarksTheStoredLanguageOrEnglish) {
  // Starts one below the first number and ends one past the last, so unusable stored values are
  // covered too.
  for (int stored = -1; stored <= SystemLanguages::Count; ++stored) {
    const SystemLanguage marked = PanelLanguagesModel::MarkedLanguage(stored);
    const bool listed = PuzzleLanguages::HasLexicon(stored);
    // The cast is evaluated only for a number that has a lexicon.
    EXPECT_EQ(marked, listed ? static_cast<SystemLanguage>(stored) : SystemLanguage::English)
        << stored;
    // Counting the marked buttons rules out both none and several, even when the stored language
    // isn't in the list.
    int green = 0;
    for (const auto& button : PanelLanguagesModel::Buttons()) {
      const auto tint = PanelLanguagesModel::ButtonTint(button.language, stored);
      if (tint == PanelLanguagesModel::CurrentTint) {
        ++green;
        EXPECT_EQ(button.language, marked);
      } else {
        EXPECT_EQ(tint, PanelLanguagesModel::OtherTint);
      }
    }
    EXPECT_EQ(green, 1) << stored;
  }
  EXPECT_EQ(PanelLanguagesModel::CurrentTint, (Tamsel::Themes::Rgba{0, 1, 0, 1}));
  EXPECT_EQ(PanelLanguagesModel::OtherTint, (Tamsel::Themes::Rgba{1, 1, 1, 1}));
}

TEST(PanelLanguagesModel, ChoiceStoresTheNumberAndNamesTheLanguage) {
  // The event carries the language's English name, not the button label: French, not Français.
  const struct {
    SystemLanguage language;
    int number;
    const char* name;
  } cases[] = {{SystemLanguage::French, 14, "French"},
               {SystemLanguage::Portuguese, 28, "Portuguese"},
               {SystemLanguage::English, 10, "English"}};
  for (const auto& c : cases) {
    const auto choice = PanelLanguagesModel::Choose(c.language);
    EXPECT_EQ(choice.language, c.number);
    EXPECT_EQ(choice.eventName, "language_changed");
    EXPECT_EQ(choice.langParameter, "lang");
    EXPECT_EQ(choice.langValue, c.name);
  }
}

TEST(PanelLanguagesModel, LabelsReadOnBothTints) {
  // One label color serves both tints, so it has to reach the minimum contrast on each.
  for (const auto& tint : {PanelLanguagesModel::CurrentTint, PanelLanguagesModel::OtherTint})
    EXPECT_GE(ColorContrast::TextContrast(PanelLanguagesModel::LabelColor, tint),
              ColorContrast::MinimumTextContrast);
}

TEST(PanelLanguagesModel, HiddenPositionIsOnePanelHeightUp) {
  EXPECT_EQ(PanelLanguagesModel::BasePosition(320), std::make_pair(0.0f, 320.0f));
}

TEST(Localization, FinnishDeviceGetsEnglishEverywhere) {
  // The empty string passed below means that no language is forced, so the device's number
  // decides.
  const int finnish = N(SystemLanguage::Finnish);
  EXPECT_EQ(&Loc::GetLocalization(finnish), &Loc::GetLocalization(N(SystemLanguage::English)));
  EXPECT_EQ(PuzzleLanguages::CurrentLanguage("", finnish), "en");
  EXPECT_EQ(PanelLanguagesModel::MarkedLanguage(finnish), SystemLanguage::English);
}
