// Measures launch to the first puzzle on screen (minimum generating time 0) and memory after
// puzzles.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup/App.h"
#include "game/screen/GameCanvas.h"
#include "platform/Log.h"
#include "platform/engine/Scene.h"
#include "tests/game/GameTestScene.h"

namespace {

// The prefix is six characters long, so substr(6) starts at the padding before the number; stol
// skips that padding and stops at the unit. Gives -1 when the file or the line is absent.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

// Usage: game_timing [launches] [puzzles]
int main(int argc, char** argv) {
  const int launches = argc > 1 ? std::stoi(argv[1]) : 10;
  const int puzzles = argc > 2 ? std::stoi(argv[2]) : 10;
  Engine::Log::SetStderrMinLevel(Engine::LogType::Warning);
  GameTest::Options options;
  options.configure = [](GameSceneObjects& objects) {
    if (auto* app = objects.gameCanvas->scene().FindObjectOfType<App>(true))
      app->firstGenerationMinTime = 0;
  };
  std::vector<double> ms;
  for (int i = 0; i < launches; ++i) {
    TestSupport::TempDir dir;
    // The clock starts after the empty folder exists but before the scene is built, so set-up
    // counts towards the launch and no launch finds data saved by another.
    const auto start = std::chrono::steady_clock::now();
    GameTest::GameScene game(dir.Path(), options);
    if (!game.WaitForPuzzle()) return 1;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "launch to first puzzle (min generating time 0), %d launches: median %.1f ms, min %.1f, max "
      "%.1f\n",
      launches, ms[ms.size() / 2], ms.front(), ms.back());

  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path(), options);
  if (!game.WaitForPuzzle()) return 1;
  const long first = ResidentKiB();
  // Starts at 1 because the first puzzle is already on screen: with 10 puzzles, nine new ones are
  // requested.
  for (int i = 1; i < puzzles; ++i) {
    const auto shown = game.objects.wordGrid;
    game.objects.gameCanvas->RequestNewGame(false);
    // WaitForPuzzle checks before it steps, so without this frame the old puzzle could satisfy it
    // at once.
    game.Step();
    if (!game.WaitForPuzzle()) return 1;
    (void)shown;
  }
  game.Step(10);
  std::printf("resident memory: %ld KiB after the first puzzle, %ld KiB after %d puzzles\n", first,
              ResidentKiB(), puzzles);
  return 0;
}
