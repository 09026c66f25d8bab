// InAppMessagesService: the application's in-app message hook over QXInAppMessaging and the dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/services/IInAppMessagesService.h"
#include "app/services/ServiceSlots.h"
#include "services/messages/QXInAppMessaging.h"

namespace Tamsel {

// Shows the first active message at each occasion the application gives (start, return from the
// background, configuration update); the message's own view count and interval decide whether
// it is shown again. Never in the middle of a drag: while the primary pointer is held the look-up
// waits for a frame in which it is not, and never over a message still on screen. Main thread.
class InAppMessagesService final : public IInAppMessagesService,
                                   public std::enable_shared_from_this<InAppMessagesService> {
 public:
  using DisplayFactory = std::function<std::unique_ptr<Messages::IInAppMessageDisplay>()>;

  // `display` makes the display of each shown message (by default a new InAppMessageDisplay
  // over the localization slot of `slots`); the messages come from its RemoteConfig slot.
  explicit InAppMessagesService(DisplayFactory display = {}, std::shared_ptr<ServiceSlots> slots =
                                                                 std::make_shared<ServiceSlots>());

  void DisplayActiveMessages(const std::string& languageCode) override;

  Messages::QXInAppMessaging& messaging() { return _messaging; }

 private:
  static bool PointerHeld();
  void DisplayWhenPointerFree();
  void DisplayNow();

  DisplayFactory _display;
  // The display of the message shown last, asked whether it is still open.
  std::unique_ptr<Messages::IInAppMessageDisplay> _lastDisplay;
  Messages::QXInAppMessaging _messaging;
  bool _waiting = false;
  std::string _pendingLanguage;
};

}  // namespace Tamsel
