// The scene-object pool that hands out the first of its objects that is inactive.
#pragma once

#include "app/pools/ObjectPool.h"

namespace Tamsel::Utils {

// An object is free while it is inactive in the scene; giving it back is deactivating it.
class SimpleObjectPool : public ObjectPool {
 public:
  SimpleObjectPool() = default;
  SimpleObjectPool(const SimpleObjectPool& other) : ObjectPool(other) {}

  void DisableAllObjects();

 protected:
  Engine::GameObject& DoGetNextPooledObject() override;
};

}  // namespace Tamsel::Utils
