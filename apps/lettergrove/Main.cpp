// The lettergrove program: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "apps/lettergrove/DemoScene.h"
#include "apps/lettergrove/GameRunner.h"
#include "platform/sdl/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  auto options = Engine::ParseRunOptions(args, error);
  const std::string usage = Engine::RunOptionsUsage("lettergrove") + GameOptionsUsage();
  if (!options) {
    std::fprintf(stderr, "lettergrove: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  GameRunOptions game;
  if (!ParseGameOptions(options->extra, game, error)) {
    std::fprintf(stderr, "lettergrove: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  if (!options->extra.empty()) {
    std::fprintf(stderr, "lettergrove: unknown argument %s\n%s", options->extra.front().c_str(), usage.c_str());
    return 2;
  }
  if (options->demo) {
    return Engine::RunApp(*options, [](Engine::Scene& scene) { BuildDemoScene(scene); });
  }
  return RunGame(*options, game);
}
