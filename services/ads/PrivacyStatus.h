// The privacy regime the ads manager asks about: whether the user falls under it, when known.
#pragma once

#include <optional>

namespace Tamsel::Ads {

// The current privacy status's gdpr flag; none while no privacy manager has a status.
std::optional<bool> CurrentPrivacyGdpr();

}  // namespace Tamsel::Ads
