// Frame cost of the game scene with a puzzle on show (clock running, nothing touched) at
// 480 x 800 and 1080 x 1920, beside the floor: the same frame's commands drawn with no scene.
// Run with --benchmark_repetitions=7 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "FrameFloor.h"
#include "game/scene/GameScene.h"
#include "game/scene/StartupScene.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tracked.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempDir.h"

namespace {

// The game on a fresh data folder, stepped until its first puzzle is built and shown.
struct Game {
  TestSupport::TempDir folder{"lg-bench"};
  Engine::PosixFileSystem files{folder.Path()};
  std::unique_ptr<Engine::HeadlessBackend> backend;

  explicit Game(const benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::SetFileSystem(&files);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    backend = std::make_unique<Engine::HeadlessBackend>(
        Engine::HeadlessOptions{width, height, width >= 1000 ? 480.0f : 160.0f, 1.0f / 60, {}});
    BuildGameScene(backend->scene(), BuildStartupScene(backend->scene()));
    backend->Step(240);
  }
  ~Game() {
    backend->scene().NotifyApplicationQuit();
    backend.reset();
    Engine::SetFileSystem(nullptr);
  }
};

void BM_GameFrame(benchmark::State& state) {
  Game game(state);
  for (auto _ : state) BenchFloor::SceneFrame(*game.backend);
  state.counters["commands"] = static_cast<double>(game.backend->drawList().commands.size());
}

// An idle window frame before drawing: the scene step, then the list build and the compare with
// the last list only when a change was marked since it was built. Kept out of line for profilers.
[[gnu::noinline]] bool IdleFrame(Engine::Scene& scene, Engine::DrawList& next,
                                 const Engine::DrawList& last, std::uint64_t& builtVersion) {
  scene.Step(1.0f / 30);
  if (Engine::StateVersion() == builtVersion) return true;
  builtVersion = Engine::StateVersion();
  Engine::BuildDrawList(scene, next);
  return next == last;
}

void BM_GameIdleFrame(benchmark::State& state) {
  Game game(state);
  Engine::DrawList last, next;
  Engine::BuildDrawList(game.backend->scene(), last);
  std::uint64_t builtVersion = Engine::StateVersion();
  for (auto _ : state) {
    if (!IdleFrame(game.backend->scene(), next, last, builtVersion)) std::swap(next, last);
  }
}

void BM_GameFloor(benchmark::State& state) {
  Game game(state);
  const Engine::DrawList frame = game.backend->drawList();
  BenchFloor::Run(state, *game.backend, frame);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"})->Args({480, 800})->Args({1080, 1920});
}

BENCHMARK(BM_GameFrame)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameIdleFrame)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFloor)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
