// AnalyticsManager: the one entry point for analytics events, with the queue and the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/prefs/STWPrefs.h"
#include "platform/engine/AwakeSingleton.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/IAnalyticsNetwork.h"

namespace Tamsel {

// Events logged before the manager exists or before its network is ready wait in a queue that
// outlives the manager (at most MaxQueuedEvents; later ones are dropped silently). Once the
// network reports ready the queue is sent in order on the main thread and later events go
// straight through. "unlock_achievement" is sent at most once per achievement id for the life
// of the installation (store "am_evts"). An error while sending is logged and the event dropped.
// Main thread only, apart from the network's readiness report.
class AnalyticsManager final : public AwakeSingleton<AnalyticsManager> {
 public:
  static constexpr std::size_t MaxQueuedEvents = 100;
  static constexpr const char* StoreIdentifier = "am_evts";
  static constexpr const char* AchievementKeyPrefix = "ach_fb_";
  static constexpr const char* UnlockAchievementEvent = "unlock_achievement";

  AnalyticsManager();
  AnalyticsManager(const AnalyticsManager& other);
  ~AnalyticsManager() override;

  static void LogEvent(std::string name);
  static void LogEvent(std::string name, std::string parameterName, AnalyticsValue value);
  static void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters);
  static void LogEvent(AnalyticsEvent evt);
  // "post_score" with "score" (64-bit) and "leaderboard_id", in this order.
  static void LogEvent_PostScore(std::string leaderboardId, std::int64_t score);
  // "unlock_achievement" with "achievement_id".
  static void LogEvent_UnlockAchievement(std::string achievementId);
  // "select_content" with "content_type" and "item_id".
  static void LogEvent_SelectContent(std::string contentType, std::string itemId);

  // An event by name only, for binding to interface controls.
  void LogEventNamed(const std::string& name);

  // Connects `network` and starts its setup. Throws std::logic_error "Network already set" when
  // one is connected, std::invalid_argument naming "network" when it is null.
  void SetActiveNetwork(std::shared_ptr<IAnalyticsNetwork> network);
  bool IsNetworkReady() const { return _isCurrentNetworkReady; }

  // Events waiting for a ready network.
  static std::size_t QueuedEventCount();
  // Empties the queue, as a new run of the process starts with it empty (tests that restart
  // the application in one process).
  static void DiscardQueuedEvents();

 protected:
  void OnSingletonDestroy() override;

 private:
  static void Enqueue(AnalyticsEvent evt);
  void Send(AnalyticsEvent evt);
  // False when the event is an achievement already sent (or one without an id).
  bool MarkAchievementSent(const AnalyticsEvent& evt);
  void NetworkReady();
  Stowen::STWPrefs& EventsSent();

  std::shared_ptr<IAnalyticsNetwork> _currentNetwork;
  bool _isCurrentNetworkReady = false;
  std::unique_ptr<Stowen::STWPrefs> _eventsSent;
  // Handed to the network's readiness report, which may come after this manager is gone.
  std::shared_ptr<AnalyticsManager*> _self;
};

}  // namespace Tamsel
