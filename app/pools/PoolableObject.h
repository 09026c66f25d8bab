// The poolable-template component and the class-wide ways to take and give back its copies.
#pragma once

#include <functional>

#include "app/pools/Pool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

class PoolableObjectsManager;

// On a template it sets how many copies its pool starts with; on a copy it knows the pool that
// handed it out. Copies are taken through the PoolableObjectsManager of the template's scene,
// which every class-wide operation first makes sure exists.
class PoolableObject : public Engine::Component {
 public:
  // Copies made when the template's pool is created.
  int initialCapacity = 0;
  // Runs once at the next return, then is cleared.
  std::function<void()> OnRepoolCallback;
  // The pool this copy belongs to (set when it is made); empty on a template and on plain copies.
  Pool<PoolableObject*>* pool = nullptr;

  PoolableObject() = default;
  // A copy is a fresh item: it takes the capacity, not the pool or the callback.
  PoolableObject(const PoolableObject& other)
      : Engine::Component(other), initialCapacity(other.initialCapacity) {}
  // Leaves its pool, and as a template takes its pool with it.
  ~PoolableObject() override;

  // Gives this copy back to its pool (deactivating it), under the manager's object if asked,
  // then runs OnRepoolCallback once. Throws std::logic_error when it came from no pool, and as
  // the pool does when it is free already.
  void Repool(bool setParentOfPoolManager);

  // Gives a pooled copy back (Repool(true)); destroys any other object.
  static void TryRepoolObject(Engine::GameObject& object);

  // A pooled copy when the template carries a PoolableObject, otherwise a plain copy.
  static Engine::GameObject& TryGetPooledObject(const Engine::GameObject& templateObject);
  template <class C>
  static C* TryGetPooledObject(const Engine::GameObject& templateObject) {
    return TryGetPooledObject(templateObject).GetComponent<C>();
  }

  // A copy of `templateObject` from its pool, activated; the caller places it.
  static PoolableObject& GetPooledObject(PoolableObject& templateObject);
  template <class C>
  static C* GetPooledObject(PoolableObject& templateObject) {
    return GetPooledObject(templateObject).gameObject().GetComponent<C>();
  }

  // The manager of `scene`: the registered instance, one already in the scene, or a new object
  // "PoolableObjectsManager_Default" carrying one.
  static PoolableObjectsManager& EnsureManager(Engine::Scene& scene);
};

}  // namespace Tamsel::Utils
