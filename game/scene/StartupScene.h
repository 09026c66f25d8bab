// The game's first scene: the application object and the single-instance managers of this build.
#pragma once

#include "game/scene/GameOptions.h"

namespace Engine {
class Scene;
}

namespace Tamsel {
struct AppServices;
}

// Fills an empty scene before its first frame. The application object's start-up runs in that
// frame (Awake of every component, then every Start). Returns the registry the application
// object holds, for the game screen's builder.
Tamsel::AppServices& BuildStartupScene(Engine::Scene& scene, const GameOptions& options = {});

// The services of this build, registered in one place; the application object and the game
// screen reach them through this registry.
Tamsel::AppServices StartupServices(const GameOptions& options = {});
