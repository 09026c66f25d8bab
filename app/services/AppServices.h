// AppServices: the registry of the services above the application frame, one slot per service.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "app/services/IAdNetworksService.h"
#include "app/services/IAdsService.h"
#include "app/services/IAnalyticsService.h"
#include "app/services/IConsentService.h"
#include "app/services/IInAppMessagesService.h"
#include "app/services/ILogFileService.h"
#include "app/services/IRatingService.h"
#include "app/services/IRemoteConfigService.h"
#include "app/services/IUsageDataService.h"
#include "app/services/ServiceSlots.h"

namespace Engine {
class Scene;
}

namespace Tamsel {

// The services live in a layer above the application frame; the application object and the game
// screens reach them only through these slots. Every slot starts with the service's absent
// default; the scene set-up registers what the build has, one line per service. A copy shares
// the services. A service that does only part of an interface may derive from its default.
struct AppServices {
  // First, so that its AddToScene step runs before any other object is made.
  std::shared_ptr<ILogFileService> logFile = std::make_shared<NoLogFileService>();
  std::shared_ptr<IUsageDataService> usage = std::make_shared<NoUsageDataService>();
  std::shared_ptr<IRemoteConfigService> remoteConfig = std::make_shared<NoRemoteConfigService>();
  std::shared_ptr<IConsentService> consent = std::make_shared<NoConsentService>();
  std::shared_ptr<IRatingService> rating = std::make_shared<NoRatingService>();
  std::shared_ptr<IAnalyticsService> analytics = std::make_shared<NoAnalyticsService>();
  // The ad SDKs, for the start-up; `ads` is the ads manager, for the game screen.
  std::shared_ptr<IAdNetworksService> adNetworks = std::make_shared<NoAdNetworksService>();
  std::shared_ptr<IAdsService> ads = std::make_shared<NoAdsService>();
  std::shared_ptr<IInAppMessagesService> inAppMessages = std::make_shared<NoInAppMessagesService>();
  // The objects the services share (remote configuration, consent binder, binder factory,
  // localization source): the scene set-up hands this record to the services it registers.
  std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>();

  // Puts the absent default back into every slot left empty, so a caller never meets a null.
  void FillEmptySlots();
  // Every slot, in the order above; null for a slot left empty.
  std::vector<IService*> All() const;
  // The AddToScene step of every service, in the order above (empty slots skipped).
  void AddToScene(Engine::Scene& scene) const;

  // Calls `visit(slot, std::type_identity<Default>())` for every service slot in the order
  // above: the one list of the slots, so that a new service adds its slot and one line here.
  template <class Self, class Visit>
  static void VisitSlots(Self& self, Visit&& visit) {
    visit(self.logFile, std::type_identity<NoLogFileService>());
    visit(self.usage, std::type_identity<NoUsageDataService>());
    visit(self.remoteConfig, std::type_identity<NoRemoteConfigService>());
    visit(self.consent, std::type_identity<NoConsentService>());
    visit(self.rating, std::type_identity<NoRatingService>());
    visit(self.analytics, std::type_identity<NoAnalyticsService>());
    visit(self.adNetworks, std::type_identity<NoAdNetworksService>());
    visit(self.ads, std::type_identity<NoAdsService>());
    visit(self.inAppMessages, std::type_identity<NoInAppMessagesService>());
  }
};

}  // namespace Tamsel
