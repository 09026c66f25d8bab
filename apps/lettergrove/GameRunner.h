// The game's run: the window, or the headless backend with the autoplay driver and a screenshot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct RunOptions;
}

struct GameRunOptions {
  // --autoplay: -1 every word; --autoplay=N: N words; none: no autoplay.
  std::optional<int> autoplay;
};

// Takes --autoplay[=N] out of `extra`; false (with `error`) on a malformed value.
bool ParseGameOptions(std::vector<std::string>& extra, GameRunOptions& out, std::string& error);
std::string GameOptionsUsage();

// Builds the game scene and runs it. Headless with autoplay, the run lasts until the words are
// found and then --frames frames more (default 90); without autoplay, --frames frames (default
// 60). Returns the exit code.
int RunGame(const Engine::RunOptions& options, const GameRunOptions& game);
