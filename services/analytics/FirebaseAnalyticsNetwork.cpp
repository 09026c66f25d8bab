// FirebaseAnalyticsNetwork: readiness through FirebaseHelper and the typed SDK calls.
#include "services/analytics/FirebaseAnalyticsNetwork.h"

#include <type_traits>
#include <vector>

#include "services/analytics/FirebaseHelper.h"
#include "services/analytics/FirebaseSdk.h"

namespace Tamsel {

namespace {
// Forwards events to the Firebase SDK, choosing the call by the number of parameters. Setup and
// LogEvent both go through FirebaseHelper, so their work waits for the dependency check and is
// dropped when that fails. Send does not wait and needs an SDK that is already available. Booleans
// travel as the texts from BoolText.
const char* BoolText(bool value) {
  return value ? "true" : "false";
}
}  // namespace

void FirebaseAnalyticsNetwork::Setup(std::function<void()> onComplete) {
  FirebaseHelper::RunOnceAvailable(std::move(onComplete));
}

void FirebaseAnalyticsNetwork::LogEvent(const AnalyticsEvent& evt) {
  // The event is captured by value, as the caller's object may be gone by the time the action
  // runs.
  FirebaseHelper::RunOnceAvailable([evt] { Send(evt); });
}

void FirebaseAnalyticsNetwork::Send(const AnalyticsEvent& evt) {
  Firebase::ISdk& sdk = Firebase::Sdk();
  const std::vector<AnalyticsParameter>& parameters = evt.Parameters();
  if (parameters.empty()) {
    sdk.LogEvent(evt.Name());
    return;
  }
  if (parameters.size() == 1) {
    const AnalyticsParameter& p = parameters.front();
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>)
            sdk.LogEvent(evt.Name(), p.Name(), std::string_view(v));
          else if constexpr (std::is_same_v<V, bool>)
            sdk.LogEvent(evt.Name(), p.Name(), std::string_view(BoolText(v)));
          else if constexpr (std::is_same_v<V, float>)
            sdk.LogEvent(evt.Name(), p.Name(), static_cast<double>(v));
          else
            sdk.LogEvent(evt.Name(), p.Name(), v);  // int32, int64, double as they are
        },
        p.Value().Get());
    return;
  }
  std::vector<Firebase::Parameter> array;
  array.reserve(parameters.size());
  for (const AnalyticsParameter& p : parameters) {
    Firebase::Parameter out{p.Name(), std::int64_t{0}};
    // Every alternative overwrites the zero set above: a float 0.5 becomes the double 0.5, true
    // becomes "true". An alternative added to Variant would fall into the last branch and be cast
    // to a 64-bit integer, so it needs a branch of its own.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>)
            out.value = v;
          else if constexpr (std::is_same_v<V, bool>)
            out.value = std::string(BoolText(v));
          else if constexpr (std::is_floating_point_v<V>)
            out.value = static_cast<double>(v);
          else
            out.value = static_cast<std::int64_t>(v);
        },
        p.Value().Get());
    array.push_back(std::move(out));
  }
  // The span only views the local array, which ends with this method, so the SDK side must not
  // keep the span after the call.
  sdk.LogEvent(evt.Name(), std::span<const Firebase::Parameter>(array));
}

}  // namespace Tamsel
