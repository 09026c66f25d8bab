// FirebaseHelper: starts the analytics and configuration SDK once and runs work when it is ready.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "services/analytics/FirebaseSdk.h"

namespace Tamsel {

// The first SetupIfNeeded asks the SDK for its dependency check; the answer continues on the
// main thread (through the main-thread queue): on Available the default application object is
// kept and every queued callback runs with it, in queue order; otherwise the error "Could not
// resolve all Firebase dependencies: <status>" is logged and the queued callbacks are dropped.
// Main thread only, apart from the SDK's answer.
class FirebaseHelper {
 public:
  static constexpr std::size_t MaxQueuedCallbacks = 1000;
  using InstanceCallback = std::function<void(const std::shared_ptr<Firebase::AppInstance>&)>;

  // True once the application object is held.
  static bool IsAvailable();
  // Whether the dependency check has answered (either way).
  static bool IsSetupCompleted();
  // Starts the dependency check, once per run.
  static void SetupIfNeeded();
  // At once when available; dropped when the setup finished without success; otherwise queued
  // (at most MaxQueuedCallbacks; later ones are dropped) and the setup started if needed. A
  // queued callback that throws is reported as non-fatal and the others still run.
  static void GetInstanceAsync(InstanceCallback callback);
  // GetInstanceAsync with a callback that ignores the instance and runs `action`.
  static void RunOnceAvailable(std::function<void()> action);
  static std::size_t QueuedCallbackCount();

  // Forgets the setup and its queue, as a new run of the process starts without them (tests
  // that restart the application in one process). An answer still on its way is ignored.
  static void ResetForNewRun();
};

}  // namespace Tamsel
