// InAppMessagesService: the application's in-app message hook over QXInAppMessaging and the dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/services/IInAppMessagesService.h"
#include "services/messages/QXInAppMessaging.h"

namespace Tamsel {

// Shows the first active message, at most one per launch, and never in the middle of a drag:
// while the primary pointer is held the look-up waits for a frame in which it is not. Main thread.
class InAppMessagesService final : public IInAppMessagesService,
                                   public std::enable_shared_from_this<InAppMessagesService> {
 public:
  using DisplayFactory = std::function<std::unique_ptr<Messages::IInAppMessageDisplay>()>;

  // `display` makes the display of each shown message (by default a new InAppMessageDisplay).
  explicit InAppMessagesService(DisplayFactory display = {});

  void DisplayActiveMessages(const std::string& languageCode) override;

  Messages::QXInAppMessaging& messaging() { return _messaging; }
  bool shownThisLaunch() const { return _shownThisLaunch; }

 private:
  static bool PointerHeld();
  void DisplayWhenPointerFree();
  void DisplayNow();

  DisplayFactory _display;
  Messages::QXInAppMessaging _messaging;
  bool _shownThisLaunch = false;
  bool _waiting = false;
  std::string _pendingLanguage;
};

}  // namespace Tamsel
