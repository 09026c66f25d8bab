// The screen's size, density and safe area as the backend last reported them.
#include "platform/engine/Screen.h"

#include <algorithm>

#include "platform/engine/Tracked.h"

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
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == gWidth && height == gHeight) return;
  gWidth = width;
  gHeight = height;
  MarkStateChanged();
}

void Screen::SetDpi(float dpi) {
  dpi = dpi > 0 ? dpi : 0;
  if (dpi == gDpi) return;
  gDpi = dpi;
  MarkStateChanged();
}

void Screen::SetSafeArea(Rect area) {
  if (area == gSafeArea) return;
  gSafeArea = area;
  MarkStateChanged();
}

}  // namespace Engine
