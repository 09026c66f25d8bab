// Shared pieces of the analytics tests: a clean SDK per test, a network the test drives, and the
// stand-in's event record read back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseHelper.h"
#include "services/analytics/SimulatedSdk.h"
#include "tests/usage/UsageTestSupport.h"

namespace AnalyticsTest {

using Tamsel::AnalyticsEvent;
using Tamsel::Firebase::DependencyStatus;
using Tamsel::Firebase::SimulatedSdk;
using Json = nlohmann::json;
using TestSupport::FramesUntil;

// Holds the setup's completion until the test releases it; records what it is sent.
class FakeNetwork final : public Tamsel::IAnalyticsNetwork {
 public:
  bool readyAtOnce = false;
  std::function<void()> onComplete;
  std::vector<AnalyticsEvent> received;
  int failNext = 0;  // this many next sends raise an error

  void Setup(std::function<void()> done) override {
    if (readyAtOnce)
      done();
    else
      onComplete = std::move(done);
  }
  void LogEvent(const AnalyticsEvent& evt) override {
    if (failNext > 0) {
      --failNext;
      throw std::runtime_error("send failed: " + evt.Name());
    }
    received.push_back(evt);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : received) names.push_back(e.Name());
    return names;
  }
};

// A fresh data folder, SDK, helper state and event queue for each test.
class AnalyticsFixture : public UsageTest::DataFolderTest {
 protected:
  void SetUp() override {
    UsageTest::DataFolderTest::SetUp();
    InstallSdk(DependencyStatus::Available);
  }
  void TearDown() override {
    Tamsel::Firebase::SetSdk(nullptr);
    Tamsel::FirebaseHelper::ResetForNewRun();
    Tamsel::AnalyticsManager::DiscardQueuedEvents();
    UsageTest::DataFolderTest::TearDown();
  }

  // A new run: the helper forgets its setup and the given SDK is installed.
  void InstallSdk(DependencyStatus status) {
    Tamsel::FirebaseHelper::ResetForNewRun();
    SimulatedSdk::Settings settings;
    settings.dependencyStatus = status;
    sdk = std::make_shared<SimulatedSdk>(settings);
    Tamsel::Firebase::SetSdk(sdk);
  }

  static Tamsel::AnalyticsManager& AddManager(Engine::Scene& scene) {
    return scene.CreateGameObject("AnalyticsManager").AddComponent<Tamsel::AnalyticsManager>();
  }

  // The stand-in's record, one JSON object per event.
  std::vector<Json> Recorded() const {
    std::vector<Json> lines;
    std::ifstream in(PathOf("analytics_events.jsonl"));
    std::string line;
    while (std::getline(in, line)) lines.push_back(Json::parse(line));
    return lines;
  }
  std::vector<std::string> RecordedNames() const {
    std::vector<std::string> names;
    for (const Json& j : Recorded()) names.push_back(j.at("event").get<std::string>());
    return names;
  }

  std::shared_ptr<SimulatedSdk> sdk;
};

}  // namespace AnalyticsTest
