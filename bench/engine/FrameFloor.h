// The floor of a frame: the same letters, capsules and labels drawn straight through the
// backend's drawing from a plain list of commands, with no scene, layout or text measuring.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/engine/DrawList.h"
#include "platform/headless/HeadlessBackend.h"

namespace BenchFloor {

// Each iteration makes the frame's commands afresh from `frame` (a list a scene drew once) and
// draws them, as a program without an engine would.
// Kept out of line, so that a profiler can tell the measured frames from the warm-up.
[[gnu::noinline]] inline void FloorFrame(Engine::HeadlessBackend& backend,
                                         const Engine::DrawList& frame, Engine::DrawList& list) {
  list.commands.assign(frame.commands.begin(), frame.commands.end());
  backend.Render(list);
  benchmark::DoNotOptimize(list.commands.data());
}
[[gnu::noinline]] inline void SceneFrame(Engine::HeadlessBackend& backend) {
  backend.Step();
}

inline void Run(benchmark::State& state, Engine::HeadlessBackend& backend,
                const Engine::DrawList& frame) {
  Engine::DrawList list;
  for (auto _ : state) FloorFrame(backend, frame, list);
  state.counters["commands"] = static_cast<double>(frame.commands.size());
}

}  // namespace BenchFloor
