// QXInAppMessaging: the remotely configured messages, their filters and the shared display
// counters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ServiceEvent.h"
#include "services/messages/InAppMessage.h"

namespace Tamsel {

class IRemoteConfig;
namespace Stowen {
class STWPrefs;
}

namespace Messages {

// Shows one message; InAppMessageDisplay is the dialog, tests record.
class IInAppMessageDisplay {
 public:
  virtual ~IInAppMessageDisplay() = default;
  virtual void Show(const Message& message, const std::string& languageCode) = 0;
  // Whether the message shown last is still on screen (a display that cannot tell says no).
  virtual bool IsOpen() const { return false; }
};

// The list is rebuilt from the remote value "inapp_messages" of the registered remote
// configuration: on the first GetActiveMessages, and whenever that value changed since the last
// rebuild (checked at every configuration update and every GetActiveMessages, so a caller that
// hears of an update first still sees the new list). The two counters in the store "qxiamsg"
// are shared by every message. Main thread only.
class QXInAppMessaging {
 public:
  static constexpr std::int32_t CurrentApiVersion = 1;
  static constexpr const char* StoreIdentifier = "qxiamsg";
  static constexpr const char* ViewCountKey = "view_count";
  static constexpr const char* LastViewDateKey = "last_view_date";
  static constexpr const char* RemoteConfigKey = "inapp_messages";

  using RemoteConfigSlot = std::function<std::shared_ptr<IRemoteConfig>()>;

  // The current UTC time in Unix seconds; replaceable so that a test can step it.
  std::function<std::int64_t()> utcNow;

  // `remoteConfig` answers the registered source (none by default).
  explicit QXInAppMessaging(RemoteConfigSlot remoteConfig = {});
  ~QXInAppMessaging();
  QXInAppMessaging(const QXInAppMessaging&) = delete;
  QXInAppMessaging& operator=(const QXInAppMessaging&) = delete;

  // The messages that may be shown now for `languageCode`, in list order.
  std::vector<Message> GetActiveMessages(const std::string& languageCode);
  // Shows `message` through `display`, then counts the display and saves the store. An error
  // while showing is reported as non-fatal and the display is not counted.
  void ShowMessage(const Message& message, const std::string& languageCode,
                   IInAppMessageDisplay& display);

  const std::vector<Message>& messages() const { return _messages; }
  int updateCount() const { return _updateCount; }
  std::int32_t ViewCount();
  std::int64_t LastViewDate();

 private:
  // Rebuilds when the list was never built or the remote value changed; follows the source's
  // update event.
  void RefreshFromRemoteConfig();
  void Rebuild(const std::string& text);
  void FollowSource(const std::shared_ptr<IRemoteConfig>& source);
  Stowen::STWPrefs& Prefs();
  template <class T>
  T ReadCounter(const char* key, T defaultValue);

  RemoteConfigSlot _remoteConfig;
  std::vector<Message> _messages;
  std::unique_ptr<Stowen::STWPrefs> _prefs;
  int _updateCount = 0;
  bool _built = false;
  std::string _builtFrom;
  std::shared_ptr<IRemoteConfig> _followed;
  Subscription _followedUpdated;
};

}  // namespace Messages
}  // namespace Tamsel
