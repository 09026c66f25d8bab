// Test frames that follow the engine's frame contract: input edges, the main-thread queue, the
// step.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/MainQueue.h"

namespace TestSupport {

constexpr float kFrame = 1.0f / 60;

// Clears what earlier tests left in the process-wide engine state.
inline void ResetEngineState() {
  Engine::MainQueue::Drain();
  Engine::Time::Reset();
  Engine::InputFeed::Reset();
  Engine::Input::enabled = true;
  Engine::FrameRate::SetTarget(60);
}

// One frame as the backends run it: the main-thread queue, then the scene step; the input
// edges of the frame end with it.
inline void Frame(Engine::Scene& scene, float deltaTime = kFrame) {
  Engine::MainQueue::Drain();
  scene.Step(deltaTime);
  Engine::InputFeed::BeginFrame();
}

inline void Frames(Engine::Scene& scene, int count, float deltaTime = kFrame) {
  for (int i = 0; i < count; ++i) Frame(scene, deltaTime);
}

// Runs frames until `done` holds, at most `limit` of them; whether it held. Answers from other
// threads (a server, an SDK stand-in) reach the main-thread queue meanwhile, so each frame also
// lets a millisecond pass.
inline bool FramesUntil(Engine::Scene& scene, const std::function<bool()>& done, int limit = 5000) {
  for (int i = 0; i < limit && !done(); ++i) {
    Frame(scene);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace TestSupport
