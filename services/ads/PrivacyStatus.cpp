// The privacy regime from the privacy manager's current status.
#include "services/ads/PrivacyStatus.h"

#include "services/consent/QXPrivacyManager.h"

namespace Tamsel::Ads {

std::optional<bool> CurrentPrivacyGdpr() {
  const QXPrivacyManager* manager = QXPrivacyManager::Instance();
  if (!manager) return std::nullopt;
  const std::optional<UserPrivacyStatus> status = manager->CurrentPrivacyStatus();
  // A status counts only when it names a country.
  if (!status || status->country.empty()) return std::nullopt;
  return status->gdpr;
}

}  // namespace Tamsel::Ads
