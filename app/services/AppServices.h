// AppServices: the registry of the services above the application frame, one slot per service.
#pragma once

#include <memory>

#include "app/services/IAdsService.h"
#include "app/services/IAnalyticsService.h"
#include "app/services/IConsentService.h"
#include "app/services/IInAppMessagesService.h"
#include "app/services/ILogFileService.h"
#include "app/services/IRatingService.h"
#include "app/services/IRemoteConfigService.h"
#include "app/services/IUsageDataService.h"

namespace Tamsel {

// The services live in a layer above the application frame; the application object and the game
// screens reach them only through these slots. Every slot starts with the service's absent
// default; the scene set-up registers what the build has, one line per service. A copy shares
// the services. A service that does only part of an interface may derive from its default.
struct AppServices {
  std::shared_ptr<IUsageDataService> usage = std::make_shared<NoUsageDataService>();
  std::shared_ptr<IRemoteConfigService> remoteConfig = std::make_shared<NoRemoteConfigService>();
  std::shared_ptr<IConsentService> consent = std::make_shared<NoConsentService>();
  std::shared_ptr<IAdsService> ads = std::make_shared<NoAdsService>();
  std::shared_ptr<IAnalyticsService> analytics = std::make_shared<NoAnalyticsService>();
  std::shared_ptr<IInAppMessagesService> inAppMessages = std::make_shared<NoInAppMessagesService>();
  std::shared_ptr<IRatingService> rating = std::make_shared<NoRatingService>();
  std::shared_ptr<ILogFileService> logFile = std::make_shared<NoLogFileService>();

  // Puts the absent default back into every slot left empty, so a caller never meets a null.
  void FillEmptySlots();
};

}  // namespace Tamsel
