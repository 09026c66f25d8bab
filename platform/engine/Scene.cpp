// Scene: object ownership, the frame step and the one driver of the component lifecycle.
#include "platform/engine/Scene.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace Engine {

namespace {

// A hook that throws is logged and the frame goes on, as with any other component's fault.
template <class F>
void Guarded(const Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(
        Tamsel::FullTypeName(typeid(e)),
        std::string(e.what()) + " (in " + hook + " of '" + component.gameObject().name + "')");
  } catch (...) {
    Log::Exception("unknown", std::string("exception in ") + hook + " of '" +
                                  component.gameObject().name + "'");
  }
}

// The subtree of `root` in pre-order, taken before any hook can change it.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

// The objects of several subtrees, each once (a root may lie inside another's tree).
std::vector<GameObject*> Subtrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* root : roots) CollectSubtree(*root, all);
  std::unordered_set<const GameObject*> seen;
  std::erase_if(all, [&](const GameObject* o) { return !seen.insert(o).second; });
  return all;
}

}  // namespace

Scene::Scene()
    : routines_(std::make_unique<RoutineRunner>()), tweens_(std::make_unique<Tweens>()) {}

Scene::~Scene() {
  // Objects made by the last hooks are freed without waking.
  running_ = false;
  for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(*root);
  DestroyPending();
  objects_.clear();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& object = *objects_.back();
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
    ChildrenChanged(&parent->gameObject());
  } else {
    roots_.push_back(&object);
    MarkHierarchyChanged();
  }
  return object;
}

GameObject& Scene::CloneTree(const GameObject& original, Transform* parent) {
  GameObject& copy = CreateGameObject(original.name, parent);
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.localPosition = original.transform_.localPosition;
  copy.transform_.localScale = original.transform_.localScale;
  copy.transform_.localRotation = original.transform_.localRotation;
  for (const GameObject::Slot& slot : original.components_) {
    if (slot.component->destroying_) continue;
    if (!slot.clone) {
      const Component& component = *slot.component;
      Log::Error("Instantiate: a component of type " + Tamsel::FullTypeName(typeid(component)) +
                 " on '" + original.name + "' cannot be copied and was left out");
      continue;
    }
    std::unique_ptr<Component> c = slot.clone(*slot.component);
    c->gameObject_ = &copy;
    Register(*c);
    copy.components_.push_back(GameObject::Slot{std::move(c), slot.clone});
    MarkHierarchyChanged();
  }
  for (const Transform* child : original.transform_.children()) {
    if (!child->gameObject().destroying_) CloneTree(child->gameObject(), &copy.transform_);
  }
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = CloneTree(original, parent);
  // Woken as a whole, so every Awake of the copy sees all of it.
  if (copy.activeInHierarchy()) Activate(copy);
  return copy;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroying_) return;
  MarkHierarchyChanged();
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->destroying_ = true;
    for (auto& slot : o->components_) slot.component->destroying_ = true;
  }
  pendingDestroyObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  MarkHierarchyChanged();
  component.destroying_ = true;
  pendingDestroyComponents_.push_back(&component);
}

// --- The lifecycle driver ---

void Scene::Register(Component& component) {
  components_.push_back(&component);
  if (component.updates_) updaters_.push_back(&component);
  if (component.lateUpdates_) lateUpdaters_.push_back(&component);
}

void Scene::ComponentAdded(Component& component) {
  Register(component);
  GameObject& object = component.gameObject();
  if (running_ && object.activeInHierarchy() && !object.destroying_) WakeComponent(component);
}

// Awake once, then OnEnable if enabled; for a component of an object active in the hierarchy.
void Scene::WakeComponent(Component& c) {
  if (c.destroying_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  if (c.enabled_ && !c.live_ && !c.destroying_ && c.gameObject().activeInHierarchy()) {
    c.live_ = true;
    startsPending_ = startsPending_ || !c.started_;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Scene::Wake(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* object : subtree) {
    // A hook may deactivate part of the tree; what is inactive by then waits for its activation.
    for (std::size_t i = 0; i < object->components_.size() && object->activeInHierarchy(); ++i) {
      WakeComponent(*object->components_[i].component);
    }
  }
}

void Scene::Activate(GameObject& object) {
  if (running_) Wake(object);
}

void Scene::Deactivate(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* object : subtree) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& c = *object->components_[i].component;
      routines_->StopAllOwnedBy(&c);
      DisableComponent(c);
    }
  }
}

void Scene::EnableComponent(Component& c) {
  if (!running_ || !c.awoken_ || c.live_ || c.destroying_ || !c.gameObject().activeInHierarchy())
    return;
  c.live_ = true;
  startsPending_ = startsPending_ || !c.started_;
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Scene::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::StartPending() {
  // Only a component that went live since the last pass can be waiting for its start.
  if (!startsPending_) return;
  startsPending_ = false;
  // Components that become ready during this pass (added by a Start) start in it too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->live_ || c->destroying_) continue;
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
}

void Scene::ChildrenChanged(GameObject* parent) {
  MarkHierarchyChanged();
  if (!running_ || !parent) return;
  for (std::size_t i = 0; i < parent->components_.size(); ++i) {
    Component& c = *parent->components_[i].component;
    if (c.live_) Guarded(c, "OnTransformChildrenChanged", [&] { c.OnTransformChildrenChanged(); });
  }
}

void Scene::RootsChanged(GameObject& object, bool added) {
  MarkHierarchyChanged();
  if (added) {
    roots_.push_back(&object);
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  }
}

void Scene::Step(float deltaTime) {
  Time::BeginFrame(deltaTime);
  if (!running_) {
    running_ = true;
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
      if (root->activeSelf_ && !root->destroying_) Wake(*root);
    }
  }
  StartPending();

  // Components added during a pass wait for the next frame (they are not started yet).
  auto perFrame = [](const std::vector<Component*>& list, const char* hook,
                     void (Component::*method)()) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (c && c->started_ && c->live_ && !c->destroying_)
        Guarded(*c, hook, [&] { (c->*method)(); });
    }
  };
  perFrame(updaters_, "Update", &Component::Update);
  routines_->Tick();
  delayedCalls_.Tick();
  tweens_->Update(Time::deltaTime(), Time::unscaledDeltaTime());
  perFrame(lateUpdaters_, "LateUpdate", &Component::LateUpdate);
  DestroyPending();
}

// Everything destroyed in one frame goes together: every OnDisable, then every OnDestroy, then
// the memory, so the hooks of one may still look at another.
void Scene::DestroyPending() {
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    MarkHierarchyChanged();
    std::vector<Component*> components;
    components.swap(pendingDestroyComponents_);
    std::erase_if(components, [](Component* c) {
      return c->gameObject().destroying_;
    });  // go with their object
    std::vector<GameObject*> roots;
    roots.swap(pendingDestroyObjects_);
    std::vector<GameObject*> objects = Subtrees(roots);

    for (Component* c : components) DisableComponent(*c);
    for (GameObject* object : objects) {
      for (std::size_t i = 0; i < object->components_.size(); ++i)
        DisableComponent(*object->components_[i].component);
    }
    for (Component* c : components) {
      if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (GameObject* object : objects) {
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component& c = *object->components_[i].component;
        if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
      }
    }

    for (Component* c : components) {
      Release(*c);
      auto& slots = c->gameObject().components_;
      std::erase_if(slots, [c](const auto& slot) { return slot.component.get() == c; });
    }
    // Children made by an OnDestroy go with their parent, without hooks.
    objects = Subtrees(roots);
    for (GameObject* object : objects) {
      tweens_->Kill(&object->transform_);
      tweens_->Kill(object);
      for (auto& slot : object->components_) Release(*slot.component);
    }
    for (GameObject* root : roots) Detach(*root);
    const std::unordered_set<const GameObject*> dead(objects.begin(), objects.end());
    std::erase_if(objects_, [&](const auto& o) { return dead.count(o.get()) > 0; });
  }
  for (auto* list : {&components_, &updaters_, &lateUpdaters_}) std::erase(*list, nullptr);
}

// Ends what refers to a component that is going: routines, delayed calls, tweens, the frame passes.
void Scene::Release(Component& c) {
  routines_->StopAllOwnedBy(&c);
  delayedCalls_.CancelOwnedBy(&c);
  tweens_->Kill(&c);
  auto drop = [&c](std::vector<Component*>& list) {
    std::replace(list.begin(), list.end(), &c, static_cast<Component*>(nullptr));
  };
  drop(components_);
  if (c.updates_) drop(updaters_);
  if (c.lateUpdates_) drop(lateUpdaters_);
}

void Scene::Detach(GameObject& root) {
  Transform* parent = root.transform_.parent_;
  if (parent) {
    std::erase(parent->children_, &root.transform_);
    if (!parent->gameObject().destroying_) ChildrenChanged(&parent->gameObject());
  } else {
    std::erase(roots_, &root);
  }
}

void Scene::NotifyApplicationPause(bool paused) {
  windowPaused_ = paused;
  if (coverCount_ == 0) DispatchPause(paused);
}

void Scene::NotifyApplicationFocus(bool focused) {
  windowFocused_ = focused;
  if (coverCount_ == 0) DispatchFocus(focused);
}

void Scene::SetCoveredByOtherActivity(bool covered) {
  if (covered) {
    if (coverCount_++ > 0) return;
    if (windowFocused_) DispatchFocus(false);
    if (!windowPaused_) DispatchPause(true);
    return;
  }
  if (coverCount_ == 0 || --coverCount_ > 0) return;
  if (!running_) {  // the scene is ending: only the clock runs again
    Time::SetPaused(windowPaused_);
    return;
  }
  if (!windowPaused_) DispatchPause(false);
  if (windowFocused_) DispatchFocus(true);
}

void Scene::DispatchPause(bool paused) {
  Time::SetPaused(paused);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Scene::DispatchFocus(bool focused) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_) Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
  }
}

void Scene::NotifyApplicationQuit() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

}  // namespace Engine
