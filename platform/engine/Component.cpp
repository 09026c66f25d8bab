// Component: the owner's accessors and the routine and delayed-call entry points.
#include "platform/engine/Component.h"

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"

namespace Engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

Scene& Component::scene() const {
  return gameObject_->scene();
}

// Setting the current value again returns early, so hooks are not repeated. The flag changes
// before the scene is told, so code run from there already reads the new value.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  MarkHierarchyChanged();
  if (enabled) {
    scene().EnableComponent(*this);
  } else {
    scene().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's activity and pending destruction matter; a disabled component on an active
  // object can still start routines.
  if (!gameObject_->activeInHierarchy() || destroying_) {
    Log::Error("Routine couldn't be started because the game object '" + gameObject_->name +
               "' is inactive");
    return {};
  }
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  scene().routines().StopAllOwnedBy(this);
}

DelayedCallHandle Component::Invoke(float seconds, std::function<void()> action) {
  // Passing this as owner ties the call to the component, and the default clock is scaled time.
  return scene().delayedCalls().Add(seconds, std::move(action), this);
}

}  // namespace Engine
