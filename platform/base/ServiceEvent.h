// ServiceEvent: the one change-notification type, over any arguments, and its subscription handle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tamsel {

namespace EventDetail {
// The part of an event's handler list that a subscription handle reaches without its arguments.
class HandlerList {
 public:
  virtual ~HandlerList() = default;
  virtual void Remove(std::uint64_t id) = 0;
  virtual bool Contains(std::uint64_t id) const = 0;
};
}  // namespace EventDetail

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
  template <class... Args>
  friend class ServiceEvent;
  Subscription(std::weak_ptr<EventDetail::HandlerList> list, std::uint64_t id)
      : _list(std::move(list)), _id(id) {}

  std::weak_ptr<EventDetail::HandlerList> _list;
  std::uint64_t _id = 0;
};

// An event raised with `Args...`. Its policies, the same for every event of the system:
// - Order: handlers run in the order they were subscribed.
// - Added during a raise: a handler subscribed while the event runs waits for the next raise.
// - Removed during a raise: a handler whose subscription ends while the event runs (its handle
//   reset, moved over or destroyed, by itself or by an earlier handler) is not called any more,
//   so a handler never runs after its owner let go of it.
// - Destroyed during a raise: when a handler destroys the event itself, the raise stops there.
// - Errors: a handler's error propagates and the later handlers are not called.
// Main thread only, like every caller of the interface, the services and the save module.
template <class... Args>
class ServiceEvent {
 public:
  using Handler = std::function<void(Args...)>;

  ServiceEvent() : _list(std::make_shared<List>()) {}
  ServiceEvent(const ServiceEvent&) = delete;
  ServiceEvent& operator=(const ServiceEvent&) = delete;
  ~ServiceEvent() { _list->entries.clear(); }

  // Subscribes until the returned handle is released.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    return Subscription(_list, _list->Add(std::move(handler)));
  }
  // Subscribes for the event's whole life: for wiring between objects that live and die together
  // (a scene's button and the screen that owns both).
  void AddListener(Handler handler) { _list->Add(std::move(handler)); }

  void Raise(Args... args) const {
    if (_list->entries.empty()) return;
    // The handlers may subscribe, unsubscribe or destroy this event while it runs.
    const std::shared_ptr<List> keep = _list;
    const auto snapshot = keep->entries;
    for (const auto& [id, handler] : snapshot) {
      if (!keep->Contains(id)) continue;
      if (*handler) (*handler)(args...);
    }
  }

  std::size_t SubscriberCount() const { return _list->entries.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  // Entries stay sorted by id: ids only grow, and removal keeps the order.
  struct List final : EventDetail::HandlerList {
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;

    std::uint64_t Add(Handler handler) {
      entries.push_back({++lastId, std::make_shared<Handler>(std::move(handler))});
      return lastId;
    }
    auto Find(std::uint64_t id) const {
      return std::lower_bound(entries.begin(), entries.end(), id,
                              [](const Entry& entry, std::uint64_t key) { return entry.id < key; });
    }
    void Remove(std::uint64_t id) override {
      const auto it = Find(id);
      if (it != entries.end() && it->id == id) entries.erase(it);
    }
    bool Contains(std::uint64_t id) const override {
      const auto it = Find(id);
      return it != entries.end() && it->id == id;
    }
  };

  std::shared_ptr<List> _list;
};

}  // namespace Tamsel
