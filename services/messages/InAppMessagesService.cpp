// InAppMessagesService: the first active message at each occasion, held back while the player
// drags.
#include "services/messages/InAppMessagesService.h"

#include "app/startup/MainThreadDispatcher.h"
#include "platform/diagnostics/EscapeBytes.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "services/messages/InAppMessageDisplay.h"

namespace Tamsel {

namespace {

const TSLogger& Logger() {
  static const std::shared_ptr<TSLogger> logger = TSLogger::Create<InAppMessagesService>();
  return *logger;
}

}  // namespace

InAppMessagesService::InAppMessagesService(DisplayFactory display,
                                           std::shared_ptr<ServiceSlots> slots)
    : _display(display ? std::move(display) : DisplayFactory([slots] {
        return std::make_unique<Messages::InAppMessageDisplay>(slots ? slots->LocalizationSource
                                                                     : nullptr);
      })),
      _messaging([slots] { return slots ? slots->RemoteConfig : nullptr; }) {}

bool InAppMessagesService::PointerHeld() {
  return Engine::Input::GetMouseButton(0) || Engine::Input::touchCount() > 0;
}

void InAppMessagesService::DisplayActiveMessages(const std::string& languageCode) {
  _pendingLanguage = languageCode;
  if (_waiting) return;  // the waiting look-up uses the newest language code
  DisplayWhenPointerFree();
}

void InAppMessagesService::DisplayWhenPointerFree() {
  if (!PointerHeld()) {
    DisplayNow();
    return;
  }
  // Without a dispatcher there is no frame to wait in: the next occasion looks again.
  if (!MainThreadDispatcher::InstanceExists()) return;
  _waiting = true;
  // A lambda routine: clang 14 cannot build a namespace-scope coroutine with the fuzzer and
  // address sanitizers and debug information on.
  MainThreadDispatcher::current().Enqueue(
      [](std::weak_ptr<InAppMessagesService> service) -> Engine::Routine {
        while (PointerHeld()) co_await Engine::WaitFrame{};
        if (auto self = service.lock()) self->DisplayNow();
      }(weak_from_this()));
}

void InAppMessagesService::DisplayNow() {
  _waiting = false;
  // A configuration update soon after a start or a return would otherwise stack a second dialog.
  if (_lastDisplay && _lastDisplay->IsOpen()) return;
  const std::vector<Messages::Message> active = _messaging.GetActiveMessages(_pendingLanguage);
  if (active.empty()) return;
  std::unique_ptr<Messages::IInAppMessageDisplay> display = _display();
  const std::int32_t before = _messaging.ViewCount();
  _messaging.ShowMessage(active.front(), _pendingLanguage, *display);
  const std::int32_t after = _messaging.ViewCount();
  _lastDisplay = std::move(display);
  if (after != before)
    Logger().Log("In-app message shown: " + EscapeBytes(active.front().Id, 80) + " (view " +
                 std::to_string(after) + " of " + std::to_string(active.front().MaxViewCount) +
                 ")");
}

}  // namespace Tamsel
