// The rate prompt on the game screen: the desktop's texts on the in-game dialog, and one store page
// for one OK, whatever the player does next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/native/PluginPopupHost.h"
#include "game/screen/GameCanvas.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/system/Application.h"
#include "services/rating/AppRateDialogHelper.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using Tamsel::NativePlugin::PluginPopupHost;

// Every URL the game opens, instead of starting a handler.
struct UrlLog {
  std::vector<std::string> opened;
  UrlLog() {
    Engine::Application::SetUrlSpawner([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~UrlLog() { Engine::Application::SetUrlSpawner(nullptr); }
};

// The texts of the newest dialog, title first.
std::string DialogText(PluginPopupHost& host) {
  std::string all;
  for (const Engine::Text* text : host.topDialog()->GetComponentsInChildren<Engine::Text>())
    all += text->text + "|";
  return all;
}

bool SolveAndWaitForTheEndScreen(GameTest::GameScene& game) {
  if (!game.WaitForPuzzle()) return false;
  while (game.FindOneWord()) {
  }
  return game.StepUntil([&] { return game.objects.gameOverNewGameButton->isActiveAndEnabled(); });
}

// Presses the button of the newest dialog whose label is `label`, and lets the answer arrive.
void Press(GameTest::GameScene& game, PluginPopupHost& host, const std::string& label) {
  Engine::Button* pressed = nullptr;
  for (Engine::Button* button : host.topDialog()->GetComponentsInChildren<Engine::Button>()) {
    const auto* text = button->gameObject().GetComponentInChildren<Engine::Text>();
    if (text && text->text == label) pressed = button;
  }
  ASSERT_NE(pressed, nullptr) << label << " in " << DialogText(host);
  game.Click(*pressed);
  host.JoinAnswerThreads();
  game.Step(3);
}

// Segmented: the question first, then the rating request; plain: the request alone.
TEST(RatePromptOnTheGameScreen, NamesTheGameAndOneOkOpensTheStorePageOnce) {
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  const struct {
    bool segmented;
    std::vector<std::string> dialogs;  // each dialog's texts, then the button pressed
  } cases[] = {
      {true,
       {"Do you enjoy playing Lettergrove?|Yes|No|", "Yes",
        "Rate Lettergrove|Would you mind taking a minute to rate it?|OK|No, thanks|", "OK"}},
      {false,
       {"Rate Lettergrove|If you enjoy playing Lettergrove, would you mind taking a moment to "
        "rate it? Thanks for your support!|OK|No, thanks|",
        "OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segmented ? "segmented" : "plain");
    UrlLog urls;
    TestSupport::TempDir dir;
    GameTest::GameScene game(dir.Path());
    game.Step();
    auto* helper = Tamsel::Utils::AppRateDialogHelper::Instance();
    ASSERT_NE(helper, nullptr);
    // The scene waits two minutes into a session; the milestones stay (the second solve).
    helper->settings.minSecondsSinceSessionStart = 0;
    helper->useSegmentation = c.segmented;
    PluginPopupHost* host = PluginPopupHost::Instance();
    ASSERT_NE(host, nullptr);

    ASSERT_TRUE(SolveAndWaitForTheEndScreen(game));
    EXPECT_EQ(host->openCount(), 0) << "no prompt after the first solve";
    game.Click(*game.objects.gameOverNewGameButton);
    ASSERT_TRUE(SolveAndWaitForTheEndScreen(game));
    for (std::size_t i = 0; i < c.dialogs.size(); i += 2) {
      ASSERT_TRUE(game.StepUntil([&] { return host->openCount() == 1; }, 30));
      const std::string texts = DialogText(*host);
      EXPECT_EQ(texts, c.dialogs[i]);
      EXPECT_EQ(texts.find("Google Play"), std::string::npos);
      Press(game, *host, c.dialogs[i + 1]);
    }
    EXPECT_EQ(host->openCount(), 0);
    EXPECT_EQ(urls.opened, std::vector<std::string>{"market://details?id=org.lettergrove.game"});

    // The next game, and the end screen after it, open nothing more.
    game.Click(*game.objects.gameOverNewGameButton);
    ASSERT_TRUE(SolveAndWaitForTheEndScreen(game));
    game.Step(30);
    EXPECT_EQ(host->openCount(), 0);
    game.Click(*game.objects.gameOverNewGameButton);
    ASSERT_TRUE(game.WaitForPuzzle());
    EXPECT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(helper->ButtonOKClickedCount().Value(), 1);
  }
}

}  // namespace
