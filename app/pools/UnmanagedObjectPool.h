// The scene-object pool that keeps an explicit stack of its free objects.
#pragma once

#include <vector>

#include "app/pools/ObjectPool.h"

namespace Tamsel::Utils {

// Every object is free when made; DisableObject gives one back. An object given back twice is
// not detected: callers give each object back once.
class UnmanagedObjectPool : public ObjectPool {
 public:
  UnmanagedObjectPool() = default;
  UnmanagedObjectPool(const UnmanagedObjectPool& other) : ObjectPool(other) {}

  // Deactivates `object`, puts it back under `initialParent` if asked, and frees it.
  void DisableObject(Engine::GameObject& object, bool restoreParent);
  int freeCount() const { return static_cast<int>(_unusedObjects.size()); }

 protected:
  void OnPoolObjectCreated(Engine::GameObject& object) override;
  Engine::GameObject& DoGetNextPooledObject() override;
  void OnAllObjectsDestroyed() override { _unusedObjects.clear(); }

 private:
  std::vector<Engine::GameObject*> _unusedObjects;  // a stack: the last one goes out next
};

}  // namespace Tamsel::Utils
