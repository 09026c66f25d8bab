// The screen's size, density and safe area as the backend last reported them.
#include "platform/engine/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
int gWidth = 480;
int gHeight = 800;
float gDpi = 0;
Rect gSafeArea;  // empty: the whole screen
}  // namespace

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}
float Screen::dpi() {
  return gDpi;
}

Rect Screen::safeArea() {
  if (gSafeArea.width <= 0 || gSafeArea.height <= 0) {
    return {0, 0, static_cast<float>(gWidth), static_cast<float>(gHeight)};
  }
  return gSafeArea;
}

void Screen::SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
  gDpi = dpi > 0 ? dpi : 0;
}

void Screen::SetSafeArea(Rect area) {
  gSafeArea = area;
}

}  // namespace Engine
