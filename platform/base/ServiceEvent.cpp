// Subscription handles: moving and releasing a subscription.
#include "platform/base/ServiceEvent.h"

namespace Tamsel {

// Ends the target's own subscription before taking over the other one, since overwriting the id
// would leave the old handler subscribed.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _list = std::move(other._list);
    _id = std::exchange(other._id, 0);
    other._list.reset();
  }
  return *this;
}

void Subscription::Reset() {
  // Ids start at 1, so 0 matches no handler.
  if (auto list = _list.lock()) list->Remove(_id);
  _list.reset();
  _id = 0;
}

bool Subscription::active() const {
  auto list = _list.lock();
  return list && list->Contains(_id);
}

}  // namespace Tamsel
