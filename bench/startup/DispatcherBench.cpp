// The dispatcher with four producer threads: actions enqueued from them, drained once per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/startup/MainThreadDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/system/MainQueue.h"

namespace {

// Each iteration is one round: every producer enqueues `range(0)` actions while the main thread
// runs frames (drain, then the scene step) until all of them have run.
void BM_DispatcherFourProducersDrainedPerFrame(benchmark::State& state) {
  constexpr int kProducers = 4;
  const int perProducer = static_cast<int>(state.range(0));
  Engine::Scene scene;
  Tamsel::MainThreadDispatcher& dispatcher =
      Tamsel::MainThreadDispatcher::InstantiateIfNotExists(scene);
  scene.Step(1.0f / 60);

  long ran = 0;  // main thread only
  std::atomic<int> round{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&] {
      int seen = 0;
      while (true) {
        int r;
        while ((r = round.load(std::memory_order_acquire)) == seen &&
               !stop.load(std::memory_order_acquire))
          std::this_thread::yield();
        if (stop.load(std::memory_order_acquire)) return;
        seen = r;
        for (int i = 0; i < perProducer; ++i) dispatcher.Enqueue([&ran] { ++ran; });
      }
    });
  }

  long frames = 0;
  for (auto _ : state) {
    const long target = ran + static_cast<long>(kProducers) * perProducer;
    round.fetch_add(1, std::memory_order_release);
    while (ran < target) {
      Engine::MainQueue::Drain();
      scene.Step(1.0f / 60);
      ++frames;
    }
  }
  stop.store(true, std::memory_order_release);
  for (auto& t : producers) t.join();
  Engine::MainQueue::Drain();

  state.SetItemsProcessed(state.iterations() * kProducers * perProducer);
  state.counters["frames_per_round"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DispatcherFourProducersDrainedPerFrame)->Arg(16)->Arg(256)->Arg(4096)->UseRealTime();

// One frame's drain of 1024 actions queued beforehand, without contention.
void BM_DispatcherDrainOfQueuedActions(benchmark::State& state) {
  Engine::Scene scene;
  Tamsel::MainThreadDispatcher& dispatcher =
      Tamsel::MainThreadDispatcher::InstantiateIfNotExists(scene);
  scene.Step(1.0f / 60);
  long ran = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1024; ++i) dispatcher.Enqueue([&ran] { ++ran; });
    state.ResumeTiming();
    Engine::MainQueue::Drain();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_DispatcherDrainOfQueuedActions);

}  // namespace

BENCHMARK_MAIN();
