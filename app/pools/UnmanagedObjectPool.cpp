// UnmanagedObjectPool: the free stack.
#include "app/pools/UnmanagedObjectPool.h"

#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// Keeps free objects on a stack, so a request takes the one freed last without a search.
void UnmanagedObjectPool::OnPoolObjectCreated(Engine::GameObject& object) {
  _unusedObjects.push_back(&object);
}

Engine::GameObject& UnmanagedObjectPool::DoGetNextPooledObject() {
  if (_unusedObjects.empty()) {
    IncreasePoolSize();
    // Growth refills the stack through OnPoolObjectCreated. If it is still empty, no object was
    // made, and back() on an empty vector is undefined.
    if (_unusedObjects.empty()) ThrowCannotGrow();
  }
  Engine::GameObject* object = _unusedObjects.back();
  _unusedObjects.pop_back();
  return *object;
}

void UnmanagedObjectPool::DisableObject(Engine::GameObject& object, bool restoreParent) {
  object.SetActive(false);
  if (restoreParent) SetObjectInitialParent(object);
  _unusedObjects.push_back(&object);
}

}  // namespace Tamsel::Utils
