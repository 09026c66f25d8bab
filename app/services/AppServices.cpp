// AppServices: the absent defaults for empty slots and the services' scene step.
#include "app/services/AppServices.h"

namespace Tamsel {

namespace {
template <class Default, class Interface>
void FillIfEmpty(std::shared_ptr<Interface>& slot) {
  if (!slot) slot = std::make_shared<Default>();
}
}  // namespace

void AppServices::FillEmptySlots() {
  FillIfEmpty<NoLogFileService>(logFile);
  FillIfEmpty<NoUsageDataService>(usage);
  FillIfEmpty<NoRemoteConfigService>(remoteConfig);
  FillIfEmpty<NoConsentService>(consent);
  FillIfEmpty<NoRatingService>(rating);
  FillIfEmpty<NoAnalyticsService>(analytics);
  FillIfEmpty<NoAdNetworksService>(adNetworks);
  FillIfEmpty<NoAdsService>(ads);
  FillIfEmpty<NoInAppMessagesService>(inAppMessages);
  if (!slots) slots = std::make_shared<ServiceSlots>();
}

std::array<IService*, 9> AppServices::All() const {
  return {logFile.get(),   usage.get(),      remoteConfig.get(), consent.get(),      rating.get(),
          analytics.get(), adNetworks.get(), ads.get(),          inAppMessages.get()};
}

void AppServices::AddToScene(Engine::Scene& scene) const {
  for (IService* service : All())
    if (service) service->AddToScene(scene);
}

}  // namespace Tamsel
