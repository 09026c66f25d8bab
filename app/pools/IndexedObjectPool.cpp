// IndexedObjectPool: hand-out by position and rewinding.
#include "app/pools/IndexedObjectPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// Hands out objects by a single counter, _nextIndex. DoGetNextPooledObject advances it and grows
// the pool when it reaches the end, while SetIndex moves it so that earlier objects are used
// again.
Engine::GameObject& IndexedObjectPool::GetItemAtIndex(int index) const {
  if (index < 0 || index >= currentSize()) {
    throw std::out_of_range("IndexedObjectPool: no object at index " + std::to_string(index) +
                            " of " + std::to_string(currentSize()));
  }
  return *Objects()[static_cast<std::size_t>(index)];
}

void IndexedObjectPool::SetIndex(int newIndex, bool disableUnusedObjects) {
  if (newIndex < 0) {
    throw std::out_of_range("IndexedObjectPool: negative index " + std::to_string(newIndex));
  }
  if (disableUnusedObjects) {
    // The counter may lie beyond the objects made, hence the cap. Going from 5 back to 2 switches
    // off objects 2, 3 and 4.
    const int end = std::min(_nextIndex, currentSize());
    for (int i = newIndex; i < end; ++i) Objects()[static_cast<std::size_t>(i)]->SetActive(false);
  }
  _nextIndex = newIndex;
}

Engine::GameObject& IndexedObjectPool::DoGetNextPooledObject() {
  // An index set beyond the objects made is reached by growing as often as needed.
  while (_nextIndex >= currentSize()) {
    const int before = currentSize();
    IncreasePoolSize();
    // With an increment below 1 nothing is added, and the loop would never end.
    if (currentSize() == before) ThrowCannotGrow();
  }
  return *Objects()[static_cast<std::size_t>(_nextIndex++)];
}

}  // namespace Tamsel::Utils
