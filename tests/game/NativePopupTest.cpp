// NativePopup: button encoding, warnings and errors, and answers run on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "app/native/PluginPopupHost.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "services/dialogs/NativePopup.h"
#include "services/dialogs/NativePopupInEditor.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/LogCapture.h"

using Tamsel::ActionType;
using Tamsel::NativePopup;

namespace {

// Remembers the presenter in force when it is built and puts it back at scope exit, also when an
// ASSERT returns early. The presenter is static state, so without this a parameterised test would
// leave its choice to the tests that run after it. Declared first in a test, it is destroyed last,
// after the scene.
struct PresenterGuard {
  NativePopup::Presenter saved = NativePopup::presenter();
  ~PresenterGuard() { NativePopup::SetPresenter(saved); }
};

}  // namespace

TEST(NativePopup, EncodesButtonsInOrderWithTheirSymbols) {
  struct Case {
    std::vector<std::pair<ActionType, std::string>> actions;
    std::string encoding;
  };
  // The type gives the leading symbol and the order of adding is kept: OK "Yes" then Cancel "No"
  // becomes "+Yes|-No". An empty list gives an empty string with no separator.
  const std::vector<Case> cases = {
      {{{ActionType::OK, "Yes"}, {ActionType::Cancel, "No"}}, "+Yes|-No"},
      {{{ActionType::OK, "OK"}, {ActionType::Cancel, "No"}}, "+OK|-No"},
      {{{ActionType::Neutral, "Later"}}, "=Later"},
      {{{ActionType::Undefined, "What"}, {ActionType::OK, "A"}, {ActionType::Neutral, "B"}},
       "?What|+A|=B"},
      {{}, ""},
  };
  // A new popup per case, because actions pile up in the one they are added to.
  for (const Case& c : cases) {
    NativePopup popup("t", "m");
    for (const auto& [type, title] : c.actions) popup.AddAction(type, title);
    EXPECT_EQ(popup.SerializeActions(), c.encoding);
  }
  // A number cast to the enum falls back to the same symbol as Undefined.
  EXPECT_EQ(Tamsel::ActionTypeExtensions::ToCharSymbol(static_cast<ActionType>(9)), '?');
}

TEST(NativePopup, ReservedCharactersAndDuplicatesAreWarnedAbout) {
  TestSupport::LogCapture log;
  NativePopup popup("", "m");
  popup.AddAction(ActionType::OK, "A|B");
  // The title is stored without the reserved separator, which would otherwise split one button
  // into two in the encoding.
  EXPECT_EQ(popup.Actions().back().Title, "AB");
  EXPECT_EQ(log.Count(Engine::LogType::Warning,
                      "Character '|' in action title is reserved. It will be removed"),
            1);
  // This collides with the stored "AB", not with the "A|B" that was passed in. The type differs,
  // so the title alone decides what counts as a duplicate, and the first entry stays.
  popup.AddAction(ActionType::Cancel, "AB");
  EXPECT_EQ(popup.Actions().size(), 1u);
  EXPECT_EQ(
      log.Count(Engine::LogType::Warning, "An action with title AB already exists, ignoring it"),
      1);
}

TEST(NativePopup, TooManyOrNoButtonsFail) {
  NativePopup popup("", "m");
  EXPECT_THROW(popup.Show(), std::logic_error);
  // AddAction returns the popup, so calls can be chained. Three buttons are accepted; the next one
  // throws.
  popup.AddAction(ActionType::OK, "1")
      .AddAction(ActionType::OK, "2")
      .AddAction(ActionType::OK, "3");
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared too.
  try {
    popup.AddAction(ActionType::OK, "4");
    FAIL() << "a fourth button was taken";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "Too many actions");
  }
  NativePopup empty("", "m");
  try {
    empty.Show();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "At least one action is required");
  }
}

TEST(NativePopup, AnAnswerRunsTheFirstButtonWithThatTitleOnly) {
  int a = 0, b = 0;
  // The third entry holds an empty std::function. Calling one throws std::bad_function_call, so
  // RunActionFor has to test it first.
  std::vector<NativePopup::ActionEntry> actions = {{ActionType::OK, "A", [&a] { ++a; }},
                                                   {ActionType::Cancel, "B", [&b] { ++b; }},
                                                   {ActionType::Neutral, "C", {}}};
  NativePopup::RunActionFor(actions, "B");
  NativePopup::RunActionFor(actions, "C");        // no callback
  NativePopup::RunActionFor(actions, "missing");  // not listed
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// Runs the same test bodies under each presenter, so both must deliver answers and dismissals in
// the same way.
class NativePopupShown : public ::testing::TestWithParam<NativePopup::Presenter> {};

TEST_P(NativePopupShown, ConfirmAnswersOnTheMainThread) {
  PresenterGuard guard;
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  game.Step();
  NativePopup::SetPresenter(GetParam());
  auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  ASSERT_NE(host, nullptr);

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<bool> results;
  // Stays false once a callback has run on another thread, however many follow.
  bool onMain = true;
  NativePopup::ShowConfirm("Title", "Question?", "OK", "No", [&](bool ok) {
    results.push_back(ok);
    onMain = onMain && std::this_thread::get_id() == mainThread;
  });
  game.Step();
  ASSERT_EQ(host->openCount(), 1);
  auto buttons = host->topDialog()->GetComponentsInChildren<Engine::Button>();
  ASSERT_EQ(buttons.size(), 2u);
  // Buttons come in the order confirm, refuse, so index 1 is "No" and the callback must receive
  // false.
  game.Click(*buttons[1]);
  // Joining first makes the next check reliable: the answer thread has finished, yet the callback
  // has not run, because the answer waits for a frame on the main thread.
  host->JoinAnswerThreads();
  EXPECT_TRUE(results.empty()) << "answered before the main thread took it";
  game.Step(2);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(onMain);
  EXPECT_EQ(host->openCount(), 0);
}

TEST_P(NativePopupShown, TheBackKeyDismisses) {
  PresenterGuard guard;
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  game.Step();
  NativePopup::SetPresenter(GetParam());
  int dismissed = 0, pressed = 0;
  NativePopup popup("", "m");
  popup.AddAction(ActionType::OK, "Go", [&pressed] { ++pressed; });
  popup.DismissCallback = [&dismissed] { ++dismissed; };
  popup.Show();
  game.Step();
  game.PressBackKey();
  // The answer must be handed over before the frames below, or they could pass without delivering
  // it.
  Tamsel::NativePlugin::PluginPopupHost::Instance()->JoinAnswerThreads();
  game.Step(2);
  EXPECT_EQ(dismissed, 1);
  // The back key goes to DismissCallback and presses no button, even when there is only one.
  EXPECT_EQ(pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Presenters, NativePopupShown,
                         ::testing::Values(NativePopup::Presenter::Plugin,
                                           NativePopup::Presenter::InGame));

// RunPressed picks the entry by index, where RunActionFor goes by title. Index 1 has no callback
// and must be accepted quietly.
TEST(NativePopupInEditor, APressRunsThatButtonsCallbackOnly) {
  std::vector<std::string> calls;
  std::vector<NativePopup::ActionEntry> actions = {
      {ActionType::OK, "A", [&] { calls.push_back("A"); }}, {ActionType::Cancel, "B", {}}};
  Tamsel::NativePopupInEditor::RunPressed(actions, 0);
  Tamsel::NativePopupInEditor::RunPressed(actions, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}
