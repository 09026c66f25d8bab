// A scene: its objects, the lifecycle driver and the frame step that advances everything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"

namespace Engine {

class RoutineRunner;
class Tweens;

// Owns every GameObject in it. Objects built before the first Step are woken together when it
// runs (every Awake, then every Start); objects and components added later wake at once.
// Main thread only.
class Scene {
 public:
  Scene();
  ~Scene();  // disables and destroys every object (OnDisable, OnDestroy)
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& CreateGameObject(std::string name, GameObject& parent) {
    return CreateGameObject(std::move(name), &parent.transform());
  }
  // A deep copy of `original` and its children with copies of their components, under
  // `parent` with the original's local values. Components whose type cannot be copied are
  // left out (logged as an error). Pointers between copied components still name the originals.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Takes effect at the end of the frame: OnDisable, then OnDestroy, children with it. From the
  // call on, lookups skip it and it gets no frame steps; its routines, delayed calls and the
  // tweens aimed at it or its transform end with it.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // One frame: advances Time, wakes and starts pending components, Update, routines, delayed
  // calls, tweens, LateUpdate, then end-of-frame destruction. Time is one clock for the
  // process: step one scene per frame.
  void Step(float deltaTime);
  bool running() const { return running_; }  // the first Step has begun

  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Application notifications, forwarded to every enabled component of an active object.
  // Time stands still while paused.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();
  // A view of another activity (a full-screen ad) covers the game, as on a phone where it takes
  // the application to the background: the first cover loses the focus and pauses, the last
  // one's end resumes and gives the focus back, unless the window itself is paused or unfocused
  // then. The window's own pause and focus changes meanwhile reach nobody.
  void SetCoveredByOtherActivity(bool covered);
  bool coveredByOtherActivity() const { return coverCount_ > 0; }

  RoutineRunner& routines() { return *routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  Tweens& tweens() { return *tweens_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void DispatchPause(bool paused);
  void DispatchFocus(bool focused);

  // Lifecycle driver: the only caller of the component hooks.
  void ComponentAdded(Component& component);
  void WakeComponent(Component& component);
  void Wake(GameObject& object);  // Awake/OnEnable for the subtree, now active
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void StartPending();
  void DestroyPending();
  void Release(Component& component);
  void Detach(GameObject& root);
  void ChildrenChanged(GameObject* parent);
  void RootsChanged(GameObject& object, bool added);
  GameObject& CloneTree(const GameObject& original, Transform* parent);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  void Register(Component& component);

  std::vector<Component*> components_;  // every component, in the order added; nulls compacted
  // The components with an Update or a LateUpdate of their own, in the same order.
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::unique_ptr<RoutineRunner> routines_;
  DelayedCalls delayedCalls_;
  std::unique_ptr<Tweens> tweens_;
  bool running_ = false;
  // The window's own state, and the views of other activities over it.
  bool windowPaused_ = false;
  bool windowFocused_ = true;
  int coverCount_ = 0;
  bool startsPending_ = false;  // a component went live before its start
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (GameObject* root : roots_) {
    if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* root : roots_) {
    std::vector<T*> part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace Engine
