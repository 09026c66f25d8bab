// Shared pieces of the ads tests: a clean frame and data folder, a binder and a configuration the
// test drives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layout/ScreenUtils.h"
#include "app/services/ServiceSlots.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/system/MainQueue.h"
#include "services/ads/AdsManager.h"
#include "services/ads/sdk/AdSdkStandIn.h"
#include "services/remote_config/IRemoteConfig.h"
#include "services/usage/TSLData.h"
#include "tests/support/TempDir.h"

namespace AdsTest {

using namespace Tamsel::Ads;

// A binder whose load state and answers the test sets; it records what it is asked.
class FakeBinder final : public IAdNetworkBinder {
 public:
  // Overwritten by the factory with the network it was asked for.
  AdNetwork network = AdNetwork::Admob;
  bool banners = true, interstitials = true, rewarded = true;
  // The same flag also answers for rewarded videos.
  bool loaded = true;      // an interstitial is ready
  bool acceptShow = true;  // ShowInterstitial shows it
  // In DIP. The fixture's 160 DPI makes this 50 pixels as well.
  int bannerHeight = 50;
  int preloads = 0;
  std::vector<std::string> preloadIds;
  // Empty until a show is accepted, and calling it then would throw. It is kept after use, so a
  // test can also report a dismissal late or from another thread.
  std::function<void()> dismiss;  // the manager's handler of the last shown interstitial
  // Placement unit and show flag of each ShowBanner call, oldest first; back() tells whether the
  // banner is on now.
  std::vector<std::pair<std::string, bool>> bannerCalls;

  AdNetwork Network() const override { return network; }
  bool SupportsBanners() const override { return banners; }
  bool SupportsInterstitials() const override { return interstitials; }
  bool SupportsRewardedVideos() const override { return rewarded; }
  void Initialize() override {}
  void ShowBanner(const std::string& id, BannerLocation, bool show) override {
    bannerCalls.emplace_back(id, show);
  }
  std::int32_t BannerHeightDip() const override { return bannerHeight; }
  void PreloadInterstitial(const std::string& id) override {
    ++preloads;
    preloadIds.push_back(id);
  }
  bool CanShowInterstitial(const std::string&) override { return loaded; }
  // A refused show drops the callback and leaves `dismiss` as it was, so it may still hold the
  // handler of an earlier interstitial.
  bool ShowInterstitial(const std::string&, std::function<void()> callback) override {
    if (!acceptShow) return false;
    dismiss = std::move(callback);
    return true;
  }
  void PreloadRewardedVideo(const std::string&) override {}
  bool CanShowRewardedVideo(const std::string&) override { return loaded; }
  // Drops its callback, so a rewarded video started through this fake never reports a result.
  bool ShowRewardedVideo(const std::string&, std::function<void(bool)>) override {
    return acceptShow;
  }
};

// Hands out one binder; can be told to fail a number of times first.
class FakeFactory final : public IAdNetworkBinderFactory {
 public:
  // Exists before the manager asks for it and is shared with it, so a test can set its answers in
  // advance and read its counters afterwards.
  std::shared_ptr<FakeBinder> binder = std::make_shared<FakeBinder>();
  int failuresLeft = 0;
  int calls = 0;
  // Failed requests are counted too, which lets tests tell a retry from a kept binder. Every
  // network receives the same object, relabelled with the network asked for last.
  std::shared_ptr<IAdNetworkBinder> CreateBinder(AdNetwork network, AdsManager*) override {
    ++calls;
    if (failuresLeft > 0) {
      --failuresLeft;
      throw std::runtime_error("binder creation failed");
    }
    binder->network = network;
    return binder;
  }
};

// A remote configuration holding the texts the test puts in.
class FakeRemoteConfig final : public Tamsel::IRemoteConfig {
 public:
  std::map<std::string, std::string> values;
  Tamsel::ServiceEvent<> updated;
  Tamsel::ServiceEvent<>& ConfigUpdated() override { return updated; }
  // A missing key gives nullopt, and the typed getters below then return the caller's default. A
  // stored text that is no number makes the numeric getters throw.
  std::optional<std::string> FindString(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::int64_t GetLong(const std::string& key, std::int64_t d) const override {
    auto v = FindString(key);
    return v ? std::stoll(*v) : d;
  }
  double GetDouble(const std::string& key, double d) const override {
    auto v = FindString(key);
    return v ? std::stod(*v) : d;
  }
  // Only the exact text "true" counts as true; any other stored text is false, whatever the
  // default.
  bool GetBoolean(const std::string& key, bool d) const override {
    auto v = FindString(key);
    return v ? *v == "true" : d;
  }
  // Fetches nothing. Tests change `values` and raise `updated` themselves.
  void FetchAndUpdate(std::optional<Duration>) override {}
};

// The unit id is derived from the placement id, so "I" gets "unit-I" and a test can recognise an
// untouched default.
inline AdPlacement Interstitial(const std::string& id = "INTERSTITIAL_GAMEOVER") {
  AdPlacement p;
  p.Id = id;
  p.Type = AdType::Interstitial;
  p.Platforms.push_back(
      {TargetPlatform::GooglePlay, AdUnit{AdNetwork::Admob, "unit-" + id}, std::nullopt});
  return p;
}

inline AdPlacement Banner(const std::string& id = "BANNER",
                          BannerLocation location = BannerLocation::Bottom) {
  AdPlacement p = Interstitial(id);
  p.Type = AdType::Banner;
  p.Location = location;
  return p;
}

// A data folder, a clean clock and screen, and a scene for the manager under test.
class AdsFixture : public ::testing::Test {
 protected:
  // The service objects the manager under test shares.
  std::shared_ptr<Tamsel::ServiceSlots> slots = std::make_shared<Tamsel::ServiceSlots>();
  // Much of this state is global and outlives a test, so it is put back to known values before the
  // scene and its components exist.
  void SetUp() override {
    fs = std::make_unique<Engine::PosixFileSystem>(dir.Path());
    Engine::SetFileSystem(fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    Engine::MainQueue::Drain();
    Engine::Time::Reset();
    savedMaxDelta = Engine::Time::maximumDeltaTime;
    // Lets one step cover a whole wait; a usual limit on the frame time would cut Frame(60) short.
    Engine::Time::maximumDeltaTime = 10000;
    Engine::Screen::SetSize(480, 800);
    Engine::Screen::SetDpi(160);
    Engine::Screen::SetSafeArea({});
    // Has to follow SetDpi, or sizes could still be computed from an earlier test's value.
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
    // Clears first, since the assignment would otherwise remove the factory again.
    ClearSlots();
    slots->AdNetworkBinderFactory = factory;
    scene = std::make_unique<Engine::Scene>();
    usage = &scene->CreateGameObject("TSLData").AddComponent<Tamsel::TSLData>();
  }
  void TearDown() override {
    // The scene goes first, while the file system and the slots its components use are still
    // there. The file system pointer is reset before `fs` frees the object.
    scene.reset();
    Engine::MainQueue::Drain();
    ClearSlots();
    Engine::Time::maximumDeltaTime = savedMaxDelta;
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  // Replaces the contents, not the object, so everyone who shares `slots` sees the change.
  void ClearSlots() { *slots = Tamsel::ServiceSlots(); }

  // Fills in the settings before any frame has run; tests may adjust more of them until their
  // first Frame call. M can be a class derived from AdsManager, such as the game's own.
  template <class M = AdsManager>
  M& AddManager(std::vector<AdPlacement> placements, std::vector<int> timings = {60, 120},
                int maxPerSession = 10) {
    M& m = scene->CreateGameObject("AdsManager").AddComponent<M>();
    m.slots = slots;
    m.AdPlacements = std::move(placements);
    m.settings.interstitialDisplayTimes = std::move(timings);
    m.settings.maxInterstitialsPerSession = maxPerSession;
    // Below the fixture's screen width of 480, so banners are allowed unless a test changes this.
    m.settings.allowBannersAboveScreenWidthDIP = 320;
    camera = &scene->CreateGameObject("Camera").AddComponent<Engine::Camera>();
    m.gameCameras = {camera};
    return m;
  }

  // One frame of `seconds`: the main-thread queue, then the scene.
  void Frame(float seconds = 1.0f / 60) {
    Engine::MainQueue::Drain();
    scene->Step(seconds);
  }

  TestSupport::TempDir dir{"lg-ads"};
  std::unique_ptr<Engine::PosixFileSystem> fs;
  std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
  std::unique_ptr<Engine::Scene> scene;
  // Both raw pointers refer to components owned by the scene and are valid only until TearDown
  // destroys it.
  Tamsel::TSLData* usage = nullptr;
  Engine::Camera* camera = nullptr;
  float savedMaxDelta = 0;
};

}  // namespace AdsTest
