// The single-instance watcher that reports changes of the screen size.
#pragma once

#include "platform/base/ServiceEvent.h"
#include "platform/engine/AwakeSingleton.h"

namespace Tamsel::Utils {

class ScreenSizeObserver : public AwakeSingleton<ScreenSizeObserver> {
 public:
  // Raised once per frame in which the screen's width or height differs from the last seen.
  Tamsel::ServiceEvent<> SizeChanged;

  ScreenSizeObserver() = default;
  // A copy watches on its own: no listeners, sizes taken when it is enabled.
  ScreenSizeObserver(const ScreenSizeObserver& other) : AwakeSingleton(other) {}

  // Compares the screen size with the recorded one; on a difference records it and raises
  // SizeChanged.
  void CheckSizeChanged();
  // Raises SizeChanged whether or not the size changed (the banner room changed, say).
  void FireSizeChanged() { SizeChanged.Raise(); }

 protected:
  void OnEnable() override;
  void Update() override { CheckSizeChanged(); }

 private:
  int _prevWidth = 0;
  int _prevHeight = 0;
};

}  // namespace Tamsel::Utils
