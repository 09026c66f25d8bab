// Helpers of the rate-prompt tests: a data folder, a scene with the game's helper, recorded dialogs
// and events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/game_data/DataManager.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/system/MainQueue.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/IAnalyticsNetwork.h"
#include "services/rating/AppRateDialogHelper.h"
#include "services/remote_config/IRemoteConfig.h"
#include "services/usage/TSLData.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace RatingTest {

// Event names as the analytics network receives them; ready at once.
class RecordingNetwork final : public Tamsel::IAnalyticsNetwork {
 public:
  explicit RecordingNetwork(std::shared_ptr<std::vector<std::string>> names)
      : _names(std::move(names)) {}
  void Setup(std::function<void()> onComplete) override { onComplete(); }
  void LogEvent(const Tamsel::AnalyticsEvent& evt) override { _names->push_back(evt.Name()); }

 private:
  std::shared_ptr<std::vector<std::string>> _names;
};

// A remote configuration holding one text per key.
class FakeRemoteConfig final : public Tamsel::IRemoteConfig {
 public:
  std::map<std::string, std::string> values;
  Tamsel::ServiceEvent<> updated;

  Tamsel::ServiceEvent<>& ConfigUpdated() override { return updated; }
  std::optional<std::string> FindString(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::int64_t GetLong(const std::string&, std::int64_t d) const override { return d; }
  double GetDouble(const std::string&, double d) const override { return d; }
  bool GetBoolean(const std::string&, bool d) const override { return d; }
  void FetchAndUpdate(std::optional<Duration>) override {}
};

// One confirmation the helper showed, answered by the test.
struct ShownDialog {
  std::string title, message, ok, cancel;
  std::function<void(bool)> answer;
};

// A scene with the data manager, analytics and the game's rate helper, over a data folder of
// its own; the helper's clocks and dialogs are the test's.
class HelperFixture : public ::testing::Test {
 public:
  void SetUp() override {
    TestSupport::ResetEngineState();
    _data = std::make_unique<TestSupport::TempDir>("lg-rating");
    _fs = std::make_unique<Engine::PosixFileSystem>(_data->Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    Tamsel::AnalyticsManager::DiscardQueuedEvents();
  }
  void TearDown() override {
    _scene.reset();
    Tamsel::AnalyticsManager::DiscardQueuedEvents();
    Engine::MainQueue::Drain();
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    _fs.reset();
    _data.reset();
  }

  // Builds the scene and runs its first frame; `configure` sets the helper up before it starts.
  Tamsel::Utils::AppRateDialogHelper& Start(
      const std::function<void(Tamsel::Utils::AppRateDialogHelper&)>& configure = {}) {
    _scene = std::make_unique<Engine::Scene>();
    _scene->CreateGameObject("DataManager").AddComponent<DataManager>();
    auto& analytics =
        _scene->CreateGameObject("AnalyticsManager").AddComponent<Tamsel::AnalyticsManager>();
    auto& helper = _scene->CreateGameObject("RateDialogHelper")
                       .AddComponent<Tamsel::Utils::AppRateDialogHelper>();
    helper.storeIdentifier = "org.example.game";
    helper.slots->RemoteConfig = remoteConfig;
    helper.unixNow = [this] { return now; };
    helper.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
    helper.confirmDialog = [this](std::string t, std::string m, std::string o, std::string c,
                                  std::function<void(bool)> answer) {
      dialogs.push_back({t, m, o, c, std::move(answer)});
    };
    helper.settings.maxSessionDisplays = 100;
    if (configure) configure(helper);
    Frame();
    analytics.SetActiveNetwork(std::make_shared<RecordingNetwork>(events));
    Frame();  // the network's readiness reaches the manager through the main queue
    return helper;
  }

  void Frame(float seconds = TestSupport::kFrame) { TestSupport::Frame(*_scene, seconds); }
  void Frames(int count) { TestSupport::Frames(*_scene, count); }
  Engine::Scene& scene() { return *_scene; }
  void ReleaseScene() { _scene.reset(); }

  void SetGridsSolved(int count) { DataManager::Instance()->totalGridsSolved().SetValue(count); }
  // Answers the newest dialog.
  void Answer(bool confirmed) {
    ASSERT_FALSE(dialogs.empty());
    auto answer = dialogs.back().answer;
    answer(confirmed);
  }
  bool Logged(const std::string& name) const {
    return std::find(events->begin(), events->end(), name) != events->end();
  }

  std::int64_t now = 1'800'000'000;
  std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
  std::vector<ShownDialog> dialogs;
  std::vector<std::string> openedUrls;
  TestSupport::LogCapture log;

 private:
  std::unique_ptr<TestSupport::TempDir> _data;  // a fresh folder at every SetUp
  std::unique_ptr<Engine::PosixFileSystem> _fs;
  std::unique_ptr<Engine::Scene> _scene;
};

}  // namespace RatingTest
