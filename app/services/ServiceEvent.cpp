// ServiceEvent: subscribing, raising and the handles that unsubscribe.
#include "app/services/ServiceEvent.h"

#include <algorithm>

namespace Tamsel {

// An event and its subscriptions share one handler list: the event owns it, while a Subscription
// holds a weak reference and the id of its entry. Subscribe appends the entry and hands out that
// id; Reset erases by id and finds nothing to do once the event is gone. Raise walks a copy, so
// handlers may change the list.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _handlers = std::move(other._handlers);
    _id = other._id;
    other._handlers.reset();
    other._id = 0;
  }
  return *this;
}

void Subscription::Reset() {
  if (auto handlers = _handlers.lock())
    std::erase_if(handlers->list, [id = _id](const auto& entry) { return entry.first == id; });
  _handlers.reset();
  _id = 0;
}

bool Subscription::active() const {
  auto handlers = _handlers.lock();
  return handlers && std::any_of(handlers->list.begin(), handlers->list.end(),
                                 [id = _id](const auto& entry) { return entry.first == id; });
}

ServiceEvent::ServiceEvent() : _handlers(std::make_shared<Subscription::Handlers>()) {}

Subscription ServiceEvent::Subscribe(Handler handler) {
  const int id = ++_handlers->lastId;
  _handlers->list.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
  return Subscription(_handlers, id);
}

void ServiceEvent::Raise() const {
  if (_handlers->list.empty()) return;
  // The handlers may unsubscribe, subscribe or drop the event's owner while it runs.
  const std::shared_ptr<Subscription::Handlers> keep = _handlers;
  // The copy shares the function objects, so a handler that unsubscribes itself is not destroyed
  // mid-call. If A of A, B, C drops B, the check below skips B and goes on to C.
  const auto snapshot = keep->list;
  for (const auto& [id, handler] : snapshot) {
    const bool subscribed = std::any_of(keep->list.begin(), keep->list.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (subscribed && *handler) (*handler)();
  }
}

std::size_t ServiceEvent::SubscriberCount() const {
  return _handlers->list.size();
}

}  // namespace Tamsel
