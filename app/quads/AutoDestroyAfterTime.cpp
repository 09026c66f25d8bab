// AutoDestroyAfterTime and AssetPreloader.
#include "app/quads/AutoDestroyAfterTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Tamsel {

// Holds two independent components: one counts frame time and then destroys its object, the other
// instantiates and destroys each non-null template in Awake.
void AutoDestroyAfterTime::Update() {
  _elapsedTime += Engine::Time::deltaTime();
  if (_destroyed || _elapsedTime < destroyAfterSeconds) return;
  // Elapsed time stays past the limit, so this flag stops a later Update from asking again.
  _destroyed = true;
  scene().Destroy(gameObject());
}

void AssetPreloader::Awake() {
  for (const Engine::GameObject* original : preloadTemplates) {
    if (original) scene().Destroy(scene().Instantiate(*original));
  }
}

}  // namespace Tamsel
