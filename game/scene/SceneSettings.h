// The values authored with the game's scene: store ids, support address, service choices, timings.
#pragma once

#include <string_view>

#include "app/startup/ServiceChoices.h"

namespace SceneSettings {

// The application object.
constexpr int FrameRate = 60;
constexpr std::string_view AppIdentifierGooglePlay = "org.lettergrove.game";
constexpr std::string_view SupportEmail = "support@lettergrove.example";
constexpr std::string_view SupportAppName = "Lettergrove";
constexpr std::string_view MakerWebsite = "https://lettergrove.example";
constexpr std::string_view RemoteSettingsAppIdGooglePlay = "lettergrove";
// No service of these kinds is in this build yet; each joins here when it lands.
constexpr Tamsel::AnalyticsNetwork AnalyticsNetwork = Tamsel::AnalyticsNetwork::None;
constexpr Tamsel::RemoteConfigNetwork RemoteConfigNetwork = Tamsel::RemoteConfigNetwork::None;
constexpr Tamsel::CMPProvider CMPProvider = Tamsel::CMPProvider::None;
// Seconds the generating panel stays up at the first build and after an interstitial.
constexpr float FirstGenerationMinTime = 1.0f;
constexpr float MinGenerationTimeAfterInterstitial = 1.5f;

// The idle frame-rate governor.
constexpr bool GovernorChecksTweens = true;
constexpr bool GovernorChecksPointer = true;
constexpr int DefaultFPS = 60;
constexpr int IdleFPS = 30;

}  // namespace SceneSettings
