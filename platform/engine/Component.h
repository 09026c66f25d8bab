// The base of every scene component: its owner, its enabled flag and the lifecycle hooks.
#pragma once

#include <functional>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;

// A behaviour attached to a GameObject. The scene's lifecycle driver calls the hooks; they are
// protected, so no component can call or skip another's, and none has a base part to forget.
//
// Order: Awake once, when the object is first active (during scene set-up, for every component
// before any Start); OnEnable each time the component becomes enabled on an active object;
// Start once, at the beginning of the first frame in which it is enabled and active, before its
// first Update; Update and LateUpdate every frame while enabled and active (a component added
// during a frame waits for the next); OnDisable on the way out; OnDestroy at the end of the
// frame in which it (or its object) was destroyed, only if it ever woke. A hook that throws is
// logged as an exception and the frame goes on.
//
// Components are copied by Scene::Instantiate through their copy constructor; a copy starts
// fresh (not awake, not started, no routines) and keeps the original's `enabled` flag.
class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs `routine` up to its first wait now, then each frame after the per-frame steps.
  // Routines stop when this component is destroyed or its object is deactivated. Starting
  // one on an inactive object logs an error and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `action` after `seconds` of frame time unless cancelled; dropped with this component.
  DelayedCallHandle Invoke(float seconds, std::function<void()> action);

 protected:
  Component() = default;
  Component(const Component& other)
      : enabled_(other.enabled_), updates_(other.updates_), lateUpdates_(other.lateUpdates_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}
  // A child was added to, removed from or moved among this object's children.
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Lifecycle state, kept by the scene's driver.
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool destroying_ = false;
  // False when the type keeps the base's empty Update / LateUpdate: the frame passes skip it.
  bool updates_ = true;
  bool lateUpdates_ = true;
};

}  // namespace Engine
