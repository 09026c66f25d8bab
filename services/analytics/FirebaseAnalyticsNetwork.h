// FirebaseAnalyticsNetwork: the analytics network that forwards events to the SDK.
#pragma once

#include "services/analytics/IAnalyticsNetwork.h"

namespace Tamsel {

// Ready once the SDK is available (FirebaseHelper), never when its setup failed. Events are
// sent with one SDK call each:
// - no parameters: the event by name;
// - one parameter: that parameter with its own type (32-bit integers stay 32-bit, floats become
//   doubles, booleans the texts "true" / "false");
// - several: one array in the event's order (all integers as 64-bit, floats as doubles,
//   booleans as "true" / "false").
class FirebaseAnalyticsNetwork final : public IAnalyticsNetwork {
 public:
  void Setup(std::function<void()> onComplete) override;
  // Deferred until the SDK is available, then sent once.
  void LogEvent(const AnalyticsEvent& evt) override;

  // The SDK call for `evt`, made now.
  static void Send(const AnalyticsEvent& evt);
};

}  // namespace Tamsel
