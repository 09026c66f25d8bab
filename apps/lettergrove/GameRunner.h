// The game's run: the scene set-up from the options, and the autoplay driver on the run loop.
#pragma once

struct GameOptions;
namespace Engine {
struct BackendOptions;
}

// Builds the start-up and game scenes with `game` and runs them on the backend `backend` asks
// for. With autoplay (headless only) the run lasts until the words are found and then --frames
// frames more (default 90); otherwise --frames frames (headless default 60, the window: until it
// closes). Returns the exit code: 1 also when autoplay did not find the words asked for.
int RunGame(const Engine::BackendOptions& backend, const GameOptions& game);
