// Names of the start-up's service choices, for messages.
#include "app/startup/ServiceChoices.h"

namespace Tamsel {

// Turns each start-up choice into fixed text, with the overload picked by the argument's enum
// type. The views refer to string literals, so callers may keep them.
std::string_view ToString(AnalyticsNetwork value) {
  switch (value) {
    case AnalyticsNetwork::None:
      return "None";
    case AnalyticsNetwork::Firebase:
      return "Firebase";
    case AnalyticsNetwork::EngineAnalytics:
      return "EngineAnalytics";
  }
  // The switch has no default label, which lets a compiler warn about an enumerator without a
  // case; this line catches only values cast from outside the enum.
  return "unknown";
}

std::string_view ToString(RemoteConfigNetwork value) {
  switch (value) {
    case RemoteConfigNetwork::None:
      return "None";
    case RemoteConfigNetwork::QXServer:
      return "QXServer";
    case RemoteConfigNetwork::Firebase:
      return "Firebase";
  }
  return "unknown";
}

// None and an unlisted value stay distinguishable: 0 gives "None", while 3 gives "unknown".
std::string_view ToString(LocalizationSource value) {
  switch (value) {
    case LocalizationSource::None:
      return "None";
    case LocalizationSource::ExternalPackageA:
      return "ExternalPackageA";
    case LocalizationSource::ExternalPackageB:
      return "ExternalPackageB";
  }
  return "unknown";
}

std::string_view ToString(CMPProvider value) {
  switch (value) {
    case CMPProvider::None:
      return "None";
    case CMPProvider::Google:
      return "Google";
  }
  return "unknown";
}

}  // namespace Tamsel
