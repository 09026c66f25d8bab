// GameObject: activation and component attachment; the scene drives the lifecycle.
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Tracked.h"

namespace Engine {

namespace {
// Implements activation, parent lookup and component attachment, and tells the scene when either
// calls for lifecycle work. The version starts at 1, so caches that start at 0 count as stale.
std::uint64_t gHierarchyVersion = 1;
}

std::uint64_t HierarchyVersion() {
  return gHierarchyVersion;
}

void MarkHierarchyChanged() {
  ++gHierarchyVersion;
  MarkStateChanged();
}

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent()) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  MarkHierarchyChanged();
  // Compares the effective state: under an inactive parent the flag changes, but the scene is not
  // called.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (was && !now) scene_->Deactivate(*this);
  if (!was && now) scene_->Activate(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, CloneFn clone) {
  Component& c = *component;
  // The owner and the slot must be in place before ComponentAdded, where the scene takes over the
  // component.
  c.gameObject_ = this;
  components_.push_back(Slot{std::move(component), clone});
  MarkHierarchyChanged();
  scene_->ComponentAdded(c);
  return c;
}

}  // namespace Engine
