// AutoDestroyAfterTime and AssetPreloader: an object that removes itself, and early template loads.
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Tamsel {

// Destroys its object once, when the summed frame time reaches destroyAfterSeconds.
class AutoDestroyAfterTime : public Engine::Component {
 public:
  float destroyAfterSeconds = 1;

 protected:
  void Update() override;

 private:
  float _elapsedTime = 0;
  bool _destroyed = false;
};

// At its creation step copies every template into the scene and destroys the copy at once, so
// that whatever the templates load is loaded before they are first needed.
class AssetPreloader : public Engine::Component {
 public:
  std::vector<const Engine::GameObject*> preloadTemplates;

 protected:
  void Awake() override;
};

}  // namespace Tamsel
