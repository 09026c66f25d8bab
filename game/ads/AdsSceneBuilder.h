// Adds the game's ads manager with its authored placements and policy to the game scene.
#pragma once

namespace Engine {
class Camera;
class Scene;
}  // namespace Engine
class AppAdsManager;

// The manager shrinks `gameCamera` to leave the banner room; the test ads draw in `scene`.
AppAdsManager& AddAdsManager(Engine::Scene& scene, Engine::Camera* gameCamera);
