// Frame cost of the headless backend on the demonstration scene (a 12 x 16 letter grid, 20
// capsules, 40 labels) at 480 x 800 and 1080 x 1920, beside the floor of the same drawing.
// Run with --benchmark_repetitions=7 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include "FrameFloor.h"
#include "apps/lettergrove/DemoScene.h"
#include "platform/Log.h"
#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr DemoSceneOptions kScene{20, 40};

// 480 x 800 at 160 dpi, 1080 x 1920 at 480 dpi.
Engine::HeadlessOptions Screen(const benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  return {width, height, width >= 1000 ? 480.0f : 160.0f, 1.0f / 60, {}};
}

// A few frames first: text textures are made on the first frame that draws them.
void WarmUp(Engine::HeadlessBackend& hb) {
  Engine::Log::SetStderrEnabled(false);
  BuildDemoScene(hb.scene(), kScene);
  hb.Step(3);
}

// The whole frame as the game runs it: input, main-thread queue, scene step, draw list, drawing.
void BM_Frame(benchmark::State& state) {
  Engine::HeadlessBackend hb(Screen(state));
  WarmUp(hb);
  for (auto _ : state) BenchFloor::SceneFrame(hb);
  state.counters["commands"] = static_cast<double>(hb.drawList().commands.size());
}

// The same frame's drawing with no scene.
void BM_Floor(benchmark::State& state) {
  Engine::HeadlessBackend hb(Screen(state));
  WarmUp(hb);
  const Engine::DrawList frame = hb.drawList();
  BenchFloor::Run(state, hb, frame);
}

// The scene step alone: components, routines, tweens, canvas layout.
void BM_UpdateOnly(benchmark::State& state) {
  Engine::HeadlessBackend hb(Screen(state));
  WarmUp(hb);
  for (auto _ : state) hb.scene().Step(1.0f / 60);
}

// Building the draw list alone.
void BM_BuildDrawList(benchmark::State& state) {
  Engine::HeadlessBackend hb(Screen(state));
  WarmUp(hb);
  Engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    Engine::BuildDrawList(hb.scene(), list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"})->Args({480, 800})->Args({1080, 1920});
}

BENCHMARK(BM_Frame)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateOnly)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDrawList)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
