// Adds the game's ads manager with its authored placements and policy to the game scene.
#pragma once

#include <memory>

namespace Tamsel {
struct ServiceSlots;
}

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine
class AppAdsManager;

// The manager shrinks `gameCamera` to leave the banner room; the test ads draw in `scene`; it
// finds the shared service objects in `slots`.
AppAdsManager& AddAdsManager(Engine::Scene& scene, Engine::Camera* gameCamera,
                             std::shared_ptr<Tamsel::ServiceSlots> slots);
