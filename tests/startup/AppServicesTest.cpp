// What the service registry's absent defaults answer.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/services/AppServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

// Three registries are looked at: one left as built, one with slots emptied, and one filled with
// recorders. A fresh AppServices already holds a usable object in the slots read here, so callers
// reach through them without a null check. FillEmptySlots puts such defaults back into null slots
// and leaves set ones alone. AddToScene lets the services build their objects in a fixed order,
// which the last test reads from a journal shared by its recorders.
TEST(AbsentServices, EachDefaultAnswersAsTheServiceBeingAbsent) {
  Tamsel::AppServices registry;

  EXPECT_FALSE(registry.usage->IsAvailable());
  EXPECT_EQ(registry.usage->LocalizationLanguageCode(), std::nullopt);
  EXPECT_FALSE(registry.remoteConfig->IsRegistered());
  EXPECT_FALSE(registry.analytics->ManagerExists());
  EXPECT_FALSE(registry.ads->IsAvailable());
  EXPECT_FALSE(registry.adNetworks->ProvidesBinder(Tamsel::Ads::AdNetwork::Admob));
  EXPECT_EQ(registry.ads->CurrentPlaceholderHeight(), 0);
  EXPECT_EQ(registry.ads->MaxPlaceholderHeight(), 0);

  // The callbacks a caller waits on run exactly once, at once.
  int dismissed = 0, shown = 0, completed = 0;
  EXPECT_FALSE(registry.ads->ShowInterstitialAdIfReady(
      "INTERSTITIAL_GAMEOVER", [&] { ++shown; },
      [&](bool adWasShown) { dismissed += adWasShown ? 10 : 1; }));
  // The callback adds 1 for false and 10 for true, so the sum tells both count and argument: 1 is
  // a single call with false, 2 would be two such calls, 10 a call claiming an ad was shown.
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(shown, 0);
  // False comes back although the callback has run. A caller that goes on from the callback must
  // not also go on because of the false, or it does so twice.
  EXPECT_FALSE(registry.rating->TryShowGooglePlayPromptNow([&] { ++completed; }));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(registry.rating->TryShowRateAppDialogNow());
  EXPECT_FALSE(registry.rating->PreloadGooglePlayInAppReview());
  // Callbacks may be left empty. Calling an empty std::function throws, so the defaults have to
  // test a callback before running it.
  EXPECT_NO_THROW(registry.ads->ShowInterstitialAdIfReady("INTERSTITIAL_GAMEOVER", {}, {}));
  EXPECT_NO_THROW(registry.rating->TryShowGooglePlayPromptNow({}));

  // Creating a service the build lacks names it.
  struct Case {
    std::function<void()> create;
    const char* message;
  };
  const Case cases[] = {
      {[&] { registry.remoteConfig->Create(Tamsel::RemoteConfigNetwork::Firebase, "app"); },
       "Remote configuration Firebase is not available in this build"},
      {[&] { registry.consent->Create(Tamsel::CMPProvider::Google); },
       "Consent provider Google is not available in this build"},
      {[&] { registry.analytics->InstallFirebase(); },
       "Analytics network Firebase is not available in this build"},
  };
  for (const Case& c : cases) {
    try {
      c.create();
      // Reached only if create returns normally. ADD_FAILURE records the failure without throwing,
      // so the loop still tries the remaining cases.
      ADD_FAILURE() << "expected " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(AbsentServices, EmptySlotsGetTheirDefaultBackAndRegisteredOnesStay) {
  Tamsel::AppServices registry;
  // Kept in a local so the check below can compare identity: a fresh default of the same type
  // would behave alike but have another address.
  auto analytics = std::make_shared<Tamsel::NoAnalyticsService>();
  registry.analytics = analytics;
  registry.logFile = nullptr;
  registry.usage = nullptr;
  registry.remoteConfig = nullptr;
  registry.consent = nullptr;
  registry.adNetworks = nullptr;
  registry.ads = nullptr;
  registry.inAppMessages = nullptr;
  registry.rating = nullptr;
  registry.FillEmptySlots();
  EXPECT_EQ(registry.analytics, analytics);
  for (const Tamsel::IService* service : registry.All()) EXPECT_NE(service, nullptr);

  // A copy shares the registered services.
  const Tamsel::AppServices copy = registry;
  // Shared pointers compare by address, so this shows one object held by both registries, not an
  // equal second one.
  EXPECT_EQ(copy.ads, registry.ads);
}

// A service that records its scene step under `name`.
template <class Default>
struct Recording : Default {
  // Default is the absent service to derive from, so a recorder keeps its answers and changes the
  // scene step alone.
  Recording(std::vector<std::string>& journalOfSteps, std::string serviceName)
      : journal(journalOfSteps), name(std::move(serviceName)) {}
  void AddToScene(Engine::Scene& scene) override {
    journal.push_back(name);
    scene.CreateGameObject(name);
  }
  // A reference, so the vector must outlive the service. The test declares the journal before the
  // registry, which destroys it after.
  std::vector<std::string>& journal;
  std::string name;
};

TEST(AppServicesScene, EachServiceAddsItsObjectsOnceInTheRegistryOrderAndTheDefaultsNone) {
  {
    Engine::Scene scene;
    Tamsel::AppServices().AddToScene(scene);
    EXPECT_TRUE(scene.rootObjects().empty());
  }
  std::vector<std::string> journal;
  Tamsel::AppServices registry;
  // Registered in another order than the registry's, and one slot left empty.
  registry.inAppMessages =
      std::make_shared<Recording<Tamsel::NoInAppMessagesService>>(journal, "messages");
  registry.ads = std::make_shared<Recording<Tamsel::NoAdsService>>(journal, "ads");
  registry.adNetworks =
      std::make_shared<Recording<Tamsel::NoAdNetworksService>>(journal, "adNetworks");
  registry.analytics =
      std::make_shared<Recording<Tamsel::NoAnalyticsService>>(journal, "analytics");
  registry.rating = std::make_shared<Recording<Tamsel::NoRatingService>>(journal, "rating");
  registry.consent = std::make_shared<Recording<Tamsel::NoConsentService>>(journal, "consent");
  // Nine slots are assigned but eight names are expected: the null one must neither crash the
  // scene step nor leave an entry.
  registry.remoteConfig = nullptr;
  registry.usage = std::make_shared<Recording<Tamsel::NoUsageDataService>>(journal, "usage");
  registry.logFile = std::make_shared<Recording<Tamsel::NoLogFileService>>(journal, "logFile");
  Engine::Scene scene;
  registry.AddToScene(scene);
  const std::vector<std::string> order = {"logFile",   "usage",      "consent", "rating",
                                          "analytics", "adNetworks", "ads",     "messages"};
  EXPECT_EQ(journal, order);
  std::vector<std::string> objects;
  for (const Engine::GameObject* object : scene.rootObjects()) objects.push_back(object->name);
  EXPECT_EQ(objects, order);
}

}  // namespace
