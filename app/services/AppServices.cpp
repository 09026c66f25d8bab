// AppServices: the absent defaults for empty slots.
#include "app/services/AppServices.h"

namespace Tamsel {

namespace {
// Replaces a null slot with a new absent default and leaves a filled one as it is, whether it
// holds a real service or a default, so calling FillEmptySlots again changes nothing.
template <class Default, class Interface>
void FillIfEmpty(std::shared_ptr<Interface>& slot) {
  if (!slot) slot = std::make_shared<Default>();
}
}  // namespace

void AppServices::FillEmptySlots() {
  FillIfEmpty<NoUsageDataService>(usage);
  FillIfEmpty<NoRemoteConfigService>(remoteConfig);
  FillIfEmpty<NoConsentService>(consent);
  FillIfEmpty<NoAdsService>(ads);
  FillIfEmpty<NoAnalyticsService>(analytics);
  FillIfEmpty<NoInAppMessagesService>(inAppMessages);
  FillIfEmpty<NoRatingService>(rating);
  FillIfEmpty<NoLogFileService>(logFile);
}

}  // namespace Tamsel
