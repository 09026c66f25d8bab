// QXPrivacyManager: the user's privacy status from the maker's server, kept for 15 days.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "persistence/prefs/STWPrefs.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/AwakeSingleton.h"
#include "services/consent/UserPrivacyStatus.h"

namespace Tamsel {

// Loads the stored status when created and asks the server when it starts if that status is
// missing, without a country, or 15 days old. Requests are at least 150 s apart on the unscaled
// frame clock. Main thread only.
class QXPrivacyManager final : public AwakeSingleton<QXPrivacyManager> {
 public:
  static constexpr int StatusExpirationDays = 15;
  static constexpr double MinApiCallIntervalSeconds = 150.0;
  // A status this many seconds old is still fresh: just under 15 days.
  static constexpr std::int64_t MaxFreshAgeSeconds = 1295999;
  static constexpr const char* StoreIdentifier = "prvdata";
  static constexpr const char* FetchDateKey = "cur_fetch_date";
  static constexpr const char* StatusKey = "cur_status";
  static constexpr const char* StatusRoute = "privacy/user-status";

  // The current UTC time in Unix seconds; replaceable so that a test can step it.
  std::function<std::int64_t()> unixNow;

  QXPrivacyManager();
  QXPrivacyManager(const QXPrivacyManager& other);
  ~QXPrivacyManager() override;

  // Raised after a new status was received and stored.
  ServiceEvent<>& PrivacyStatusChanged() { return _privacyStatusChanged; }

  const std::optional<UserPrivacyStatus>& PrivacyStatus() const { return _status; }
  // The current status, or none; the plain read the ads manager uses.
  std::optional<UserPrivacyStatus> CurrentPrivacyStatus() const { return _status; }

  // Sends "privacy/user-status" when the status needs it and the last request is 150 s past;
  // true when a request was sent.
  bool UpdateStatusIfNeeded();

  // Unscaled frame-clock seconds of the last request, when one was made.
  std::optional<double> lastApiCallTime() const { return _lastApiCallTime; }

  Stowen::STWPrefs& Prefs();

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void Start() override;

 private:
  void OnStatusReceived(const UserPrivacyStatus& status);

  ServiceEvent<> _privacyStatusChanged;
  std::optional<UserPrivacyStatus> _status;
  std::optional<double> _lastApiCallTime;
  std::unique_ptr<Stowen::STWPrefs> _prefs;
  // Handed to the request's answer, which may arrive after this manager is gone.
  std::shared_ptr<QXPrivacyManager*> _self;
};

}  // namespace Tamsel
