// Change notifications: an ordered list of callbacks that subscribers add and remove by id.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tamsel::Stowen {

// The subscriber's side of an event: add and remove callbacks. Callbacks run in the order they
// were added.
template <class... Args>
class EventSubscriptions {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the id for Remove.
  int Add(Handler handler) {
    const int id = ++_lastId;
    _handlers.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
    return id;
  }
  // Whether a callback with that id was subscribed.
  bool Remove(int id) {
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
      if (it->first == id) {
        _handlers.erase(it);
        return true;
      }
    }
    return false;
  }
  std::size_t Count() const { return _handlers.size(); }

 protected:
  EventSubscriptions() = default;
  ~EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;

  std::vector<std::pair<int, std::shared_ptr<Handler>>> _handlers;

 private:
  int _lastId = 0;
};

// The owner's side: raising. A callback added while the event runs waits for the next raise;
// one removed while it runs is not called any more. An error of a callback propagates and the
// later callbacks are not called.
template <class... Args>
class Event final : public EventSubscriptions<Args...> {
 public:
  Event() = default;

  template <class... A>
  void Raise(A&&... args) const {
    if (this->_handlers.empty()) return;
    const auto snapshot = this->_handlers;
    for (const auto& [id, handler] : snapshot) {
      if (!StillSubscribed(id)) continue;
      if (*handler) (*handler)(args...);
    }
  }

 private:
  bool StillSubscribed(int id) const {
    for (const auto& entry : this->_handlers)
      if (entry.first == id) return true;
    return false;
  }
};

}  // namespace Tamsel::Stowen
