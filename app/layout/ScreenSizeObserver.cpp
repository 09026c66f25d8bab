// ScreenSizeObserver: the per-frame size comparison.
#include "app/layout/ScreenSizeObserver.h"

#include "platform/engine/Screen.h"

namespace Tamsel::Utils {

// Compares the screen size with a recorded one; enabling records it without raising, so the first
// frame reports nothing by itself.
void ScreenSizeObserver::OnEnable() {
  _prevWidth = Engine::Screen::width();
  _prevHeight = Engine::Screen::height();
}

void ScreenSizeObserver::CheckSizeChanged() {
  const int width = Engine::Screen::width();
  const int height = Engine::Screen::height();
  if (width == _prevWidth && height == _prevHeight) return;
  // Recorded before raising, so a handler that checks again finds no difference.
  _prevWidth = width;
  _prevHeight = height;
  SizeChanged.Raise();
}

}  // namespace Tamsel::Utils
