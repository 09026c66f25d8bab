// The game screen on desktop windows: sizes, resizes, the back key and panels, the word list,
// the clock at pause and the solved grid, through real pointer and key events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/layout/ScreenUtils.h"
#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "app/native/PluginPopupHost.h"
#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/SettingsLabels.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Line.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle/Word.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using GameTest::GameScene;
using GameTest::Options;
using GameTest::Sized;

// The back-key test counts this line to tell a press that left the game from one that closed
// something. It has to match the text the game logs: after a change of wording the "nothing" case
// fails, while the three cases that expect zero would pass without proving anything.
constexpr const char* kBackground = "Back key: the game goes to the background";

// The width depends on the window, so ask again after each resize instead of keeping an earlier
// result.
float WorldWidth(const GameScene& game) {
  return Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(
             *game.objects.wordGrid->gameCamera)
      .x;
}

// The canvas-space box of a rectangle: min x, min y, max x, max y.
std::array<float, 4> Box(const Engine::RectTransform& rect) {
  // Corners 0 and 2 are opposite ones, taken as the minimum and the maximum. That holds for
  // rectangles that are neither rotated nor mirrored.
  const auto c = rect.GetCanvasCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Every listed word lies inside the list's view.
void ExpectEveryWordInView(const WordList& list) {
  const auto* view = list.gameObject().GetComponent<Engine::RectTransform>();
  // A failed ASSERT returns from this helper alone; the calling test carries on with its next
  // line.
  ASSERT_NE(view, nullptr);
  const auto v = Box(*view);
  int listed = 0;
  for (const auto& word : list.gameObject().GetComponentsInChildren<WordListItem>()) {
    const auto b = Box(*word->gameObject().GetComponent<Engine::RectTransform>());
    // Half a canvas unit of slack on each side absorbs rounding in the layout.
    EXPECT_GE(b[0], v[0] - 0.5f) << word->text().text;
    EXPECT_LE(b[2], v[2] + 0.5f) << word->text().text;
    EXPECT_GE(b[1], v[1] - 0.5f) << word->text().text;
    EXPECT_LE(b[3], v[3] + 0.5f) << word->text().text;
    ++listed;
  }
  // Compares the rows found under the list with the list's own count, so a missing or left-over
  // row fails even when each row that was visited lies in view.
  EXPECT_EQ(static_cast<std::size_t>(listed), list.itemCount());
}

TEST(DesktopFit, EveryWindowFromTheMinimumOffersTheMinimumPuzzleAndShowsEveryWord) {
  // The first element names std::pair and fixes the type of the list; the plain braces after it
  // are converted to that type.
  for (const auto& [w, h] :
       {std::pair{320, 480}, {360, 560}, {480, 800}, {1000, 900}, {1920, 1080}, {1280, 600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // Each window gets its own directory, so nothing stored for one size reaches the next. It is
    // declared before the game and therefore destroyed after it.
    TestSupport::TempDir dir;
    GameScene game(dir.Path(), Sized(w, h));
    ASSERT_TRUE(game.WaitForPuzzle());
    game.Step(2);
    const Engine::Vector2Int offered = game.objects.wordGrid->preferredPuzzleSize();
    EXPECT_GE(offered.x, 10);
    EXPECT_GE(offered.y, 10);
    // The list is fitted from the minimum window up.
    if (w < 360) continue;
    // Of the six windows, 320x480 alone has left the loop by now, after the check of its puzzle
    // size.
    const WordList& list = *game.objects.wordList;
    EXPECT_TRUE(list.fitsWithoutScrolling());
    ExpectEveryWordInView(list);
    // Passes both when the list has no indicator and when it has one that is hidden.
    EXPECT_FALSE(list.scrollIndicator() && list.scrollIndicator()->gameObject().activeSelf());
  }
}

TEST(DesktopFit, AResizeFitsTheListAgainAndFoundWordsAreStruckThrough) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path(), Sized(1000, 900));
  ASSERT_TRUE(game.WaitForPuzzle());
  // The word is found before the resize, so the strike seen below must have survived the new
  // layout.
  ASSERT_TRUE(game.FindOneWord());
  game.backend().Resize(480, 800);
  game.Step(3);
  const WordList& list = *game.objects.wordList;
  EXPECT_TRUE(list.fitsWithoutScrolling());
  ExpectEveryWordInView(list);
  int struck = 0;
  for (const auto& item : list.gameObject().GetComponentsInChildren<WordListItem>()) {
    // A row may have no strike object at all, which counts as not struck.
    const bool strikeShown = item->strike() && item->strike()->gameObject().activeSelf();
    EXPECT_EQ(strikeShown, item->found()) << item->text().text;
    struck += strikeShown;
  }
  // The total is needed besides the comparison per row: if the resize lost the find, every row
  // would be neither found nor struck, and the rows would still agree.
  EXPECT_EQ(struck, 1);
  // The grid was fitted into the smaller window, the clock kept.
  const Engine::Rect bounds = game.objects.wordGrid->GetPuzzleBounds();
  EXPECT_LE(game.objects.wordGrid->currentCellSize() *
                static_cast<float>(game.objects.wordGrid->puzzle()->Width()),
            bounds.width + 1e-3f);
}

TEST(DesktopFit, AListThatCannotFitScrollsWithTheWheelAndShowsWhereItIs) {
  TestSupport::TempDir dir;
  Options options = Sized(480, 800);
  // Two columns of large text: far more rows than the view holds.
  options.configure = [](GameSceneObjects& objects) {
    objects.wordList->lists.resize(2);
    // With the minimum equal to the maximum the list has no smaller size to fall back on, so it
    // must overflow.
    objects.wordList->minFontSize = 28;
    objects.wordList->maxFontSize = 28;
  };
  GameScene game(dir.Path(), options);
  ASSERT_TRUE(game.WaitForPuzzle());
  game.Step(2);
  WordList& list = *game.objects.wordList;
  // Everything below needs a list that overflows; if this one fitted, the wheel would have nothing
  // to move.
  ASSERT_FALSE(list.fitsWithoutScrolling());
  auto* scroll = list.gameObject().GetComponent<Engine::ScrollRect>();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f) << "opens at the top";
  ASSERT_NE(list.scrollIndicator(), nullptr);
  EXPECT_TRUE(list.scrollIndicator()->gameObject().activeSelf());
  // Taken before the wheel turns, as the mark the indicator must drop below.
  const float indicatorTop = list.scrollIndicator()->anchoredPosition->y;

  const auto view = Box(*list.gameObject().GetComponent<Engine::RectTransform>());
  // The centre of the list's view. The wheel event carries a scroll amount but no position, so the
  // pointer has to be moved here first.
  const Engine::Vector2 over{(view[0] + view[2]) / 2 * 1.0f, (view[1] + view[3]) / 2};
  game.backend().PointerMove(over);
  // A negative y scrolls towards the end of the list, which lowers the normalized position from 1,
  // the top.
  game.backend().Wheel({0, -2});
  game.Step(2);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.999f) << "the wheel scrolls down";
  EXPECT_LT(list.scrollIndicator()->anchoredPosition->y, indicatorTop) << "the indicator follows";

  // A find brings the first unfound words back into view.
  ASSERT_TRUE(game.FindOneWord());
  game.Step(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST(DesktopFit, TheClockIsSavedWhenTheGameGoesToTheBackground) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  ASSERT_TRUE(game.FindOneWord());
  // Lets the clock run on, so that a saved time of zero could not pass for the right one.
  game.Step(120);
  // Read just before the pause, with no frame stepped in between, so the saved time can be
  // compared almost exactly.
  const float now = game.objects.wordGrid->timer()->elapsedTime;
  game.backend().SetPaused(true);
  // Loads the game back from storage instead of asking the running timer, which shows that the
  // pause itself wrote it.
  const auto saved = DataManager::Instance()->LoadSavedGame();
  ASSERT_TRUE(saved.has_value());
  EXPECT_NEAR(saved->TimeElapsed, now, 1e-3f);
  game.backend().SetPaused(false);
}

TEST(DesktopFit, AWindowWithoutRoomWaitsAndStartsWhenItGrows) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path(), Sized(480, 80));
  // No puzzle is expected here, so the test steps a fixed number of frames instead of waiting for
  // one.
  game.Step(200);
  EXPECT_FALSE(game.Playing());
  EXPECT_TRUE(game.objects.gameCanvas->waitingForRoom());
  // A size of zero by zero is the grid's answer when no puzzle has room.
  EXPECT_EQ(game.objects.wordGrid->preferredPuzzleSize(), (Engine::Vector2Int{0, 0}));
  game.backend().Resize(480, 800);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_FALSE(game.objects.gameCanvas->waitingForRoom());
}

TEST(DesktopFit, AnEmptyBuildIsNotCalledALexiconFailure) {
  TestSupport::TempDir dir;
  Options options;
  // Cells as large as the window: a one-cell puzzle holds no word.
  options.configure = [](GameSceneObjects& objects) {
    objects.wordGrid->minPuzzleSize = {1, 1};
    objects.wordGrid->letterDipSize = 2000;
    objects.wordGrid->minLegibleCellDip = 1;
  };
  GameScene game(dir.Path(), options);
  game.Step(240);
  EXPECT_FALSE(game.Playing());
  ASSERT_NE(game.objects.gameCanvas->textGenerating, nullptr);
  const std::string& text = game.objects.gameCanvas->textGenerating->text;
  // Checked apart from the next line, which alone would also pass if both messages had the same
  // text.
  EXPECT_NE(text, game.objects.gameCanvas->puzzleUnavailableMessage);
  EXPECT_EQ(text, game.objects.gameCanvas->puzzleBuildFailedMessage);
}

// ---- the back key and the panels ------------------------------------------------------------

TEST(DesktopMenus, TheBackKeyClosesTheTopPanelFirstAndOnlyThenLeaves) {
  for (const char* open : {"dialog", "languages", "settings", "nothing"}) {
    SCOPED_TRACE(open);
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    // A found word makes the new-game request below open a dialog instead of starting a puzzle at
    // once.
    ASSERT_TRUE(game.FindOneWord());
    auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
    GameCanvas& canvas = *game.objects.gameCanvas;
    // Held as a std::string so that the comparisons below look at the text and not at pointers.
    const std::string what = open;
    if (what == "dialog") {
      canvas.RequestNewGame(true);
      game.Step();
      ASSERT_EQ(host->openCount(), 1);
    } else if (what == "languages") {
      game.objects.panelLanguages->Show();
      game.Step(40);
    } else if (what == "settings") {
      game.Click(*game.objects.settingsButton);
      game.Step(30);
      ASSERT_TRUE(canvas.settingsOpen());
    }
    // Capturing starts after the setup, so the count covers the key press and what follows from
    // it.
    TestSupport::LogCapture log;
    game.PressBackKey();
    // The dialog's answer arrives on a thread of its own. Joining it first makes sure that the
    // frames stepped next see the result.
    host->JoinAnswerThreads();
    game.Step(40);
    // Expects 1 for "nothing" and 0 for the other three, where the press is used up by what it
    // closes.
    EXPECT_EQ(log.Count(Engine::LogType::Log, kBackground), what == "nothing" ? 1 : 0);
    EXPECT_EQ(host->openCount(), 0);
    EXPECT_FALSE(game.objects.panelLanguages->IsOpen());
    EXPECT_FALSE(game.objects.panelLanguages->gameObject().activeSelf());
    EXPECT_FALSE(canvas.settingsOpen());
    EXPECT_TRUE(game.Playing()) << "the game goes on";
  }
}

TEST(DesktopMenus, AClickOutsideTheSettingsClosesThemWithoutSelectingLetters) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  game.Click(*game.objects.settingsButton);
  game.Step(30);
  ASSERT_TRUE(game.objects.gameCanvas->settingsOpen());
  // A word away from the open panel: the press and the release land outside it.
  const Engine::RectTransform& panel = *game.objects.gameCanvas->panelSettings;
  const Tamsel::WordSearch::Word* outside = nullptr;
  // Takes the first word with both ends outside the panel. The letters between may lie under it,
  // since the press and the release happen at the ends.
  for (const auto& w : game.objects.wordGrid->puzzle()->Words()) {
    const auto first = game.ScreenOfCell(w->FirstCell()->X, w->FirstCell()->Y);
    const auto last = game.ScreenOfCell(w->LastCell()->X, w->LastCell()->Y);
    if (!Engine::RectangleContainsScreenPoint(panel, first) &&
        !Engine::RectangleContainsScreenPoint(panel, last)) {
      outside = w.get();
      break;
    }
  }
  // Stops the test here, before the pointer is used, if the panel covers an end of every word.
  ASSERT_NE(outside, nullptr);
  const auto& word = *outside;
  // This drag would find the word if it reached the grid, so a count of zero afterwards shows that
  // closing the panel consumed it.
  game.DragWord(word);
  game.Step(30);
  EXPECT_FALSE(game.objects.gameCanvas->settingsOpen());
  EXPECT_EQ(game.FoundCount(), 0);
  EXPECT_EQ(game.objects.wordGrid->currentLine(), nullptr);
  // Closed, the grid takes drags again.
  game.DragWord(word);
  // The same drag now counts, which leaves the open panel as the reason it did not before.
  EXPECT_EQ(game.FoundCount(), 1);
}

TEST(DesktopMenus, TheLanguagePanelHasACloseButton) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  PanelLanguages& panel = *game.objects.panelLanguages;
  ASSERT_NE(panel.buttonClose, nullptr);
  // Kept to show that closing the panel chooses nothing.
  const int language = DataManager::Instance()->language();
  panel.Show();
  game.Step(40);
  game.Click(*panel.buttonClose);
  game.Step(40);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(DataManager::Instance()->language(), language);
}

TEST(DesktopMenus, CancellingTheNewGameAfterALanguageChoicePutsThePreviousLanguageBack) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "Cancel");
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    ASSERT_TRUE(game.FindOneWord());
    // Compared by identity below: the same puzzle must still be in the grid, not a new one in the
    // old language.
    const auto puzzle = game.objects.wordGrid->puzzle();
    const int before = DataManager::Instance()->language();
    // If German were already set, choosing it would change nothing and putting the old language
    // back could not be seen.
    ASSERT_NE(before, static_cast<int>(SystemLanguage::German));
    PanelLanguages& panel = *game.objects.panelLanguages;
    panel.Show();
    game.Step(40);
    game.Click(*panel.ButtonFor(SystemLanguage::German));
    auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
    ASSERT_EQ(host->openCount(), 1);
    if (byBackKey) {
      game.PressBackKey();
    } else {
      // Button 0 confirms and button 1 cancels, so this depends on the order of the dialog's
      // buttons.
      game.Click(*host->topDialog()->GetComponentsInChildren<Engine::Button>()[1]);
    }
    host->JoinAnswerThreads();
    game.Step(5);
    EXPECT_EQ(DataManager::Instance()->language(), before);
    EXPECT_EQ(game.objects.wordGrid->puzzle(), puzzle);
    EXPECT_EQ(host->openCount(), 0);
  }
}

TEST(DesktopMenus, TheSettingsLabelsAreTranslatedAndFitTheirButtons) {
  const SettingsLabels& english =
      SettingsLabels::For(Loc::GetLocalization(static_cast<int>(SystemLanguage::English)));
  for (const SystemLanguage language :
       {SystemLanguage::French, SystemLanguage::German, SystemLanguage::Spanish,
        SystemLanguage::Italian, SystemLanguage::Dutch, SystemLanguage::Polish,
        SystemLanguage::Portuguese}) {
    const SettingsLabels& labels =
        SettingsLabels::For(Loc::GetLocalization(static_cast<int>(language)));
    // A label equal to the English one counts as untranslated, so a language that fell back to
    // English fails here.
    EXPECT_NE(labels.nextFont, english.nextFont) << static_cast<int>(language);
    EXPECT_NE(labels.nextTheme, english.nextTheme) << static_cast<int>(language);
    EXPECT_NE(labels.puzzleLanguage, english.puzzleLanguage) << static_cast<int>(language);
    for (const std::string& text : {labels.nextFont, labels.nextTheme, labels.puzzleLanguage}) {
      Engine::Text label;
      // The fit starts from this font and size and may change the size, so both are set before the
      // call.
      label.font = "Sans Bold";
      label.fontSize = 17;
      FitLabelText(label, text, 180);
      Engine::TextLayoutOptions o;
      o.font = label.font;
      o.pixelSize = label.fontSize;
      // Measures the text again with the size the fit left on the label. The 180 must stay the
      // same as the width passed to the fit.
      EXPECT_LE(Engine::LayoutText(label.Runs(), o).size.x, 180) << text;
      // Without a lower bound, a fit that shrank the text until nobody could read it would pass.
      EXPECT_GE(label.fontSize, 11) << text;
    }
  }
}

// ---- the solved grid ------------------------------------------------------------------------

TEST(DesktopFit, TheSolvedGridStaysOffScreenWithoutInputWhenTheWindowWidens) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Finding a word is the loop's whole work; it ends when no word is left to find.
  while (game.FindOneWord()) {
  }
  ASSERT_TRUE(game.objects.gameCanvas->gameOverShown());
  game.Step(90);  // the slide is over
  // Both widths are applied to one solved game, so the grid has to be moved again each time the
  // view grows.
  for (const int width : {900, 1600}) {
    game.backend().Resize(width, 800);
    game.Step(3);
    WordGrid& grid = *game.objects.wordGrid;
    EXPECT_NEAR(grid.transform().localPosition->x, -WorldWidth(game), 1e-3f) << width;
    // With its input off, the solved grid cannot take a drag.
    EXPECT_FALSE(grid.gameObject().GetComponent<GridInputHandler>()->enabled()) << width;
    // Its right edge is at or left of the view's left edge.
    const float half = grid.currentCellSize() * static_cast<float>(grid.puzzle()->Width()) / 2;
    // With a view 10 wide the grid's centre is at -10 and the view's left edge at -5, so a grid up
    // to 10 wide stays out of sight.
    EXPECT_LE(grid.transform().localPosition->x + half, -WorldWidth(game) / 2 + 1e-3f) << width;
  }
  // A new game brings the grid back, with input.
  game.Click(*game.objects.gameOverNewGameButton);
  ASSERT_TRUE(game.WaitForPuzzle());
  EXPECT_FLOAT_EQ(game.objects.wordGrid->transform().localPosition->x, 0);
}

}  // namespace

// The open settings panel keeps every button on screen above the banner room, at its natural
// size where the window has room, shrunk as a whole where it has not.
TEST(DesktopFit, TheOpenSettingsPanelEndsAboveTheBannerRoomInEveryWindow) {
  struct Case {
    int width, height;
    // True expects a scale of exactly 1, false one below 1.
    bool naturalSize;
  };
  const Case cases[] = {{320, 480, false},
                        {360, 560, false},
                        {480, 800, true},
                        {1280, 720, true},
                        {1920, 1080, true}};
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(where);
    TestSupport::TempDir dir;
    // The third argument turns the ads on, which is what sets the banner room aside.
    GameScene game(dir.Path(), Sized(c.width, c.height, true));
    ASSERT_TRUE(game.WaitForPuzzle());
    game.Click(*game.objects.settingsButton);
    game.Step(40);
    // The limit is this bar's lower edge, floor[1]: the panel may cover the bar but not the room
    // beneath it.
    const auto floor = Box(*game.objects.gameOverCanvas->barBelow);
    const auto bar =
        Box(*game.objects.settingsButton->gameObject().GetComponent<Engine::RectTransform>());
    float top = bar[1], lowest = bar[1];
    // The order matters: from top to bottom, each button's upper edge is held against the lower
    // edge of the one before. If the settings button ends at 700, the first may start at 700.5 at
    // most; if that one ends at 650, the next may start at 650.5.
    for (const Engine::Button* b :
         {game.objects.newGameButton, game.objects.nextFontButton, game.objects.nextThemeButton,
          game.objects.languageButton, game.objects.statisticsButton, game.objects.playCodeButton,
          game.objects.dailyPuzzleButton}) {
      const auto box = Box(*b->gameObject().GetComponent<Engine::RectTransform>());
      EXPECT_LE(box[3], top + 0.5f) << b->gameObject().name << ": below the one above";
      EXPECT_GE(box[1], floor[1] - 0.5f) << b->gameObject().name << ": in the banner room";
      EXPECT_GE(box[0], -0.5f) << b->gameObject().name;
      top = box[1];
      lowest = std::min(lowest, box[1]);
    }
    // The scale sits two levels above the button, so another level in the panel's hierarchy would
    // make this read the wrong object.
    const float scale = game.objects.newGameButton->transform().parent()->parent()->localScale->y;
    if (c.naturalSize) {
      EXPECT_FLOAT_EQ(scale, 1) << where;
    } else {
      EXPECT_LT(scale, 1) << where;
    }
  }
}

// A selection as long as the grid is wide still fits its top-bar label at the smallest window,
// between the clock and the counter; a short one keeps the label's own size.
TEST(DesktopFit, ALongSelectionFitsTheTopBarInTheNarrowestWindow) {
  for (const auto& [width, height] : {std::pair{320, 480}, std::pair{360, 560}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    TestSupport::TempDir dir;
    GameScene game(dir.Path(), Sized(width, height));
    ASSERT_TRUE(game.WaitForPuzzle());
    Engine::Text& label = *game.objects.wordGrid->textCurrentWord;
    // Recorded before any selection, while nothing has shrunk the label yet.
    const float ownSize = label.fontSize;
    const int columns = game.objects.wordGrid->puzzle()->Width();
    // Selects the whole first row: with 10 columns, from column 0 to column 9, ten letters.
    game.Drag({0, 0}, {columns - 1, 0});
    // Makes sure the full row was selected, since a shorter text might fit without any shrinking.
    // size() counts bytes, so this relies on letters of one byte each.
    ASSERT_EQ(label.text.get().size(), static_cast<std::size_t>(columns));
    Engine::TextLayoutOptions o;
    o.font = label.font;
    o.pixelSize = label.fontSize;
    const float room = label.gameObject().GetComponent<Engine::RectTransform>()->rect().width;
    EXPECT_LE(Engine::LayoutText(label.Runs(), o).size.x, room) << label.text.get();
    // Two letters after the long row: the size must return to the label's own, not stay at what
    // the long selection needed.
    game.Drag({0, 0}, {1, 0});
    EXPECT_FLOAT_EQ(label.fontSize, ownSize) << label.text.get();
  }
}
