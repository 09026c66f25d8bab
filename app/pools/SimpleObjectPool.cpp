// SimpleObjectPool: the first inactive object, else a new one.
#include "app/pools/SimpleObjectPool.h"

#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// Treats the active state as the only record of what is free, scanning from the front and growing
// the pool when nothing is inactive.
void SimpleObjectPool::DisableAllObjects() {
  for (Engine::GameObject* object : Objects()) object->SetActive(false);
}

Engine::GameObject& SimpleObjectPool::DoGetNextPooledObject() {
  for (Engine::GameObject* object : Objects()) {
    if (!object->activeInHierarchy()) return *object;
  }
  // With 5 objects, all active, the first new one is at index 5; if the size is still 5, that
  // index does not exist.
  const int firstNew = currentSize();
  IncreasePoolSize();
  if (currentSize() == firstNew) ThrowCannotGrow();
  return *Objects()[static_cast<std::size_t>(firstNew)];
}

}  // namespace Tamsel::Utils
