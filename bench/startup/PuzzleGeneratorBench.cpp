// A puzzle build through PuzzleGenerator: from the request to the finished event, frames polled.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "app/generation/LexiconLoader.h"
#include "app/generation/PuzzleGenerator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSPuzzle.h"

namespace {

// Each iteration: a request, then frames (scene steps, as fast as they go) until the event.
// The lexicon is loaded once; the game loads it per build on the main thread, outside this span.
void BM_PuzzleBuildRequestToEvent(benchmark::State& state) {
  const auto lex = LoadLexicon("en").words;
  Engine::Scene scene;
  auto& generator = scene.CreateGameObject("Generator").AddComponent<PuzzleGenerator>();
  bool finished = false;
  generator.OnGenerationFinished.AddListener([&] { finished = true; });
  scene.Step(1.0f / 60);
  const Engine::Vector2Int size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  for (auto _ : state) {
    finished = false;
    generator.GenerateInBackground("en", lex, size);
    while (!finished) {
      scene.Step(1.0f / 60);
      std::this_thread::yield();
    }
    if (!generator.generatedPuzzle() || !generator.generatedPuzzle()->IsReady())
      state.SkipWithError("build failed");
  }
}
BENCHMARK(BM_PuzzleBuildRequestToEvent)
    ->Args({8, 10})
    ->Args({10, 14})
    ->Args({14, 20})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
