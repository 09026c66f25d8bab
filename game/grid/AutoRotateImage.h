// AutoRotateImage: a spinner that turns its object once per rotationTime while it is active.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class AutoRotateImage : public Engine::Component {
 public:
  AutoRotateImage() = default;
  // A copy takes the setting and builds its own rotation.
  AutoRotateImage(const AutoRotateImage& other)
      : Engine::Component(other), rotationTime(other.rotationTime) {}

  float rotationTime = 1;  // seconds per turn

  const Engine::Tween& rotation() const { return _rotation; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Tween _rotation;
};
