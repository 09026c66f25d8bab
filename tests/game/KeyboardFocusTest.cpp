// The game's screens and dialogs without a pointer: what Tab visits on each, Shift+Tab going the
// other way, and Enter or Space doing what a click does. Keys go through the backend's queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "app/native/PluginPopupHost.h"
#include "game/grid/WordGrid.h"
#include "game/scene/SceneConfig.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/SettingsLabels.h"
#include "game/screen/StatisticsPanel.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/FocusNavigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/TextMarkup.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/dialogs/NativePopup.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

using Engine::KeyCode;
using GameTest::GameScene;
using Tamsel::NativePlugin::PluginPopupHost;

namespace {

using Stops = std::vector<const Engine::GameObject*>;

// Sends keys through the headless backend, steps frames so that the game handles them, and reads
// from the FocusNavigator which object has the focus. The order test collects the stops of a full
// round on each screen, forwards and then backwards, and compares them with the expected buttons.
// Other tests move the focus to a control, press Enter or Space and look at the effect on the
// game. The helpers that open panels go by Tab as well and build on one another, so they need a
// puzzle on screen first; only the finding of words uses pointer drags.
void Key(GameScene& game, KeyCode key, int settle = 1) {
  game.backend().KeyDown(key);
  game.Step(settle);
}

// Callers compare the result by address and don't look into the object.
const Engine::GameObject* Focused() {
  return Engine::FocusNavigator::current()->focused();
}

// Presses `key` until the focus comes back to where the first press put it.
Stops Round(GameScene& game, KeyCode key) {
  Stops out;
  // The cap ends the walk if the focus doesn't come back to its first stop. It has to stay above
  // the number of stops on a screen, or the list would be cut short.
  for (int i = 0; i < 24; ++i) {
    Key(game, key);
    // The press that closes the round isn't recorded, but it leaves the focus on the first stop.
    // With two buttons A and B, the presses reach A, B, A and the result is {A, B}.
    if (!out.empty() && Focused() == out.front()) break;
    out.push_back(Focused());
  }
  return out;
}

// The navigator reports game objects, so the buttons are turned into theirs before the lists are
// compared.
Stops Of(const std::vector<const Engine::Button*>& buttons) {
  Stops out;
  for (const Engine::Button* b : buttons) out.push_back(&b->gameObject());
  return out;
}

// Tab until `target` has the focus; false when a whole round passes without it.
bool FocusOn(GameScene& game, const Engine::Button& target) {
  // A Tab comes before the first check, so a target that already has the focus is reached only
  // after a full round. On success the focus stays on the target, ready for the caller's Enter or
  // Space.
  for (int i = 0; i < 24; ++i) {
    Key(game, KeyCode::Tab);
    if (Focused() == &target.gameObject()) return true;
  }
  return false;
}

void OpenSettings(GameScene& game) {
  ASSERT_TRUE(FocusOn(game, *game.objects.settingsButton));
  // The extra frames let the panel open before a caller sends the next Tab.
  Key(game, KeyCode::Enter, 30);
}

// Goes through the settings panel, because the language button is one of its controls and can't be
// reached by Tab from the game screen.
void OpenLanguages(GameScene& game) {
  OpenSettings(game);
  ASSERT_TRUE(FocusOn(game, *game.objects.languageButton));
  Key(game, KeyCode::Enter, 40);
}

void OpenStatistics(GameScene& game) {
  OpenSettings(game);
  ASSERT_TRUE(FocusOn(game, *game.objects.statisticsButton));
  Key(game, KeyCode::Enter, 2);
}

// Returns with the end screen in place, so a caller can press Tab at once. As in any void helper,
// a failed assertion here doesn't stop the test that called it.
void SolvePuzzle(GameScene& game) {
  while (game.FindOneWord()) {
  }
  ASSERT_TRUE(game.StepUntil(
      [&] { return game.objects.gameOverNewGameButton->gameObject().activeInHierarchy(); }));
  game.Step(90);  // the slide in
}

// Only objects whose name starts with "Button " are taken, so any other Button component in the
// dialog is left out of the expected order. A dialog must be open when this is called.
std::vector<const Engine::Button*> DialogButtons() {
  std::vector<const Engine::Button*> out;
  for (const Engine::Button* b :
       PluginPopupHost::Instance()->topDialog()->GetComponentsInChildren<Engine::Button>()) {
    if (b->gameObject().name.starts_with("Button ")) out.push_back(b);
  }
  return out;
}

// Both steps are functions of the game because the table is built before any scene exists; the
// button pointers can be read only once the loop has made one.
struct OrderCase {
  const char* screen;
  std::function<void(GameScene&)> open;
  std::function<std::vector<const Engine::Button*>(GameScene&)> stops;  // in Tab order
};

TEST(KeyboardFocus, TabVisitsEveryControlOfEachScreenInReadingOrderAndShiftTabReverses) {
  const std::vector<OrderCase> cases = {
      {"the game screen: the top bar's buttons", [](GameScene&) {},
       [](GameScene& g) {
         return std::vector<const Engine::Button*>{g.objects.settingsButton, g.objects.hintButton};
       }},
      {"the settings panel, over whose dismiss layer the top bar is out of reach", OpenSettings,
       [](GameScene& g) {
         return std::vector<const Engine::Button*>{
             g.objects.newGameButton,    g.objects.nextFontButton,   g.objects.nextThemeButton,
             g.objects.languageButton,   g.objects.statisticsButton, g.objects.playCodeButton,
             g.objects.dailyPuzzleButton};
       }},
      {"the language list, top to bottom, then its close button", OpenLanguages,
       [](GameScene& g) {
         const PanelLanguages& p = *g.objects.panelLanguages;
         return std::vector<const Engine::Button*>{p.buttonClose, p.buttonEN, p.buttonFR,
                                                   p.buttonDE,    p.buttonIT, p.buttonES,
                                                   p.buttonPT,    p.buttonNL, p.buttonPL};
       }},
      {"the statistics panel, over whose backdrop nothing else is in reach", OpenStatistics,
       [](GameScene& g) {
         return std::vector<const Engine::Button*>{g.objects.statistics->close};
       }},
      {"a dialog of two buttons over the game",
       [](GameScene& g) {
         // The answer doesn't matter for the order, so the callback is empty; the frames after it
         // give the dialog time to appear.
         Tamsel::NativePopup::ShowConfirm("New game?", "Start a new puzzle?", "Yes", "No",
                                          [](bool) {});
         g.Step(5);
       },
       [](GameScene&) { return DialogButtons(); }},
      {"the end screen, under the top bar", SolvePuzzle,
       [](GameScene& g) {
         // The hint button, a stop on the game screen, is missing here because it is hidden once
         // the puzzle is solved.
         return std::vector<const Engine::Button*>{g.objects.settingsButton,
                                                   g.objects.gameOverNewGameButton,
                                                   g.objects.gameOverStatisticsButton};
       }},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.screen);
    // A new folder for each case keeps a game saved by one screen from being restored in the next.
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    c.open(game);
    // Asked for after open(), since a dialog's buttons don't exist before it.
    const Stops expected = Of(c.stops(game));
    ASSERT_FALSE(expected.empty());
    // This round must come first: it ends with the focus on the first stop, which is where the
    // backward round has to start. For stops A, B, C the backward presses then reach C, B, A and
    // stop at the next C.
    EXPECT_EQ(Round(game, KeyCode::Tab), expected);
    // From the first, Shift+Tab goes to the last and on up to the first.
    EXPECT_EQ(Round(game, KeyCode::BackTab), Stops(expected.rbegin(), expected.rend()));
  }
}

// Enter and Space do what a click does on each screen.
TEST(KeyboardFocus, EnterAndSpaceActLikeAClick) {
  {
    SCOPED_TRACE("Space on Next theme moves to the next theme");
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    const int before = DataManager::Instance()->themeIndex().Value();
    OpenSettings(game);
    ASSERT_TRUE(FocusOn(game, *game.objects.nextThemeButton));
    Key(game, KeyCode::Space, 5);
    // Only a change is checked, so a step from the last theme round to the first would pass too.
    EXPECT_NE(DataManager::Instance()->themeIndex().Value(), before);
  }
  struct DialogCase {
    const char* name;
    std::vector<KeyCode> keys;
    bool result;
  };
  // With no focus yet, Tab lands on the first button, Yes, and Shift+Tab on the last, No. The
  // second case needs two Tabs to reach No.
  const DialogCase dialogCases[] = {
      {"Enter on the first button", {KeyCode::Tab, KeyCode::Enter}, true},
      {"Tab twice, Space: the second", {KeyCode::Tab, KeyCode::Tab, KeyCode::Space}, false},
      {"Shift+Tab, Enter: the last", {KeyCode::BackTab, KeyCode::Enter}, false},
  };
  for (const DialogCase& c : dialogCases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    // A list and not a single flag, so that a callback that runs twice, or not at all, fails the
    // comparison below.
    std::vector<bool> answers;
    Tamsel::NativePopup::ShowConfirm("New game?", "Start a new puzzle?", "Yes", "No",
                                     [&](bool yes) { answers.push_back(yes); });
    game.Step(5);
    for (const KeyCode k : c.keys) Key(game, k);
    // The answer passes through a thread of the popup host. Without the join, the frames below
    // could run out before it arrives.
    PluginPopupHost::Instance()->JoinAnswerThreads();
    game.Step(5);
    EXPECT_EQ(answers, std::vector<bool>{c.result});
    EXPECT_EQ(PluginPopupHost::Instance()->openCount(), 0);
  }
  {
    SCOPED_TRACE("a language change by keys, confirmed in its dialog by keys");
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    ASSERT_TRUE(game.FindOneWord());
    // Kept to tell the new puzzle from this one, as Playing() can be true of either.
    const auto puzzle = game.objects.wordGrid->puzzle();
    OpenLanguages(game);
    ASSERT_TRUE(FocusOn(game, *game.objects.panelLanguages->buttonDE));
    Key(game, KeyCode::Enter, 2);
    ASSERT_EQ(PluginPopupHost::Instance()->openCount(), 1) << "a found word: the game asks";
    // The first Tab in the dialog focuses its confirming button, which the next Enter presses.
    Key(game, KeyCode::Tab);
    Key(game, KeyCode::Enter);
    PluginPopupHost::Instance()->JoinAnswerThreads();
    ASSERT_TRUE(game.StepUntil(
        [&] { return game.Playing() && game.objects.wordGrid->puzzle() != puzzle; }));
    EXPECT_EQ(game.objects.wordGrid->puzzle()->Language(), "de");
  }
  {
    SCOPED_TRACE("Enter on the end screen's New Game starts the next puzzle");
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    // Taken before the solve, so that the wait at the end can tell when another puzzle has
    // replaced it.
    const auto puzzle = game.objects.wordGrid->puzzle();
    SolvePuzzle(game);
    ASSERT_TRUE(FocusOn(game, *game.objects.gameOverNewGameButton));
    Key(game, KeyCode::Enter);
    EXPECT_TRUE(game.StepUntil(
        [&] { return game.Playing() && game.objects.wordGrid->puzzle() != puzzle; }));
  }
}

// Measures the text with the layout code alone, using the font, size and box from SceneConfig, so
// no scene is built. A change to the panel's width, its gaps or the height of the line is
// therefore checked against the eight languages listed.
TEST(KeyboardFocus, TheKeysLineIsTranslatedAndFitsUnderTheSettingsButtons) {
  namespace Config = SceneConfig;
  const SettingsLabels& english =
      SettingsLabels::For(Loc::GetLocalization(static_cast<int>(SystemLanguage::English)));
  for (const SystemLanguage language :
       {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German,
        SystemLanguage::Spanish, SystemLanguage::Italian, SystemLanguage::Dutch,
        SystemLanguage::Polish, SystemLanguage::Portuguese}) {
    SCOPED_TRACE(static_cast<int>(language));
    const std::string& keys =
        SettingsLabels::For(Loc::GetLocalization(static_cast<int>(language))).keys;
    EXPECT_FALSE(keys.empty());
    // English is the reference and would equal itself; another language with the same text has
    // been left untranslated.
    if (language != SystemLanguage::English) {
      EXPECT_NE(keys, english.keys);
    }
    Engine::TextLayoutOptions o;
    o.font = std::string(Config::UIFont);
    o.pixelSize = Config::SettingsKeysFontSize;
    o.boxSize = {Config::SettingsPanelWidth - 2 * Config::SettingsButtonGap,
                 Config::SettingsKeysHeight};
    // With wrapping on, a long text grows in height, which the second limit below catches; the
    // width limit catches a single word too wide for the box.
    o.wordWrap = true;
    const Engine::TextLayoutResult r = Engine::LayoutText({Engine::TextRun{keys}}, o);
    EXPECT_LE(r.size.x, o.boxSize.x) << keys;
    EXPECT_LE(r.size.y, o.boxSize.y) << keys;
  }
}

// The focus ring and the grid cursor share Enter: while the ring shows it presses the focused
// button; an arrow key hands the keyboard to the grid, where Enter then anchors the cursor's
// letter.
TEST(KeyboardFocus, AnArrowKeyHandsEnterFromTheFocusRingToTheGridCursor) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // The settings button is chosen because an Enter that still went to the ring would visibly open
  // its panel.
  ASSERT_TRUE(FocusOn(game, *game.objects.settingsButton));
  Key(game, KeyCode::Right);
  EXPECT_FALSE(Engine::FocusNavigator::current()->ringVisible());
  ASSERT_TRUE(game.objects.wordGrid->cursor().has_value());
  // As many frames as OpenSettings allows, so the panel would be open by now if the button had
  // received the key.
  Key(game, KeyCode::Enter, 30);
  EXPECT_FALSE(game.objects.gameCanvas->settingsOpen()) << "Enter went to the grid";
  ASSERT_NE(game.objects.wordGrid->anchor(), nullptr);
  // A Tab brings the ring back, and Enter is the button's again.
  ASSERT_TRUE(FocusOn(game, *game.objects.settingsButton));
  Key(game, KeyCode::Enter, 30);
  EXPECT_TRUE(game.objects.gameCanvas->settingsOpen());
}

}  // namespace
