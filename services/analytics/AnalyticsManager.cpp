// AnalyticsManager: queueing, achievement suppression and the hand-over to the network.
#include "services/analytics/AnalyticsManager.h"

#include <atomic>
#include <stdexcept>

#include "app/startup/MainThreadDispatcher.h"
#include "persistence/format/STWExceptions.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/MainQueue.h"

namespace Tamsel {

namespace {

// Passes events to one network and holds them back in a process-wide queue until a manager exists
// and its network is ready. The static LogEvent overloads all end in the one taking an
// AnalyticsEvent, which queues without a manager and otherwise calls Send. SetActiveNetwork starts
// the setup, whose report is moved to the main thread and ends in NetworkReady, and that feeds the
// queue through LogEvent again. The queue is a function-local static, so it is built at first use
// and does not depend on a manager's lifetime.
std::vector<AnalyticsEvent>& Queue() {
  static std::vector<AnalyticsEvent> queue;
  return queue;
}

// The dispatcher when the scene has one, else the main-thread queue it posts to.
void OnMainThread(std::function<void()> action) {
  if (MainThreadDispatcher::InstanceExists()) {
    try {
      // current() is evaluated before the action is moved into the argument, so when it throws,
      // the action is still whole for the queue below.
      MainThreadDispatcher::current().Enqueue(std::move(action));
      return;
    } catch (const std::logic_error&) {
      // Gone in the meantime: the queue below is the same one.
    }
  }
  Engine::MainQueue::Post(std::move(action));
}

}  // namespace

// The shared cell holds a plain pointer to this manager. Late reports keep the cell alive, not the
// manager, and find null in it once the manager is gone.
AnalyticsManager::AnalyticsManager() : _self(std::make_shared<AnalyticsManager*>(this)) {}

// A copy needs its own cell: with a shared one, destroying either manager would cut off the other.
// The network, the readiness and the store are not taken over.
AnalyticsManager::AnalyticsManager(const AnalyticsManager& other)
    : AwakeSingleton(other), _self(std::make_shared<AnalyticsManager*>(this)) {}

AnalyticsManager::~AnalyticsManager() {
  *_self = nullptr;
}

// Cleared here as well as in the destructor, so a report that runs between the two no longer
// reaches the manager.
void AnalyticsManager::OnSingletonDestroy() {
  *_self = nullptr;
}

void AnalyticsManager::LogEvent(std::string name) {
  LogEvent(AnalyticsEvent(std::move(name)));
}

void AnalyticsManager::LogEvent(std::string name, std::string parameterName, AnalyticsValue value) {
  LogEvent(AnalyticsEvent(std::move(name),
                          {AnalyticsParameter(std::move(parameterName), std::move(value))}));
}

void AnalyticsManager::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  LogEvent(AnalyticsEvent(std::move(name), std::move(parameters)));
}

void AnalyticsManager::LogEvent(AnalyticsEvent evt) {
  AnalyticsManager* manager = Instance();
  if (!manager) {
    Enqueue(std::move(evt));
    return;
  }
  manager->Send(std::move(evt));
}

void AnalyticsManager::LogEvent_PostScore(std::string leaderboardId, std::int64_t score) {
  LogEvent("post_score", {AnalyticsParameter("score", score),
                          AnalyticsParameter("leaderboard_id", std::move(leaderboardId))});
}

void AnalyticsManager::LogEvent_UnlockAchievement(std::string achievementId) {
  LogEvent(UnlockAchievementEvent, "achievement_id", std::move(achievementId));
}

void AnalyticsManager::LogEvent_SelectContent(std::string contentType, std::string itemId) {
  LogEvent("select_content", {AnalyticsParameter("content_type", std::move(contentType)),
                              AnalyticsParameter("item_id", std::move(itemId))});
}

void AnalyticsManager::LogEventNamed(const std::string& name) {
  LogEvent(name);
}

std::size_t AnalyticsManager::QueuedEventCount() {
  return Queue().size();
}

void AnalyticsManager::DiscardQueuedEvents() {
  Queue().clear();
}

void AnalyticsManager::Enqueue(AnalyticsEvent evt) {
  std::vector<AnalyticsEvent>& queue = Queue();
  if (queue.size() < MaxQueuedEvents) queue.push_back(std::move(evt));
}

void AnalyticsManager::Send(AnalyticsEvent evt) {
  if (!_isCurrentNetworkReady) {
    Enqueue(std::move(evt));
    return;
  }
  // Checked only once the network is ready, so an achievement still waiting in the queue is not
  // marked as sent. Of two queued events with the same id the first passes and the second is
  // dropped.
  if (evt.Name() == UnlockAchievementEvent && !MarkAchievementSent(evt)) return;
  try {
    _currentNetwork->LogEvent(evt);
  } catch (const std::exception& error) {
    Logger().LogException(error);
  }
}

bool AnalyticsManager::MarkAchievementSent(const AnalyticsEvent& evt) {
  const AnalyticsParameter* id = evt.FindParameter("achievement_id");
  if (!id) {
    Logger().LogError("Event unlock_achievement without an achievement_id is dropped");
    return false;
  }
  // An id "first_win" gives the key "ach_fb_first_win". The id goes through ToText, so an integer
  // 7 and the text "7" share one mark.
  const std::string key = AchievementKeyPrefix + id->Value().ToText();
  Stowen::STWPrefs& store = EventsSent();
  bool sent = false;
  try {
    sent = store.Get<bool>(key, false);
  } catch (const Stowen::STWTypeMismatchException&) {
    // Another type under the key: the file was damaged; the mark is written anew below.
    CrashReporter::ReportAsNonFatal(std::current_exception());
  }
  if (sent) return false;
  store.Set<bool>(key, true);
  return true;
}

// Opened at the first achievement that gets this far and kept for the manager's lifetime.
Stowen::STWPrefs& AnalyticsManager::EventsSent() {
  if (!_eventsSent) {
    Stowen::STWPrefs::Settings settings;
    settings.Autosave = Stowen::STWPrefs::AutosaveMode::Async;
    settings.IgnoreExceptions = true;
    settings.DiscardFileOnInvalidData = true;
    _eventsSent = std::make_unique<Stowen::STWPrefs>(StoreIdentifier, settings);
  }
  return *_eventsSent;
}

// The network is never cleared again, so a second call throws even while the first setup is still
// running or has failed.
void AnalyticsManager::SetActiveNetwork(std::shared_ptr<IAnalyticsNetwork> network) {
  if (_currentNetwork) throw std::logic_error("Network already set");
  if (!network) throw std::invalid_argument("network must not be null");
  // Kept before Setup starts: Send uses the pointer without a check once the ready flag is set.
  _currentNetwork = network;
  // The report may come from another thread; readiness and the queue are main-thread state, so
  // both change together there. Until then new events join the queue behind the older ones.
  auto once = std::make_shared<std::atomic<bool>>(false);
  network->Setup([self = _self, once] {
    // The exchange lets one report through, even when two threads report at the same moment.
    if (once->exchange(true)) return;
    OnMainThread([self] {
      // The cell is read when the action runs on the main thread, not when the report arrives, so
      // a manager destroyed in between is noticed.
      if (AnalyticsManager* manager = *self) manager->NetworkReady();
    });
  });
}

void AnalyticsManager::NetworkReady() {
  // Must come before the loop, or Send would put every event back into the queue.
  _isCurrentNetworkReady = true;
  std::vector<AnalyticsEvent> queued;
  // The events are taken out first because LogEvent may append to the queue, which would
  // invalidate a loop running over it.
  queued.swap(Queue());
  for (AnalyticsEvent& evt : queued) LogEvent(std::move(evt));
}

}  // namespace Tamsel
