// FirebaseHelper: the once-per-run dependency check and the callbacks waiting for it.
#include "services/analytics/FirebaseHelper.h"

#include <string>
#include <vector>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/system/MainQueue.h"

namespace Tamsel {

namespace {

// Holds work back until the SDK's dependency check has answered, with one process-wide state.
// GetInstanceAsync runs, queues or drops a callback by that state and starts the check when it has
// to wait. The answer is posted to the main queue, where OnDependencies settles the state and runs
// the waiting callbacks. Once setupCompleted is set without an instance, later callbacks are
// dropped until a new run.
struct State {
  bool setupStarted = false;
  bool setupCompleted = false;
  std::shared_ptr<Firebase::AppInstance> instance;
  std::vector<FirebaseHelper::InstanceCallback> queue;
  // Tells the answer of an earlier run apart from the current one.
  unsigned run = 0;
};

State& S() {
  static State state;
  return state;
}

const TSLogger& Logger() {
  static std::shared_ptr<TSLogger> logger = TSLogger::Create("FirebaseHelper");
  return *logger;
}

void OnDependencies(unsigned run, Firebase::DependencyStatus status) {
  State& s = S();
  // Ignores an answer from before a reset and a second answer within the same run.
  if (run != s.run || s.setupCompleted) return;
  s.setupCompleted = true;
  std::vector<FirebaseHelper::InstanceCallback> queued;
  // Taken out first, so a callback that resets the state does not change the list being walked.
  queued.swap(s.queue);
  if (status != Firebase::DependencyStatus::Available) {
    Logger().LogError("Could not resolve all Firebase dependencies: " +
                      std::string(Firebase::ToString(status)));
    return;
  }
  // Set before the loop: a callback that calls GetInstanceAsync is then served at once, ahead of
  // those still waiting.
  s.instance = Firebase::Sdk().DefaultApp();
  for (FirebaseHelper::InstanceCallback& callback : queued) {
    CrashReporter::TryOrReport([&] { callback(s.instance); });
  }
}

}  // namespace

bool FirebaseHelper::IsAvailable() {
  return S().instance != nullptr;
}

bool FirebaseHelper::IsSetupCompleted() {
  return S().setupCompleted;
}

void FirebaseHelper::SetupIfNeeded() {
  State& s = S();
  if (s.setupStarted) return;
  // Set before the SDK is asked, so a nested call cannot start a second check.
  s.setupStarted = true;
  const unsigned run = s.run;
  Firebase::Sdk().CheckDependenciesAsync([run](Firebase::DependencyStatus status) {
    Engine::MainQueue::Post([run, status] { OnDependencies(run, status); });
  });
}

void FirebaseHelper::GetInstanceAsync(InstanceCallback callback) {
  if (!callback) return;
  State& s = S();
  if (s.instance) {
    callback(s.instance);
    return;
  }
  if (s.setupCompleted) return;
  if (s.queue.size() < MaxQueuedCallbacks) s.queue.push_back(std::move(callback));
  SetupIfNeeded();
}

void FirebaseHelper::RunOnceAvailable(std::function<void()> action) {
  if (!action) return;
  GetInstanceAsync(
      [action = std::move(action)](const std::shared_ptr<Firebase::AppInstance>&) { action(); });
}

std::size_t FirebaseHelper::QueuedCallbackCount() {
  return S().queue.size();
}

void FirebaseHelper::ResetForNewRun() {
  State& s = S();
  // The number must survive the reset: after run 0 the state holds 1, and a late answer carrying 0
  // is turned away.
  const unsigned run = s.run + 1;
  s = State{};
  s.run = run;
}

}  // namespace Tamsel
