// The program entry shared by the game's executables: options, backend choice and the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

struct RunOptions {
  bool headless = false;
  std::int64_t frames = 0;  // 0: until the window closes; headless: kDefaultHeadlessFrames
  std::string screenshot;   // PNG of the last frame
  int width = 480;
  int height = 800;
  bool sizeGiven = false;   // --size was given (else a window opens at its kept size)
  float dpi = 0;            // 0: the window measures it; headless: 160
  std::string dataDir;      // persistent data folder; empty: the default one
  bool demo = false;
  bool help = false;
  std::vector<std::string> extra;  // arguments this parser does not know, for the program

  static constexpr std::int64_t kDefaultHeadlessFrames = 60;
};

// Parses `--headless`, `--frames N`, `--screenshot FILE`, `--size WxH`, `--dpi N`,
// `--data-dir DIR`, `--demo`, `--help` (also as `--name=value`). Unknown arguments go to `extra`.
// On a malformed value returns nothing and sets `error`.
std::optional<RunOptions> ParseRunOptions(std::span<const std::string_view> args, std::string& error);
std::string RunOptionsUsage(std::string_view program);

// Makes the backend, lets `build` fill its scene, runs the frames and writes the screenshot.
// Returns the process exit code (0 on success).
int RunApp(const RunOptions& options, const std::function<void(Scene&)>& build);

}  // namespace Engine
