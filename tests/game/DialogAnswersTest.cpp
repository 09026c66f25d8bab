// Dialogs over the game through the player's input: what each answer does, the clock behind a
// dialog, and the back key that closes things without sending the game away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/native/PluginPopupHost.h"
#include "app/startup/FrameTimer.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/PanelLanguages.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Application.h"
#include "puzzle/WSPuzzle.h"
#include "services/consent/ConsentSdk.h"
#include "services/dialogs/NativePopup.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

using GameTest::GameScene;
using Tamsel::NativePlugin::PluginPopupHost;

namespace {

enum class Answer { Yes, Cancel, BackKey, ClickOutside };

// Counts the moves to the background for the life of the test.
class BackgroundMoves {
 public:
  BackgroundMoves() {
    Engine::Application::SetHooks({.moveToBackground = [this] { ++count; }});
  }
  ~BackgroundMoves() { Engine::Application::SetHooks({}); }
  int count = 0;
};

// The dialog's buttons in order (the dim layer around the panel is no button).
std::vector<Engine::Button*> DialogButtons(PluginPopupHost& host) {
  return host.topDialog()->GetComponentsInChildren<Engine::Button>();
}

// Answers the open dialog as a player does; the first button is the confirm, the second the
// cancel one. The answer thread is joined, so the next frames see its result.
void AnswerDialog(GameScene& game, Answer answer) {
  PluginPopupHost& host = *PluginPopupHost::Instance();
  ASSERT_EQ(host.openCount(), 1);
  switch (answer) {
    case Answer::Yes:
      game.Click(*DialogButtons(host).at(0));
      break;
    case Answer::Cancel:
      game.Click(*DialogButtons(host).at(1));
      break;
    case Answer::BackKey:
      game.PressBackKey();
      break;
    case Answer::ClickOutside: {
      const Engine::Vector2 corner{4, 4};  // the bottom-left corner, far from the panel
      game.backend().PointerMove(corner);
      game.backend().PointerDown(corner);
      game.Step();
      game.backend().PointerUp(corner);
      game.Step();
      break;
    }
  }
  host.JoinAnswerThreads();
}

}  // namespace

// Settings > Puzzle language > Deutsch with a word found asks first; only Yes starts the German
// puzzle, every other way out keeps the game and its language.
TEST(DialogAnswers, ALanguageChangeIsKeptByYesAndUndoneByEveryOtherWayOut) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;  // the last one closes the dialog
    bool newGame;
  };
  const std::vector<Case> cases = {
      {"Yes", {Answer::Yes}, true},
      {"Cancel", {Answer::Cancel}, false},
      {"the back key", {Answer::BackKey}, false},
      {"a click outside, which waits for an answer, then Yes",
       {Answer::ClickOutside, Answer::Yes},
       true},
      {"a click outside, then the back key", {Answer::ClickOutside, Answer::BackKey}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    BackgroundMoves moves;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    ASSERT_TRUE(game.FindOneWord());
    const auto puzzle = game.objects.wordGrid->puzzle();
    const int before = DataManager::Instance()->language();
    ASSERT_NE(before, 15);

    game.Click(*game.objects.settingsButton);
    game.Step(30);
    game.Click(*game.objects.languageButton);
    game.Step(40);
    game.Click(*game.objects.panelLanguages->buttonDE);
    game.Step(2);
    ASSERT_EQ(PluginPopupHost::Instance()->openCount(), 1) << "a found word: the game asks";
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      AnswerDialog(game, c.answers[i]);
      game.Step(5);
      if (i + 1 < c.answers.size()) {
        ASSERT_EQ(PluginPopupHost::Instance()->openCount(), 1) << "still asking";
        EXPECT_EQ(game.objects.wordGrid->puzzle(), puzzle);
      }
    }
    EXPECT_EQ(PluginPopupHost::Instance()->openCount(), 0);

    if (c.newGame) {
      ASSERT_TRUE(game.StepUntil(
          [&] { return game.Playing() && game.objects.wordGrid->puzzle() != puzzle; }));
      EXPECT_EQ(game.objects.wordGrid->puzzle()->Language(), "de");
      EXPECT_EQ(DataManager::Instance()->language(), 15);
      EXPECT_EQ(game.FoundCount(), 0);
    } else {
      game.Step(30);
      EXPECT_EQ(game.objects.wordGrid->puzzle(), puzzle);
      EXPECT_EQ(DataManager::Instance()->language(), before);
      EXPECT_EQ(game.FoundCount(), 1);
      EXPECT_TRUE(game.Playing());
    }
    EXPECT_EQ(moves.count, 0) << "no answer sends the game to the background";
  }
}

// A dialog over the grid (the log-file alert, an in-app message, the consent form) stops the
// clock, whether it came before the puzzle or during play; a click beside it changes nothing;
// closing it lets the clock run again.
TEST(DialogAnswers, TheClockStandsStillWhileADialogCoversTheGrid) {
  struct Case {
    const char* name;
    bool beforeThePuzzle;
    Answer close;
  };
  const Case cases[] = {
      {"at launch, closed by its button", true, Answer::Yes},
      {"at launch, closed by the back key", true, Answer::BackKey},
      {"during play, closed by the back key", false, Answer::BackKey},
      {"during play, closed by its button", false, Answer::Yes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    BackgroundMoves moves;
    GameScene game(dir.Path());
    if (c.beforeThePuzzle) {
      game.Step();
      Tamsel::NativePopup::ShowAlert("The log is saved to a file", "OK");
      ASSERT_TRUE(game.WaitForPuzzle());
    } else {
      ASSERT_TRUE(game.WaitForPuzzle());
      game.Step(60);
      Tamsel::NativePopup::ShowAlert("The log is saved to a file", "OK");
    }
    game.Step(2);
    Tamsel::FrameTimer& timer = *game.objects.wordGrid->timer();
    const float held = timer.elapsedTime;
    if (c.beforeThePuzzle) {
      EXPECT_LT(held, 0.05f);
    }
    game.Step(90);
    AnswerDialog(game, Answer::ClickOutside);
    ASSERT_EQ(PluginPopupHost::Instance()->openCount(), 1);
    game.Step(90);
    EXPECT_FLOAT_EQ(timer.elapsedTime, held) << "three seconds behind the dialog count nothing";
    EXPECT_TRUE(game.objects.gameCanvas->clockHeld());

    AnswerDialog(game, c.close);
    game.Step(60);
    EXPECT_FALSE(game.objects.gameCanvas->clockHeld());
    EXPECT_GT(timer.elapsedTime, held + 0.9f);
    EXPECT_LT(timer.elapsedTime, held + 1.2f);
    EXPECT_EQ(moves.count, 0);
  }
}

// Escape closes the newest dialog, then the panels; a second Escape pressed at once for the
// thing that just closed never sends the game to the background, one pressed later does.
TEST(DialogAnswers, ABackKeyRightAfterAClosePressedOneNeverSendsTheGameAway) {
  enum class Open { Nothing, Settings, Dialog, DialogOverSettings };
  struct Case {
    const char* name;
    Open open;
    std::vector<int> framesBeforeEachPress;  // 1/60 s each
    int movesToBackground;
  };
  const std::vector<Case> cases = {
      {"nothing open", Open::Nothing, {1}, 1},
      {"settings, twice at once", Open::Settings, {1, 1}, 0},
      {"settings, again after a second", Open::Settings, {1, 60}, 1},
      {"a dialog, twice at once", Open::Dialog, {1, 10}, 0},
      {"a dialog over the settings, three times quickly", Open::DialogOverSettings, {1, 10, 10}, 0},
      {"a dialog over the settings, then a pause", Open::DialogOverSettings, {1, 10, 40}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    BackgroundMoves moves;
    GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    game.Step(40);
    if (c.open == Open::Settings || c.open == Open::DialogOverSettings) {
      game.Click(*game.objects.settingsButton);
      game.Step(30);
      ASSERT_TRUE(game.objects.gameCanvas->settingsOpen());
    }
    if (c.open == Open::Dialog || c.open == Open::DialogOverSettings) {
      Tamsel::NativePopup::ShowAlert("A message", "OK");
      game.Step();
    }
    for (int frames : c.framesBeforeEachPress) {
      game.Step(frames);
      game.PressBackKey();
      PluginPopupHost::Instance()->JoinAnswerThreads();
    }
    game.Step(5);
    EXPECT_EQ(PluginPopupHost::Instance()->openCount(), 0);
    EXPECT_FALSE(game.objects.gameCanvas->settingsOpen());
    EXPECT_EQ(moves.count, c.movesToBackground);
  }
}

// The consent form needs a choice: closed without one it comes back (a click beside it leaves it
// open), and only its buttons answer.
TEST(DialogAnswers, TheConsentFormComesBackUntilItIsAnswered) {
  TestSupport::TempDir dir;
  BackgroundMoves moves;
  GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  std::vector<bool> answers;
  Tamsel::Consent::NativeConsentFormPresenter()("Your privacy", "Do you accept?", "Accept",
                                                "Decline",
                                                [&answers](bool ok) { answers.push_back(ok); });
  game.Step();
  for (Answer away : {Answer::BackKey, Answer::ClickOutside}) {
    AnswerDialog(game, away);
    game.Step(3);
    ASSERT_EQ(PluginPopupHost::Instance()->openCount(), 1) << "the form is shown again";
    EXPECT_TRUE(answers.empty());
  }
  AnswerDialog(game, Answer::Cancel);
  game.Step(3);
  EXPECT_EQ(PluginPopupHost::Instance()->openCount(), 0);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(moves.count, 0);
}
