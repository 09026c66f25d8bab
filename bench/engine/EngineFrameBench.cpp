// Frame cost of the headless backend: a 12 x 16 letter grid, 20 capsules, 40 labels at 1080 x 1920.
#include <benchmark/benchmark.h>

#include "apps/lettergrove/DemoScene.h"
#include "platform/Log.h"
#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr DemoSceneOptions kScene{20, 40};

Engine::HeadlessOptions PhoneScreen() { return {1080, 1920, 480, 1.0f / 60, {}}; }

// A few frames first: text textures are made on the first frame that draws them.
void WarmUp(Engine::HeadlessBackend& hb) {
  Engine::Log::SetStderrEnabled(false);
  BuildDemoScene(hb.scene(), kScene);
  hb.Step(3);
}

// The whole frame as the game runs it: input, main-thread queue, scene step, draw list, drawing.
void BM_FrameUpdateAndRender(benchmark::State& state) {
  Engine::HeadlessBackend hb(PhoneScreen());
  WarmUp(hb);
  for (auto _ : state) hb.Step();
  state.counters["commands"] = static_cast<double>(hb.drawList().commands.size());
}
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The scene step alone: components, routines, tweens, canvas layout.
void BM_FrameUpdateOnly(benchmark::State& state) {
  Engine::HeadlessBackend hb(PhoneScreen());
  WarmUp(hb);
  for (auto _ : state) hb.scene().Step(1.0f / 60);
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The parts in between: building the draw list, and drawing a built one.
void BM_BuildDrawList(benchmark::State& state) {
  Engine::HeadlessBackend hb(PhoneScreen());
  WarmUp(hb);
  Engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    Engine::BuildDrawList(hb.scene(), list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_RenderOnly(benchmark::State& state) {
  Engine::HeadlessBackend hb(PhoneScreen());
  WarmUp(hb);
  const Engine::DrawList list = hb.drawList();
  for (auto _ : state) hb.Render(list);
}
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
