// The fixture of the window-backend tests: SDL's dummy video driver and a reset frame clock.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Time.h"

namespace Engine {

class DummyWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Time::Reset();
  }
  void TearDown() override { Time::Reset(); }

  static void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
};

}  // namespace Engine
