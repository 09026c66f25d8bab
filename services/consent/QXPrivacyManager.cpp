// The privacy status: stored record, freshness rules and the server request.
#include "services/consent/QXPrivacyManager.h"

#include <chrono>
#include <memory>
#include <string>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/EscapeBytes.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/engine/Time.h"
#include "platform/system/Application.h"
#include "services/remote_config/QXServerApi.h"

namespace Tamsel {

// Keeps the user's privacy status in memory and in a small store, and asks the server when the
// stored one no longer serves. Waking reads the stored text, starting decides whether to send a
// request, and an answer replaces the status, is saved and raises the change event. A request
// holds _self instead of the manager, so an answer that comes late finds null there and does
// nothing.
QXPrivacyManager::QXPrivacyManager() : unixNow(Engine::Application::UnixSecondsNow) {}

// Only the clock is copied; the status, store and request time start empty, so the copy loads its
// own on waking.
QXPrivacyManager::QXPrivacyManager(const QXPrivacyManager& other)
    : AwakeSingleton(other), unixNow(other.unixNow) {}

QXPrivacyManager::~QXPrivacyManager() {
  if (_self) *_self = nullptr;
}

Stowen::STWPrefs& QXPrivacyManager::Prefs() {
  if (!_prefs) {
    _prefs = std::make_unique<Stowen::STWPrefs>(StoreIdentifier,
                                                Stowen::STWPrefs::Settings::ServiceStore());
  }
  return *_prefs;
}

void QXPrivacyManager::OnSingletonAwake() {
  _self = std::make_shared<QXPrivacyManager*>(this);
  CrashReporter::TryOrReport([this] {
    const std::string text = Prefs().Get<std::string>(StatusKey, std::string());
    // If parsing throws, _status stays empty and Start sends a request.
    if (!text.empty()) _status = UserPrivacyStatus::Parse(text);
  });
}

void QXPrivacyManager::OnSingletonDestroy() {
  if (_self) *_self = nullptr;
}

void QXPrivacyManager::Start() {
  UpdateStatusIfNeeded();
}

bool QXPrivacyManager::UpdateStatusIfNeeded() {
  const double t = Engine::Time::unscaledTimeAsDouble();
  // After a request at 10 s, a call at 159 s stops here and one at 160 s goes on.
  if (_lastApiCallTime && t - *_lastApiCallTime < MinApiCallIntervalSeconds) return false;
  if (_status && _status->IsValid()) {
    std::int64_t fetchDate = 0;
    // A failed read leaves 0, which makes the status look decades old and therefore stale.
    CrashReporter::TryOrReport([&] { fetchDate = Prefs().Get<std::int64_t>(FetchDateKey, 0); });
    const std::int64_t age = unixNow() - fetchDate;
    // A fetch date in the future (the clock was set back) counts as stale, not as fresh for
    // however long the clock needs to catch up.
    if (age >= 0 && age <= MaxFreshAgeSeconds) return false;
  }
  // Set before sending, so a request that fails also holds back the next one.
  _lastApiCallTime = t;
  QXServerApi::MakeRequest<UserPrivacyStatus>(StatusRoute, {},
                                              [self = _self](const UserPrivacyStatus& status) {
                                                if (*self) (*self)->OnStatusReceived(status);
                                              });
  return true;
}

void QXPrivacyManager::OnStatusReceived(const UserPrivacyStatus& status) {
  static const std::shared_ptr<TSLogger> logger = TSLogger::Create<QXPrivacyManager>();
  logger->Log(std::string("Privacy status received: gdpr ") + (status.gdpr ? "true" : "false") +
              ", country \"" + EscapeBytes(status.country, 40) + "\", region \"" +
              EscapeBytes(status.region, 40) + "\"");
  // Replaced before the event, so listeners already read the new status.
  _status = status;
  Prefs().Set<std::int64_t>(FetchDateKey, unixNow());
  Prefs().Set<std::string>(StatusKey, status.ToJson().dump());
  Prefs().Save();
  _privacyStatusChanged.Raise();
}

}  // namespace Tamsel
