// The lettergrove program: parses the command line and runs a scene in a window or headless.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "apps/lettergrove/DemoScene.h"
#include "game/scene/StartupScene.h"
#include "platform/sdl/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  auto options = Engine::ParseRunOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "lettergrove: %s\n%s", error.c_str(), Engine::RunOptionsUsage("lettergrove").c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(Engine::RunOptionsUsage("lettergrove").c_str(), stdout);
    return 0;
  }
  if (!options->extra.empty()) {
    std::fprintf(stderr, "lettergrove: unknown argument %s\n%s", options->extra.front().c_str(),
                 Engine::RunOptionsUsage("lettergrove").c_str());
    return 2;
  }
  if (options->demo) {
    return Engine::RunApp(*options, [](Engine::Scene& scene) { BuildDemoScene(scene); });
  }
  return Engine::RunApp(*options, [](Engine::Scene& scene) { BuildStartupScene(scene); });
}
