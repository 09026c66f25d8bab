// Test frames that follow the engine's frame contract: input edges, the main-thread queue, the
// step.
#pragma once

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/MainQueue.h"

namespace StartupTestSupport {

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

}  // namespace StartupTestSupport
