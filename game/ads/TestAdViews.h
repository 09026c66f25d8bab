// The test ads drawn with the game's interface: a full-screen card and a labelled banner strip.
#pragma once

namespace Engine {
class Scene;
}

// Registers the presenter that draws the stand-in SDKs' test ads in `scene`.
void UseTestAdViews(Engine::Scene& scene);
