// A component pool whose items are copies of a template object, each set up once when made.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "app/pools/ComponentPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Tamsel::Utils {

// Copies the template's object with Scene::Instantiate (at the scene's root) and takes the copy
// of the template component; `initializeFunction` (may be empty) then runs on it once. The
// template must outlive the pool.
template <class T>
class AutoComponentTemplatePool : public ComponentPool<T> {
 public:
  using typename ComponentPool<T>::ItemAction;

  ItemAction InitializeFunction;

  AutoComponentTemplatePool(T& templateComponent, ItemAction initializeFunction, ItemAction reset,
                            int initialCapacity)
      : ComponentPool<T>([]() -> T* { return nullptr; }, std::move(reset), 0),
        InitializeFunction(std::move(initializeFunction)),
        _template(&templateComponent) {
    this->FactoryFunction = [this] { return CopyTemplate(); };
    this->Grow(initialCapacity);
  }

  T& templateComponent() const { return *_template; }

 private:
  T* CopyTemplate() {
    const Engine::GameObject& original = _template->gameObject();
    Engine::GameObject& copy = original.scene().Instantiate(original);
    T* item = Counterpart(original, copy);
    if (!item) {
      // The component could not be copied: the copy is of no use to the pool.
      original.scene().Destroy(copy);
      return nullptr;
    }
    if (InitializeFunction) InitializeFunction(item);
    return item;
  }

  // The copy's component in the template's place among the components of type T.
  T* Counterpart(const Engine::GameObject& original, const Engine::GameObject& copy) const {
    const std::vector<T*> originals = original.GetComponents<T>();
    const std::vector<T*> copies = copy.GetComponents<T>();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
      if (originals[i] == _template) return copies[i];
    }
    return copy.GetComponent<T>();
  }

  T* _template;
};

}  // namespace Tamsel::Utils
