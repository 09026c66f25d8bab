// No privacy manager in this build: the status is unknown.
#include "services/ads/PrivacyStatus.h"

namespace Tamsel::Ads {

std::optional<bool> CurrentPrivacyGdpr() { return std::nullopt; }

}  // namespace Tamsel::Ads
