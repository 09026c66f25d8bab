// ServiceEvent: a service's change notification; its subscription handles unsubscribe on release.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tamsel {

class ServiceEvent;

// Keeps one handler subscribed for as long as it lives; moving it moves the subscription.
// It may outlive the event: it then holds nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Unsubscribes now.
  void Reset();
  // Whether the handler is still subscribed to a live event.
  bool active() const;

 private:
  friend class ServiceEvent;
  struct Handlers;
  Subscription(std::weak_ptr<Handlers> handlers, int id)
      : _handlers(std::move(handlers)), _id(id) {}

  std::weak_ptr<Handlers> _handlers;
  int _id = 0;
};

// Handlers run in the order subscribed. One subscribed while the event runs waits for the next
// raise; one unsubscribed while it runs is not called any more. A handler's error propagates and
// the later handlers are not called. Main thread only, like every service call.
class ServiceEvent {
 public:
  using Handler = std::function<void()>;

  ServiceEvent();
  ServiceEvent(const ServiceEvent&) = delete;
  ServiceEvent& operator=(const ServiceEvent&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler);
  void Raise() const;
  std::size_t SubscriberCount() const;

 private:
  std::shared_ptr<Subscription::Handlers> _handlers;
};

struct Subscription::Handlers {
  std::vector<std::pair<int, std::shared_ptr<ServiceEvent::Handler>>> list;
  int lastId = 0;
};

}  // namespace Tamsel
