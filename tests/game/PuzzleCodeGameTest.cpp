// Puzzle codes and the daily puzzle on the game screen: the entry dialog from the keyboard, its
// messages, the code shown and kept with a saved game, and the daily result at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "app/native/PluginPopupHost.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/screen/CodeEntryDialog.h"
#include "game/screen/CodeLabels.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/KeptGame.h"
#include "persistence/game_data/DailyRecord.h"
#include "persistence/game_data/PuzzleCodeStore.h"
#include "persistence/storage/STW.h"
#include "platform/engine/Button.h"
#include "platform/engine/FocusNavigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Resources.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

using Engine::KeyCode;
using GameTest::GameScene;
using Tamsel::WordSearch::PuzzleKey;
using Tamsel::WordSearch::UtcDate;

namespace {

// The same puzzle as kCode below: English, 12 wide, 16 high. Tests enter the code and compare the
// result with Grid(kKey), so the two constants must change together.
const PuzzleKey kKey{"en", 12, 16, 7};
// Written out rather than encoded from kKey, so a change in how codes are read shows up as a
// failure instead of moving along with the encoder.
constexpr const char* kCode = "08B1-W000-0079";
// 2027-01-05 12:00 UTC.
constexpr std::int64_t kNoon = 1799150400;

// Looks the labels up by language, not by the current interface language. Tests compare on-screen
// messages with them, so the scenes have to run in English.
const CodeLabels& English() {
  return CodeLabels::For(Loc::GetLocalization(static_cast<int>(SystemLanguage::English)));
}

CodeEntryDialog& Dialog(GameScene& game) {
  return *game.objects.gameCanvas->codes.dialog;
}

// The reference answer: builds the key's puzzle outside the game, from the same word resource, and
// returns its text. A game that plays the key must show exactly this. The resource for
// key.language must exist, since the loaded bytes are dereferenced straight away.
std::string Grid(const PuzzleKey& key) {
  const auto bytes = Engine::Resources::LoadBytes("Lex/" + key.language);
  Tamsel::WordSearch::WSPuzzle puzzle(key.width, key.height);
  Tamsel::WordSearch::BuildSeededPuzzle(
      puzzle, Tamsel::WordSearch::WSLexTables::Shared(key.language, *bytes), key);
  return puzzle.ToString();
}

// Waits for a puzzle other than `before` to take input.
bool WaitForNewPuzzle(GameScene& game, const Tamsel::WordSearch::WSPuzzle* before) {
  // Both conditions matter: a different puzzle object shows that the build has replaced the old
  // one, and Playing() that it takes input. Only the address of `before` is compared, so it may
  // point to a puzzle that is already gone. Take it before the action that starts the build.
  return game.StepUntil(
      [&] { return game.Playing() && game.objects.wordGrid->puzzle().get() != before; });
}

// Sends one character per frame, as a player's keystrokes would arrive, rather than the whole
// string as one input.
void Type(GameScene& game, const std::string& text) {
  for (const char c : text) {
    game.backend().TypeText(std::string(1, c));
    game.Step();
  }
}

void Key(GameScene& game, KeyCode key) {
  game.backend().KeyDown(key);
  game.Step();
}

// Goes through the settings as a player does. The frames between the clicks let the settings panel
// open before its button is pressed.
void OpenEntry(GameScene& game) {
  game.Click(*game.objects.settingsButton);
  game.Step(30);
  game.Click(*game.objects.playCodeButton);
  game.Step(2);
}

TEST(PuzzleCodeGame, ACodeTypedWithTheKeyboardPlaysItsPuzzleAndATypoIsExplained) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Even a puzzle that was not started from a code has one that can be shared.
  ASSERT_TRUE(game.objects.gameCanvas->puzzleCodes()->current()) << "a fresh puzzle has a code";
  OpenEntry(game);
  ASSERT_TRUE(Dialog(game).isOpen());

  // Lower case and the look-alikes O and L are read; one character short is a length error.
  Type(game, "08b1-w000-0o7");
  Key(game, KeyCode::Enter);
  EXPECT_TRUE(Dialog(game).isOpen());
  EXPECT_EQ(Dialog(game).errorText(), English().errorLength);
  // The field shows upper case and puts the dashes in place, with "_" at the end as the caret. The
  // typed O stays an O on screen; it is taken for a zero only when the code is read. Eleven
  // symbols are present where a code has twelve.
  EXPECT_EQ(Dialog(game).field->text, "08B1-W000-0O7_");
  // Two neighbours swapped: the check character catches it.
  Key(game, KeyCode::Backspace);
  // Replaces the trailing 7, so the last group reads 0O97, that is 0097 instead of 0079. The
  // length is now right and each character is allowed, which leaves only the check to refuse it.
  Type(game, "97");
  Key(game, KeyCode::Enter);
  EXPECT_EQ(Dialog(game).errorText(), English().errorCheck);
  Key(game, KeyCode::Backspace);
  Key(game, KeyCode::Backspace);
  Type(game, "79");
  // Checked before Enter, so it is the typing that clears the message and not a new submit.
  EXPECT_TRUE(Dialog(game).errorText().empty()) << "typing clears the message";

  // Taken before Enter, which starts the build; afterwards there would be nothing to tell the new
  // puzzle from.
  const auto* before = game.objects.wordGrid->puzzle().get();
  Key(game, KeyCode::Enter);
  EXPECT_FALSE(Dialog(game).isOpen());
  ASSERT_TRUE(WaitForNewPuzzle(game, before));
  EXPECT_EQ(game.objects.wordGrid->puzzle()->ToString(), Grid(kKey));
  ASSERT_TRUE(game.objects.gameCanvas->puzzleCodes()->current());
  EXPECT_EQ(game.objects.gameCanvas->puzzleCodes()->current()->key, kKey);
  // The line shows the code in its standard form, with the zero where the player typed the letter
  // O.
  EXPECT_EQ(game.objects.gameCanvas->codes.settingsLine->text, std::string("Code: ") + kCode);
}

// Tab and Enter alone open the entry; under it the cursor keys and Enter never reach the grid.
TEST(PuzzleCodeGame, TheKeyboardAloneOpensTheEntryAndPlaysACode) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Presses Tab until the target has the focus. The limit of 24 presses turns a button outside the
  // focus ring into a failed assertion rather than an endless loop.
  auto focusOn = [&game](const Engine::Button& target) {
    for (int i = 0; i < 24; ++i) {
      Key(game, KeyCode::Tab);
      if (Engine::FocusNavigator::current()->focused() == &target.gameObject()) return true;
    }
    return false;
  };
  ASSERT_TRUE(focusOn(*game.objects.settingsButton));
  Key(game, KeyCode::Enter);
  game.Step(30);
  ASSERT_TRUE(focusOn(*game.objects.playCodeButton));
  Key(game, KeyCode::Enter);
  game.Step(2);
  ASSERT_TRUE(Dialog(game).isOpen());
  // The key press that opened the dialog must not also act inside it: no text is entered and no
  // empty code is refused.
  EXPECT_EQ(Dialog(game).text(), "");
  EXPECT_EQ(Dialog(game).errorText(), "") << "the Enter that opened it is not a submit";
  Key(game, KeyCode::Right);
  Key(game, KeyCode::Down);
  EXPECT_FALSE(game.objects.wordGrid->cursor()) << "no cursor under the dialog";
  // The ring reaches the field, Play and Cancel.
  ASSERT_TRUE(focusOn(*Dialog(game).field->gameObject().GetComponentInParent<Engine::Button>()));
  Type(game, kCode);
  const auto* before = game.objects.wordGrid->puzzle().get();
  Key(game, KeyCode::Enter);
  ASSERT_TRUE(WaitForNewPuzzle(game, before));
  EXPECT_EQ(game.objects.wordGrid->puzzle()->ToString(), Grid(kKey));
}

TEST(PuzzleCodeGame, EveryRefusalSaysWhy) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  const CodeLabels& en = English();
  // A well-formed code made by the encoder, so its length, characters and check all pass and only
  // the grid's size is left to refuse.
  const std::string oversize = Tamsel::WordSearch::EncodePuzzleCode({"en", 200, 200, 1});
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"too short", "08B1-W000-007", en.errorLength},
      {"too long", "08B1-W000-00790", en.errorLength},
      {"a letter no code has", "08B1-W000-00U9", Loc::Format(en.errorCharacterFmt, "U")},
      {"two neighbours swapped", "08B1-W000-0097", en.errorCheck},
      {"a wrong check character", "08B1-W000-007A", en.errorCheck},
  };
  // PlayCode returns the message for the player, and an empty string when the code is accepted. A
  // code has twelve symbols without its dashes: the first case has eleven, the second thirteen.
  // The others have the right length, so they reach the later checks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game.objects.gameCanvas->PlayCode(c.text), c.message);
  }
  // A grid larger than the window: the message names the window it needs, as the kept game's
  // notice measures it.
  const std::string message = game.objects.gameCanvas->PlayCode(oversize);
  // Only the fixed wording is compared, because the window size that follows depends on the
  // layout.
  const std::string prefix = "This puzzle needs a window of at least ";
  // rfind with position 0 can match only at the start, so this tests that the message begins with
  // the prefix.
  ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
  EXPECT_NE(message.find(" x "), std::string::npos) << message;
  EXPECT_FALSE(game.objects.gameCanvas->isGeneratingPuzzle()) << "nothing refused is built";
}

TEST(PuzzleCodeGame, TheBackKeyClosesTheEntryAndTheGameGoesOn) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  const auto* puzzle = game.objects.wordGrid->puzzle().get();
  OpenEntry(game);
  ASSERT_TRUE(Dialog(game).isOpen());
  // Long enough for a clock that still ran, or a dialog that closed by itself, to show.
  game.Step(120);
  EXPECT_FALSE(game.objects.wordGrid->timer()->isRunning) << "the clock stands under the dialog";
  game.PressBackKey();
  game.Step(2);
  EXPECT_FALSE(Dialog(game).isOpen());
  // The same object, not merely the same letters: closing the entry neither rebuilds nor reloads
  // the puzzle.
  EXPECT_EQ(game.objects.wordGrid->puzzle().get(), puzzle);
  EXPECT_TRUE(game.objects.wordGrid->timer()->isRunning);
}

// Three launches share one data folder. Each scene lives in its own block, so it is destroyed
// before the next one reads the files.
TEST(PuzzleCodeGame, ARestoredGameShowsItsCodeAndASaveFromBeforeCodesShowsNone) {
  TestSupport::TempDir dir;
  {
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    const auto* before = game.objects.wordGrid->puzzle().get();
    // No word has been found yet, so the code is played without a question to confirm first.
    ASSERT_EQ(game.objects.gameCanvas->PlayCode(kCode), "");
    ASSERT_TRUE(WaitForNewPuzzle(game, before));
    ASSERT_TRUE(game.FindOneWord());
    game.Step(5);
  }
  {
    GameScene again(dir.Path());
    ASSERT_TRUE(again.WaitForPuzzle());
    EXPECT_EQ(again.objects.wordGrid->puzzle()->ToString(), Grid(kKey));
    ASSERT_TRUE(again.objects.gameCanvas->puzzleCodes()->current());
    EXPECT_EQ(again.objects.gameCanvas->puzzleCodes()->current()->key, kKey);
    EXPECT_EQ(again.objects.gameCanvas->codes.settingsLine->text, std::string("Code: ") + kCode);
  }
  // Removes only the stored code and leaves the saved game, which is how a save without any code
  // looks on disk.
  std::filesystem::remove(std::filesystem::path(dir.Path()) / PuzzleCodeStore::File);
  {
    GameScene old(dir.Path());
    ASSERT_TRUE(old.WaitForPuzzle());
    EXPECT_EQ(old.objects.wordGrid->puzzle()->ToString(), Grid(kKey)) << "the game is restored";
    // With no record the code stays unknown; it is not worked out from the restored letters, and
    // the settings line is left blank.
    EXPECT_FALSE(old.objects.gameCanvas->puzzleCodes()->current());
    EXPECT_EQ(old.objects.gameCanvas->codes.settingsLine->text, "");
  }
}

TEST(PuzzleCodeGame, TheDailyPuzzleSurvivesARestartAndItsSolveIsRecorded) {
  TestSupport::TempDir dir;
  const UtcDate today{2027, 1, 5};
  const PuzzleKey daily = Tamsel::WordSearch::DailyPuzzleKey(2027, 1, 5, "en");
  {
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    // Set before the button is pressed, since the day's puzzle is chosen from this clock. Noon UTC
    // on 5 January 2027 must lead to the same key as DailyPuzzleKey(2027, 1, 5, "en").
    game.objects.gameCanvas->puzzleCodes()->unixNow = [] { return kNoon; };
    const auto* before = game.objects.wordGrid->puzzle().get();
    game.Click(*game.objects.settingsButton);
    game.Step(30);
    game.Click(*game.objects.dailyPuzzleButton);
    ASSERT_TRUE(WaitForNewPuzzle(game, before));
    EXPECT_EQ(game.objects.wordGrid->puzzle()->ToString(), Grid(daily));
    ASSERT_TRUE(game.FindOneWord());
    game.Step(5);
  }
  // This launch does not get the fixed clock. The daily date expected below must therefore come
  // from what was saved, not from the day on which the test runs.
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  const auto& current = game.objects.gameCanvas->puzzleCodes()->current();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->key, daily);
  EXPECT_EQ(current->daily, today);
  // FindOneWord returns false when no word is left, so the loop solves the whole puzzle.
  while (game.FindOneWord()) {
  }
  ASSERT_TRUE(game.StepUntil([&] { return game.objects.gameCanvas->gameOverShown(); }));
  game.Step(90);
  EXPECT_EQ(game.objects.gameCanvas->codes.endTitle->text, "Daily puzzle 2027-01-05");
  EXPECT_EQ(game.objects.gameCanvas->codes.endCode->text,
            "Code: " + Tamsel::WordSearch::EncodePuzzleCode(daily));
  // Read back from storage, so the result must have been written by the time the end screen shows.
  const DailyRecord record = DailyRecord::Load();
  ASSERT_TRUE(record.TimeOn(today, "en"));
  // One solved day and none before it make a streak of 1, counted from the puzzle's own date.
  EXPECT_EQ(record.CurrentStreak(today), 1);
}

// A window whose grid room shows a small puzzle but not 12 x 12 legibly keeps its game and says
// which window the daily puzzle needs.
TEST(PuzzleCodeGame, TheDailyPuzzleIsRefusedWithTheWindowItNeeds) {
  TestSupport::TempDir dir;
  GameTest::Options options;
  options.width = 360;
  options.height = 560;
  options.dpi = 240;
  GameScene game(dir.Path(), options);
  ASSERT_TRUE(game.WaitForPuzzle());
  const auto* puzzle = game.objects.wordGrid->puzzle().get();
  // The precondition of the whole test: if 12 x 12 were legible here, the daily puzzle would
  // simply start and there would be no refusal to check.
  ASSERT_FALSE(game.objects.wordGrid->FitsLegibly({12, 12}));
  const std::string message = game.objects.gameCanvas->PlayDailyPuzzle();
  EXPECT_EQ(message.rfind("This puzzle needs a window of at least ", 0), 0u) << message;
  // The refusal is both returned to the caller and shown in the notice, with the same text.
  EXPECT_TRUE(game.objects.gameCanvas->keptGameNotice->shown());
  EXPECT_EQ(game.objects.gameCanvas->keptGameNotice->text(), message);
  // Gives a build that was started despite the refusal time to appear before the puzzle is
  // compared.
  game.Step(30);
  EXPECT_EQ(game.objects.wordGrid->puzzle().get(), puzzle);
  EXPECT_FALSE(game.objects.gameCanvas->isGeneratingPuzzle());
}

TEST(PuzzleCodeGame, AFreshPuzzlesEndScreenShowsItsCodeWithoutADailyLine) {
  TestSupport::TempDir dir;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  // A copy, so the end screen is compared with the key as it was at the start of play.
  const auto current = game.objects.gameCanvas->puzzleCodes()->current();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->key.width, game.objects.wordGrid->puzzle()->Width());
  EXPECT_EQ(current->key.language, game.objects.wordGrid->puzzle()->Language());
  // The round trip: building from the key alone must give the letters on screen, or a shared code
  // would lead another player to a different puzzle.
  EXPECT_EQ(Grid(current->key), game.objects.wordGrid->puzzle()->ToString())
      << "the code gives this grid back";
  while (game.FindOneWord()) {
  }
  ASSERT_TRUE(game.StepUntil([&] { return game.objects.gameCanvas->gameOverShown(); }));
  game.Step(90);
  EXPECT_EQ(game.objects.gameCanvas->codes.endTitle->text, "");
  EXPECT_EQ(game.objects.gameCanvas->codes.endCode->text,
            "Code: " + Tamsel::WordSearch::EncodePuzzleCode(current->key));
  // The end screen was reached, so a result written for an ordinary puzzle would be in the record
  // by now.
  EXPECT_TRUE(DailyRecord::Load().results().empty()) << "only a daily puzzle is a daily result";
}

// A game with a found word is left for a code's puzzle only on Yes, as for a new game.
TEST(PuzzleCodeGame, AGameInProgressIsLeftOnlyWhenThePlayerSaysSo) {
  using Tamsel::NativePlugin::PluginPopupHost;
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "Cancel");
    TestSupport::TempDir dir;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    ASSERT_TRUE(game.FindOneWord());
    const auto* puzzle = game.objects.wordGrid->puzzle().get();
    // The empty result means only that the code is valid. With a word already found, the game asks
    // first and nothing is built until the answer.
    EXPECT_EQ(game.objects.gameCanvas->PlayCode(kCode), "") << "the code itself is fine";
    game.Step(2);
    PluginPopupHost& host = *PluginPopupHost::Instance();
    ASSERT_EQ(host.openCount(), 1);
    // Button 0 is Yes and button 1 is Cancel. Using at() makes a missing button throw instead of
    // reading past the end.
    game.Click(*host.topDialog()->GetComponentsInChildren<Engine::Button>().at(yes ? 0 : 1));
    game.Step(5);
    EXPECT_EQ(host.openCount(), 0);
    if (yes) {
      ASSERT_TRUE(WaitForNewPuzzle(game, puzzle));
      EXPECT_EQ(game.objects.wordGrid->puzzle()->ToString(), Grid(kKey));
    } else {
      // Waits before comparing, so that a build started in spite of Cancel would have replaced the
      // puzzle.
      game.Step(60);
      EXPECT_EQ(game.objects.wordGrid->puzzle().get(), puzzle);
      EXPECT_EQ(game.FoundCount(), 1);
      // The next new game is a fresh one, not the refused code's.
      game.objects.gameCanvas->GenerateNewGame(false, false);
      ASSERT_TRUE(WaitForNewPuzzle(game, puzzle));
      // Fails if Cancel left the code's key pending, because the next new game would then pick it
      // up.
      EXPECT_NE(game.objects.wordGrid->puzzle()->ToString(), Grid(kKey));
    }
  }
}

TEST(PuzzleCodeGame, EveryTextIsTranslated) {
  const CodeLabels& en = English();
  for (const SystemLanguage language :
       {SystemLanguage::French, SystemLanguage::German, SystemLanguage::Spanish,
        SystemLanguage::Italian, SystemLanguage::Dutch, SystemLanguage::Polish,
        SystemLanguage::Portuguese}) {
    const CodeLabels& l = CodeLabels::For(Loc::GetLocalization(static_cast<int>(language)));
    // Names the failing language by its own label, as the loop variable is only a number.
    SCOPED_TRACE(l.playCode);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {l.playCode, en.playCode},
        {l.dailyPuzzle, en.dailyPuzzle},
        {l.enterCode, en.enterCode},
        {l.errorLength, en.errorLength},
        {l.errorCharacterFmt, en.errorCharacterFmt},
        {l.errorCheck, en.errorCheck},
        {l.errorVersion, en.errorVersion},
        {l.errorLanguage, en.errorLanguage},
        {l.windowNeededFmt, en.windowNeededFmt}};
    // Text equal to the English counts as untranslated. codeFmt is not in the list, so a language
    // may share its English wording; only its placeholder is checked.
    for (const auto& [text, english] : pairs) EXPECT_NE(text, english);
    // Loc::Format puts the value where {0} stands. A translation without it would drop the code,
    // the wrong character or the window size from the message.
    EXPECT_NE(l.codeFmt.find("{0}"), std::string::npos);
    EXPECT_NE(l.errorCharacterFmt.find("{0}"), std::string::npos);
    EXPECT_NE(l.windowNeededFmt.find("{0}"), std::string::npos);
  }
}

}  // namespace
