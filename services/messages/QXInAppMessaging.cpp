// QXInAppMessaging: rebuilding the list, the seven conditions of an active message, counting
// displays.
#include "services/messages/QXInAppMessaging.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "persistence/format/STWExceptions.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/Application.h"
#include "services/remote_config/IRemoteConfig.h"

namespace Tamsel::Messages {

// Keeps a list of messages parsed from one remote text, filters it on request and counts displays
// in a preferences store. GetActiveMessages first refreshes the list, then tests each message
// against the clock, the language and the two stored counters; ShowMessage moves those counters,
// which changes what the next filtering returns. The refresh also subscribes to the source's
// update event, so the list follows later configuration changes without a caller asking.
QXInAppMessaging::QXInAppMessaging(RemoteConfigSlot remoteConfig)
    : utcNow(&Engine::Application::UnixSecondsNow),
      _remoteConfig(remoteConfig ? std::move(remoteConfig) : RemoteConfigSlot([] {
        return std::shared_ptr<IRemoteConfig>();
      })) {}

// Drops the subscription, whose callback holds a bare `this`.
QXInAppMessaging::~QXInAppMessaging() {
  FollowSource(nullptr);
}

void QXInAppMessaging::FollowSource(const std::shared_ptr<IRemoteConfig>& source) {
  if (source == _followed) return;
  _followed = source;
  // The old subscription goes before a new one is made, so one source at most can trigger a
  // refresh.
  _followedUpdated.Reset();
  if (_followed)
    _followedUpdated = _followed->ConfigUpdated().Subscribe([this] { RefreshFromRemoteConfig(); });
}

void QXInAppMessaging::RefreshFromRemoteConfig() {
  // The slot is asked at each refresh, so a source registered or replaced later is picked up; with
  // none, the list stays as it was.
  const std::shared_ptr<IRemoteConfig> source = _remoteConfig();
  if (!source) return;
  FollowSource(source);
  std::string text;  // no value reads as an empty one
  bool read = false;
  CrashReporter::TryOrReport([&] {
    text = source->FindString(RemoteConfigKey).value_or(std::string());
    read = true;
  });
  // A failed read keeps the current list, while a successful read without a value counts as empty
  // text and clears it.
  if (!read) return;
  // `_builtFrom` starts out empty, so without `_built` a first empty text would look unchanged and
  // never count as a build.
  if (_built && text == _builtFrom) return;
  Rebuild(text);
}

void QXInAppMessaging::Rebuild(const std::string& text) {
  _messages.clear();
  ++_updateCount;
  _built = true;
  // Recorded before parsing, so an unchanged malformed text is not parsed and reported again at
  // each refresh.
  _builtFrom = text;
  CrashReporter::TryOrReport([&] {
    if (text.empty()) return;
    // The messages read before a malformed member stay in the list.
    InAppMessageReader::ReadInto(text, _messages);
  });
}

Stowen::STWPrefs& QXInAppMessaging::Prefs() {
  if (!_prefs) {
    _prefs = std::make_unique<Stowen::STWPrefs>(StoreIdentifier,
                                                Stowen::STWPrefs::Settings::ServiceStore());
  }
  return *_prefs;
}

// A counter of another type (a damaged store) is reported and starts again from its default.
template <class T>
T QXInAppMessaging::ReadCounter(const char* key, T defaultValue) {
  try {
    return Prefs().Get<T>(key, defaultValue);
  } catch (const Stowen::STWTypeMismatchException&) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    Prefs().Set<T>(key, defaultValue);
    return defaultValue;
  }
}

std::int32_t QXInAppMessaging::ViewCount() {
  return ReadCounter<std::int32_t>(ViewCountKey, 0);
}

std::int64_t QXInAppMessaging::LastViewDate() {
  return ReadCounter<std::int64_t>(LastViewDateKey, 0);
}

std::vector<Message> QXInAppMessaging::GetActiveMessages(const std::string& languageCode) {
  RefreshFromRemoteConfig();
  const std::int64_t now = utcNow();
  const std::int32_t viewCount = ViewCount();
  const std::int64_t lastViewDate = LastViewDate();
  std::vector<Message> active;
  for (const Message& m : _messages) {
    if (m.ApiVersion > CurrentApiVersion || m.DebugOnly) continue;
    if (m.Languages &&
        std::find(m.Languages->begin(), m.Languages->end(), languageCode) == m.Languages->end())
      continue;
    // The count is shared: after 3 displays of whatever messages, one with a maximum of 3 drops
    // out and one with 5 stays.
    if (viewCount >= m.MaxViewCount) continue;
    // With a last view at 1000 and an interval of 60, 1059 is too early and 1060 passes.
    if (now - lastViewDate < m.MinDisplayInterval) continue;
    if (m.Platforms && std::find(m.Platforms->begin(), m.Platforms->end(), Platform::GooglePlay) ==
                           m.Platforms->end())
      continue;
    // A date of 0 or less sets no bound; the start and end seconds themselves are still inside the
    // period.
    if (m.StartDateUTC > 0 && now < m.StartDateUTC) continue;
    if (m.EndDateUTC > 0 && now > m.EndDateUTC) continue;
    active.push_back(m);
  }
  return active;
}

void QXInAppMessaging::ShowMessage(const Message& message, const std::string& languageCode,
                                   IInAppMessageDisplay& display) {
  CrashReporter::TryOrReport([&] {
    display.Show(message, languageCode);
    const std::int32_t viewCount = ViewCount();
    // Stays at the maximum, because adding 1 there would overflow a signed integer.
    Prefs().Set<std::int32_t>(ViewCountKey, viewCount == std::numeric_limits<std::int32_t>::max()
                                                ? viewCount
                                                : viewCount + 1);
    Prefs().Set<std::int64_t>(LastViewDateKey, utcNow());
    Prefs().Save();
  });
}

}  // namespace Tamsel::Messages
