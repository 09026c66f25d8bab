// Shared set-up of the layout tests: the screen, the density cache and the frame clock reset.
#pragma once

#include <gtest/gtest.h>

#include "app/layout/ScreenUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace LayoutTest {

// Puts the process-wide screen state back to the engine's defaults around each test.
class ScreenFixture : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void SetScreen(int width, int height, float dpi) {
    Engine::Screen::SetSize(width, height);
    Engine::Screen::SetDpi(dpi);
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  }

 private:
  static void Reset() {
    Engine::Screen::SetSize(480, 800);
    Engine::Screen::SetDpi(0);
    Engine::Screen::SetSafeArea({});
    Tamsel::Utils::ScreenUtils::ClearCachedDpi();
    Tamsel::Utils::ScreenUtils::SetNativeDensityQuery(nullptr);
    Engine::Time::Reset();
  }
};

}  // namespace LayoutTest
