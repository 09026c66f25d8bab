// A scene object: a name, an active flag, a Transform and the components attached to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class GraphicRaycaster;
class RectMask2D;
class UIGraphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Scene;

// Changes whenever, in any scene, an object's active flag or its children change, or a component
// is added, enabled, disabled or destroyed: what was found by walking the hierarchy stays good
// until then.
std::uint64_t HierarchyVersion();
void MarkHierarchyChanged();

// An object's components by the part they play in the interface (layout and drawing), found
// once per hierarchy version instead of by a type test every frame. Components being destroyed
// are left out; whether one is enabled is for the reader to check.
struct LayoutRoles {
  std::uint64_t version = 0;
  std::vector<std::pair<Component*, ILayoutElement*>> elements;
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
  std::vector<std::pair<Component*, ILayoutController*>> otherControllers;
  std::vector<LayoutElement*> layoutElements;
  RectTransform* rectTransform = nullptr;
  bool anyController = false;
  // The first of each kind, as GetComponent finds it, and every graphic and group in order.
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  RectMask2D* mask = nullptr;
  std::vector<CanvasGroup*> canvasGroups;
  std::vector<UIGraphic*> graphics;
};

// Made and destroyed only by a Scene (Scene::CreateGameObject, Instantiate, Destroy).
class GameObject {
 public:
  std::string name;

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  int childCount() const { return transform_.childCount(); }
  GameObject& GetChild(int index) const { return transform_.GetChild(index).gameObject(); }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor too.
  bool activeInHierarchy() const;
  // Activation runs Awake (first time), OnEnable of enabled components, in this object and
  // its children that become active; deactivation runs OnDisable and stops their routines.
  void SetActive(bool active);
  // Destroy has been called on this object or an ancestor; it goes at the end of the frame.
  bool destroying() const { return destroying_; }

  // Constructs a T with `args`; on an object of a running scene that is active it is woken
  // (Awake, OnEnable) before this returns, otherwise when the scene or object starts.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component& GetComponentAt(int index) const {
    return *components_.at(static_cast<std::size_t>(index)).component;
  }
  // Components being destroyed are left out.
  const LayoutRoles& layoutRoles() const;

 private:
  friend class Scene;
  friend class Transform;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  struct Slot {
    std::unique_ptr<Component> component;
    CloneFn clone;  // null when the component's type cannot be copied
  };

  GameObject(Scene& scene, std::string name);
  Component& Attach(std::unique_ptr<Component> component, CloneFn clone);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Scene* scene_;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroying_ = false;
  std::vector<Slot> components_;
  mutable LayoutRoles layoutRoles_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  CloneFn clone = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    clone = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // `&T::Update` names the base's hook, and is within reach here, only when T does not override
  // it; an override out of reach counts as one.
  if constexpr (requires { &T::Update; }) {
    component->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    component->lateUpdates_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }
  return static_cast<T&>(Attach(std::move(component), clone));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const Slot& slot : components_) {
    if (auto* c = dynamic_cast<T*>(slot.component.get()); c && !slot.component->destroying_)
      return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const Slot& slot : components_) {
    if (auto* c = dynamic_cast<T*>(slot.component.get()); c && !slot.component->destroying_)
      out.push_back(c);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const Slot& slot : components_) {
    if (auto* c = dynamic_cast<T*>(slot.component.get()); c && !slot.component->destroying_) {
      out.push_back(c);
      if (firstOnly) return;
    }
  }
  for (const Transform* child : transform_.children()) {
    child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent()) {
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace Engine
