// A pool of components whose objects are switched off while free and on while handed out.
#pragma once

#include <type_traits>
#include <utility>

#include "app/pools/Pool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// A new item's object is deactivated once made; a handed-out one is activated after its reset
// function ran (so the reset runs while it is still inactive); a returned one is deactivated
// before it is free again. A factory answering null makes no item, so an exhausted pool then
// reports "Failed to grow pool".
template <class T>
class ComponentPool : public Pool<T*> {
  static_assert(std::is_base_of_v<Engine::Component, T>, "ComponentPool holds components");

 public:
  using typename Pool<T*>::Factory;
  using typename Pool<T*>::ItemAction;
  using Pool<T*>::GetPooledItem;

  ComponentPool(Factory factory, ItemAction reset, int initialCapacity)
      : Pool<T*>(std::move(factory), std::move(reset), 0) {
    this->Grow(initialCapacity);
  }

  T* GetPooledItem(const ItemAction& resetOverride) override {
    T* item = Pool<T*>::GetPooledItem(resetOverride);
    item->gameObject().SetActive(true);
    return item;
  }

 protected:
  void ReturnToPoolInternal(T* const& element) override {
    element->gameObject().SetActive(false);
    Pool<T*>::ReturnToPoolInternal(element);
  }

  T* AddNewElement() override {
    T* item = this->FactoryFunction();
    if (!item) return nullptr;
    item->gameObject().SetActive(false);
    this->Adopt(item);
    return item;
  }
};

}  // namespace Tamsel::Utils
