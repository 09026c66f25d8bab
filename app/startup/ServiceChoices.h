// The service choices the application object's settings make at start-up.
#pragma once

#include <string_view>

namespace Tamsel {

// Which analytics adapter is installed in the start step.
enum class AnalyticsNetwork { None = 0, Firebase = 1, EngineAnalytics = 2 };
// Which remote-configuration source fills the RemoteConfig slot.
enum class RemoteConfigNetwork { None = 0, QXServer = 1, Firebase = 2 };
// Two outside localization packages exist in the settings; neither is part of this build.
enum class LocalizationSource { None = 0, ExternalPackageA = 1, ExternalPackageB = 2 };
// Which consent binder fills the CMPBinder slot.
enum class CMPProvider { None = 0, Google = 1 };

std::string_view ToString(AnalyticsNetwork value);
std::string_view ToString(RemoteConfigNetwork value);
std::string_view ToString(LocalizationSource value);
std::string_view ToString(CMPProvider value);

}  // namespace Tamsel
