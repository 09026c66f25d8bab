// The game started against the development server: the example message once, a message allowing
// several views at every occasion, and the dialog held until a button closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/native/PluginPopupHost.h"
#include "app/startup/App.h"
#include "app/startup/ServiceChoices.h"
#include "game/scene/GameOptions.h"
#include "game/scene/StartupScene.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/system/Application.h"
#include "services/dialogs/NativePopup.h"
#include "services/messages/InAppMessageDisplay.h"
#include "services/messages/InAppMessagesService.h"
#include "services/messages/QXInAppMessaging.h"
#include "services/remote_config/IRemoteConfig.h"
#include "services/usage/TSLData.h"
#include "tests/remote_config/RemoteConfigTestSupport.h"
#include "tests/support/Frames.h"
#include "tests/support/ScopedEnv.h"

namespace {

using Tamsel::Messages::QXInAppMessaging;
using Tamsel::NativePlugin::PluginPopupHost;
using TestSupport::FramesUntil;

using TestSupport::ScopedEnv;

class StartupMessagesTest : public RemoteConfigTest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    TestSupport::ResetEngineState();
    Engine::Application::SetUrlSpawner([this](const std::string& url) {
      std::lock_guard lock(_mutex);
      _opened.push_back(url);
      return true;
    });
    WriteSettings("lettergrove",
                  TestSupport::ReadFile(
                      std::string(LG_SOURCE_DIR) +
                      "/apps/lettergrove-api/example-data/remote-settings/lettergrove.json"));
    options.apiBaseUrl = Tamsel::QXServerApi::BaseUrl();
    options.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
    options.logFile = false;  // its alert would be a second dialog
  }
  void TearDown() override {
    Tamsel::NativePopup::SetPresenter(Tamsel::NativePopup::Presenter::Plugin);
    Engine::Application::SetUrlSpawner({});
    ServerFixture::TearDown();
  }
  static std::vector<std::string> DialogTexts(PluginPopupHost& host) {
    std::vector<std::string> texts;
    for (auto* text : host.topDialog()->GetComponentsInChildren<Engine::Text>())
      texts.push_back(text->text);
    return texts;
  }
  static void PressButton(PluginPopupHost& host, const std::string& title) {
    for (auto* button : host.topDialog()->GetComponentsInChildren<Engine::Button>()) {
      if (button->gameObject().name == "Button " + title) {
        button->onClick.Raise();
        return;
      }
    }
    ADD_FAILURE() << "no button " << title;
  }
  std::vector<std::string> Opened() {
    std::lock_guard lock(_mutex);
    return _opened;
  }
  std::int32_t StoredViewCount() {
    Tamsel::Stowen::STWPrefs store(QXInAppMessaging::StoreIdentifier);
    return store.Get<std::int32_t>(QXInAppMessaging::ViewCountKey, 0);
  }

  GameOptions options;
  // As a member it sets the locale before SetUp runs and restores it after TearDown. The German
  // dialog texts in the first test depend on it.
  ScopedEnv language{"LC_ALL", "de_DE.UTF-8"};

 private:
  std::mutex _mutex;
  std::vector<std::string> _opened;
};

TEST_F(StartupMessagesTest, TheExampleMessageIsShownOnceAndNotOnTheNextLaunch) {
  {
    Engine::Scene scene;
    BuildStartupScene(scene, options);
    TestSupport::Frame(scene);
    PluginPopupHost& host = *PluginPopupHost::Instance();
    // The first launch has no stored settings: the message comes with the first fetch.
    ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 1; }));
    EXPECT_EQ(DialogTexts(host),
              (std::vector<std::string>{
                  "Hallo vom Entwicklungsserver",
                  "Diese Nachricht kommt aus den Ferneinstellungen von lettergrove-api.",
                  "Webseite öffnen", "Schließen"}));
    EXPECT_EQ(StoredViewCount(), 1);

    // The back key closes it as its Close button does, for good and without opening anything.
    Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
    TestSupport::Frame(scene);
    EXPECT_EQ(host.openCount(), 0);
    host.JoinAnswerThreads();
    TestSupport::Frames(scene, 30);
    EXPECT_EQ(host.openCount(), 0);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(StoredViewCount(), 1);

    // Its web button, on the same message shown again by hand, opens the page.
    auto* messages =
        dynamic_cast<Tamsel::InAppMessagesService*>(App::current().services.inAppMessages.get());
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->messaging().messages().size(), 1u);
    Tamsel::Messages::InAppMessageDisplay().Show(messages->messaging().messages()[0], "de");
    TestSupport::Frame(scene);
    ASSERT_EQ(host.openCount(), 1);
    PressButton(host, "Webseite öffnen");
    TestSupport::Frame(scene);
    host.JoinAnswerThreads();
    ASSERT_TRUE(FramesUntil(scene, [&] { return !Opened().empty(); }));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.com/"}));
    EXPECT_EQ(host.openCount(), 0);

    // A return from the background looks again, but the message's one view is used.
    scene.NotifyApplicationPause(true);
    TestSupport::Frame(scene);
    scene.NotifyApplicationPause(false);
    TestSupport::Frames(scene, 10);
    EXPECT_EQ(host.openCount(), 0);
    EXPECT_EQ(StoredViewCount(), 1);
  }
  TestSupport::ResetEngineState();
  {
    Engine::Scene scene;
    BuildStartupScene(scene, options);
    TestSupport::Frames(scene, 30);
    auto* service =
        dynamic_cast<Tamsel::InAppMessagesService*>(App::current().services.inAppMessages.get());
    ASSERT_NE(service, nullptr);
    // The stored settings hold the message, but its one view was used.
    EXPECT_EQ(service->messaging().messages().size(), 1u);
    EXPECT_EQ(PluginPopupHost::Instance()->openCount(), 0);
  }
  EXPECT_EQ(StoredViewCount(), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

// A message allowing several views comes back at every occasion (a return from the background, a
// configuration update) until its view count is used, and never over a dialog still open.
TEST_F(StartupMessagesTest, AMessageAllowingSeveralViewsIsOfferedAtEveryOccasion) {
  WriteSettings("lettergrove", R"({"inapp_messages": {"m": {
      "title": {"de": "Neu"}, "maxViewCount": 3,
      "actions": [{"type": "dismiss", "text": {"de": "OK"}}]}}})");
  Engine::Scene scene;
  BuildStartupScene(scene, options);
  TestSupport::Frame(scene);
  PluginPopupHost& host = *PluginPopupHost::Instance();
  auto close = [&] {
    PressButton(host, "OK");
    TestSupport::Frame(scene);
    host.JoinAnswerThreads();
    ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 0; }));
  };
  auto returnFromBackground = [&] {
    scene.NotifyApplicationPause(true);
    TestSupport::Frame(scene);
    scene.NotifyApplicationPause(false);
  };
  // The start: the message comes with the first fetch.
  ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 1; }));
  EXPECT_EQ(StoredViewCount(), 1);
  // The back key closes it, as its button does.
  Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
  TestSupport::Frame(scene);
  host.JoinAnswerThreads();
  ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 0; }));

  // A return from the background shows it again at once.
  returnFromBackground();
  TestSupport::Frame(scene);
  EXPECT_EQ(host.openCount(), 1);
  EXPECT_EQ(StoredViewCount(), 2);

  // A configuration update while that dialog is open does not stack a second one.
  int updates = 0;
  auto counting =
      App::current().services.remoteConfig->ConfigUpdated().Subscribe([&] { ++updates; });
  App::current().services.slots->RemoteConfig->FetchAndUpdate(std::chrono::seconds(0));
  ASSERT_TRUE(FramesUntil(scene, [&] { return updates == 1; }));
  TestSupport::Frames(scene, 3);
  EXPECT_EQ(host.openCount(), 1);
  EXPECT_EQ(StoredViewCount(), 2);
  close();

  // A configuration update with no dialog open shows it.
  App::current().services.slots->RemoteConfig->FetchAndUpdate(std::chrono::seconds(0));
  ASSERT_TRUE(FramesUntil(scene, [&] { return updates == 2; }));
  TestSupport::Frame(scene);
  EXPECT_EQ(host.openCount(), 1);
  EXPECT_EQ(StoredViewCount(), 3);
  close();

  // The three views are used.
  returnFromBackground();
  TestSupport::Frames(scene, 30);
  EXPECT_EQ(host.openCount(), 0);
  EXPECT_EQ(StoredViewCount(), 3);
  EXPECT_EQ(log.Count(Engine::LogType::Log, "In-app message shown: m"), 3);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

// The shared interval holds a message back at a return that comes too soon.
TEST_F(StartupMessagesTest, TheDisplayIntervalHoldsBackAReturnThatComesTooSoon) {
  WriteSettings("lettergrove", R"({"inapp_messages": {"m": {
      "title": {"de": "Neu"}, "maxViewCount": 5, "minDisplayInterval": 600,
      "actions": [{"type": "dismiss", "text": {"de": "OK"}}]}}})");
  Engine::Scene scene;
  BuildStartupScene(scene, options);
  TestSupport::Frame(scene);  // the first launch has nothing to show before the fetch
  auto* service =
      dynamic_cast<Tamsel::InAppMessagesService*>(App::current().services.inAppMessages.get());
  ASSERT_NE(service, nullptr);
  std::int64_t now = 1'900'000'000;
  service->messaging().utcNow = [&now] { return now; };
  PluginPopupHost& host = *PluginPopupHost::Instance();
  ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 1; }));
  PressButton(host, "OK");
  TestSupport::Frame(scene);
  host.JoinAnswerThreads();
  ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 0; }));
  for (const auto& [later, shown] : {std::pair{599, false}, std::pair{600, true}}) {
    SCOPED_TRACE(later);
    now = 1'900'000'000 + later;
    scene.NotifyApplicationPause(true);
    TestSupport::Frame(scene);
    scene.NotifyApplicationPause(false);
    TestSupport::Frames(scene, 3);
    EXPECT_EQ(host.openCount(), shown ? 1 : 0);
  }
  EXPECT_EQ(StoredViewCount(), 2);
}

// The game draws its dialogs itself; that dialog reports a dismissal after each press as well.
// The back key closes the message as its Close button does: for good, opening nothing, and the
// game is not sent to the background by it.
class StartupMessagesClose : public StartupMessagesTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(StartupMessagesClose, TheInGameDialogClosesForGoodByItsCloseButtonOrTheBackKey) {
  const bool byBackKey = GetParam();
  int moves = 0;
  Engine::Application::SetHooks({.moveToBackground = [&moves] { ++moves; }});
  Tamsel::NativePopup::SetPresenter(Tamsel::NativePopup::Presenter::InGame);
  {
    Engine::Scene scene;
    BuildStartupScene(scene, options);
    TestSupport::Frame(scene);
    PluginPopupHost& host = *PluginPopupHost::Instance();
    ASSERT_TRUE(FramesUntil(scene, [&] { return host.openCount() == 1; }));
    if (byBackKey)
      Engine::InputFeed::KeyDown(Engine::KeyCode::Escape);
    else
      PressButton(host, "Schließen");
    TestSupport::Frame(scene);
    host.JoinAnswerThreads();
    TestSupport::Frames(scene, 30);
    EXPECT_EQ(host.openCount(), 0);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(StoredViewCount(), 1);
  }
  Engine::Application::SetHooks({});
  EXPECT_EQ(moves, 0);
}

INSTANTIATE_TEST_SUITE_P(ClosedBy, StartupMessagesClose, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "BackKey" : "CloseButton"; });

TEST_F(StartupMessagesTest, AMessageWaitsForTheEndOfADrag) {
  Engine::Scene scene;
  BuildStartupScene(scene, options);
  TestSupport::Frame(scene);
  Engine::InputFeed::PointerDown({100, 100});
  PluginPopupHost& host = *PluginPopupHost::Instance();
  auto* service =
      dynamic_cast<Tamsel::InAppMessagesService*>(App::current().services.inAppMessages.get());
  ASSERT_NE(service, nullptr);
  // The settings arrive while the pointer is held: nothing is shown until it is released.
  ASSERT_TRUE(FramesUntil(scene, [&] { return service->messaging().messages().size() == 1; }));
  TestSupport::Frames(scene, 10);
  EXPECT_EQ(host.openCount(), 0);
  Engine::InputFeed::PointerUp({100, 100});
  TestSupport::Frames(scene, 3);
  EXPECT_EQ(host.openCount(), 1);
}

}  // namespace
