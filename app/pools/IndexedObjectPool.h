// The scene-object pool that hands out its objects in list order and is rewound as a whole.
#pragma once

#include "app/pools/ObjectPool.h"

namespace Tamsel::Utils {

// Views call SetIndex(0, true) before showing new content, then take one object per item with
// nextPooledObject: the same objects come back in the same order, and the ones not used again
// stay inactive.
class IndexedObjectPool : public ObjectPool {
 public:
  IndexedObjectPool() = default;
  IndexedObjectPool(const IndexedObjectPool& other) : ObjectPool(other) {}

  // Objects[index], without growing; throws std::out_of_range past the objects made.
  Engine::GameObject& GetItemAtIndex(int index) const;
  // Makes `newIndex` the next position; with `disableUnusedObjects` deactivates the objects from
  // `newIndex` up to the old next position. Throws std::out_of_range for a negative index.
  void SetIndex(int newIndex, bool disableUnusedObjects);
  int nextIndex() const { return _nextIndex; }

 protected:
  Engine::GameObject& DoGetNextPooledObject() override;
  void OnAllObjectsDestroyed() override { _nextIndex = 0; }

 private:
  int _nextIndex = 0;
};

}  // namespace Tamsel::Utils
