// The window backend's screen density: 160 dots per inch per unit of the display's content scale.
#include <gtest/gtest.h>

#include "platform/sdl/SDLWindowBackend.h"

namespace Engine {
namespace {

TEST(DesktopDpiTest, ContentScaleTimes160) {
  struct Case {
    float backing, displayDpi, expected;
  };
  const Case cases[] = {
      {1, 0, 160},     // the display does not say (Xvfb, dummy driver): 1x
      {1, -1, 160},    // SDL's failure value
      {1, 96, 160},    // a plain desktop
      {1, 144, 240},   // Xft.dpi 144: 1.5x
      {1, 192, 320},   // 2x
      {1, 100, 160},   // rounded to a quarter step
      {1, 60, 160},    // never below 1x
      {2, 96, 320},    // high-density window: its backing scale wins
      {1, 2000, 640},  // at most 4x
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DesktopDpi(c.backing, c.displayDpi), c.expected) << c.displayDpi;
}

}  // namespace
}  // namespace Engine
