// The lettergrove program: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "apps/lettergrove/DemoScene.h"
#include "apps/lettergrove/GameRunner.h"
#include "apps/lettergrove/Options.h"
#include "game/gallery/GalleryScene.h"
#include "platform/base/ProgramInfo.h"
#include "platform/runner/RunLoop.h"

// Decides from the parsed options what runs, and in which order the choices win: help before
// version, both before any scene, and the demonstration before the gallery, with the game as the
// fallback. A refused command line prints its error and the usage on standard error and returns 2;
// help and version go to standard output and return 0.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::string usage = OptionsUsage("lettergrove");
  std::string error;
  const auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "lettergrove: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s\n", Engine::ProgramInfo::VersionLine("lettergrove").c_str());
    return 0;
  }
  if (options->demo)
    return Engine::RunApp(options->backend, [](Engine::Scene& scene) { BuildDemoScene(scene); });
  if (options->gallery)
    return Engine::RunApp(options->backend, [](Engine::Scene& scene) { BuildGalleryScene(scene); });
  return RunGame(options->backend, options->game);
}
