// The base of scene-object pools: copies of a template made ahead and handed out in turn.
#pragma once

#include <vector>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tamsel::Utils {

// Set with the scene; a copy of the component copies it whole.
struct ObjectPoolSettings {
  Engine::GameObject* templateObject = nullptr;
  // Parent of new and restored objects; null for the scene's root.
  Engine::Transform* initialParent = nullptr;
  int initialSize = 0;
  // Objects added each time the pool runs dry; at least 1 for a pool that has to grow.
  int increment = 1;
};

// Set up at the start step (or at the first EnsureInitialized / nextPooledObject), once: it
// copies the template `initialSize` times. Each copy is deactivated and parented under
// `initialParent`, keeping its world position unless the parent or the template is an
// interface rectangle (then its local layout is kept). The pool never activates an object it
// hands out; the caller does. Objects are destroyed only by DestroyAllObjects, and must not be
// destroyed behind the pool's back.
class ObjectPool : public Engine::Component, public ObjectPoolSettings {
 public:
  using Settings = ObjectPoolSettings;

  Tamsel::ServiceEvent<Engine::GameObject&> NewObjectInstantiated;
  Tamsel::ServiceEvent<Engine::GameObject&> ObjectRetrievedFromPool;

  // The next object as the variant chooses it, after raising ObjectRetrievedFromPool.
  Engine::GameObject& nextPooledObject();
  void EnsureInitialized();
  // Destroys every object made and leaves the pool empty; nothing before initialisation.
  void DestroyAllObjects();

  bool initialized() const { return _initialized; }
  // Every object made, in the order made.
  const std::vector<Engine::GameObject*>& Objects() const { return _objects; }
  bool WorldPositionStays() const { return _worldPositionStays; }
  int currentSize() const { return _currentSize; }

 protected:
  ObjectPool() = default;
  // A copy takes the settings (one Settings value), not the objects; it sets itself up on its own.
  ObjectPool(const ObjectPool& other);

  virtual void OnPoolObjectCreated(Engine::GameObject& object) { (void)object; }
  virtual Engine::GameObject& DoGetNextPooledObject() = 0;
  void Start() override { EnsureInitialized(); }
  virtual void Initialize();
  // After DestroyAllObjects emptied the pool: variants drop what they kept about its objects.
  virtual void OnAllObjectsDestroyed() {}

  // Adds `overrideIncrement` objects, or `increment` when it is negative. Throws
  // std::logic_error when there is no template.
  void IncreasePoolSize(int overrideIncrement = -1);
  void SetObjectInitialParent(Engine::GameObject& object) const;
  // Throws std::logic_error for a pool that did not grow when it had to (increment below 1).
  [[noreturn]] void ThrowCannotGrow() const;

 private:
  std::vector<Engine::GameObject*> _objects;
  int _currentSize = 0;
  bool _worldPositionStays = true;
  bool _initialized = false;
};

}  // namespace Tamsel::Utils
