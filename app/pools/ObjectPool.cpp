// ObjectPool: initialisation, growth, hand-out and clearing shared by the variants.
#include "app/pools/ObjectPool.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace Tamsel::Utils {

// Fills a list with inactive copies of a template and leaves the choice of the next one to the
// subclass. Start or the first hand-out triggers the initial fill; later growth runs through the
// same IncreasePoolSize.
ObjectPool::ObjectPool(const ObjectPool& other)
    : Engine::Component(other), ObjectPoolSettings(other) {}

// The flag is set before the fill, so an event handler that asks for an object during it does not
// start a second one.
void ObjectPool::EnsureInitialized() {
  if (_initialized) return;
  _initialized = true;
  Initialize();
}

void ObjectPool::Initialize() {
  _objects.reserve(static_cast<std::size_t>(initialSize > 0 ? initialSize : 0));
  const bool parentIsRect =
      initialParent && initialParent->gameObject().GetComponent<Engine::RectTransform>();
  const bool templateIsRect =
      templateObject && templateObject->GetComponent<Engine::RectTransform>();
  // Must be settled before the fill, since parenting each copy reads it.
  _worldPositionStays = !parentIsRect && !templateIsRect;
  IncreasePoolSize(initialSize);
}

void ObjectPool::IncreasePoolSize(int overrideIncrement) {
  // Zero is a real count: with increment 5, -1 adds five objects and 0 adds none, needing no
  // template.
  const int count = overrideIncrement < 0 ? increment : overrideIncrement;
  if (count > 0 && !templateObject) {
    throw std::logic_error("ObjectPool on '" + gameObject().name + "' has no template object");
  }
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& object = scene().Instantiate(*templateObject);
    object.SetActive(false);
    SetObjectInitialParent(object);
    // Handlers run before the object is listed in Objects(); OnPoolObjectCreated runs after.
    NewObjectInstantiated.Raise(object);
    _objects.push_back(&object);
    OnPoolObjectCreated(object);
  }
  _currentSize = static_cast<int>(_objects.size());
}

void ObjectPool::SetObjectInitialParent(Engine::GameObject& object) const {
  object.transform().SetParent(initialParent, _worldPositionStays);
}

void ObjectPool::ThrowCannotGrow() const {
  throw std::logic_error("ObjectPool on '" + gameObject().name + "' cannot grow: increment is " +
                         std::to_string(increment) + ", it must be at least 1");
}

Engine::GameObject& ObjectPool::nextPooledObject() {
  EnsureInitialized();
  Engine::GameObject& object = DoGetNextPooledObject();
  ObjectRetrievedFromPool.Raise(object);
  return object;
}

// The pool stays initialised, so initialSize is not made again.
void ObjectPool::DestroyAllObjects() {
  if (!_initialized) return;
  for (Engine::GameObject* object : _objects) scene().Destroy(*object);
  _objects.clear();
  _currentSize = 0;
  OnAllObjectsDestroyed();
}

}  // namespace Tamsel::Utils
