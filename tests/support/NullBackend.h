// NullBackend: a backend whose frames do nothing; input goes to the base class's queue unless a
// test overrides the input calls to record them.
#pragma once

#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Scene.h"

namespace TestSupport {

class NullBackend : public Engine::Backend {
 public:
  Engine::Scene& scene() override { return _scene; }
  bool PumpEvents() override { return true; }
  bool FrameDue() override { return true; }
  void RestartFrameClock() override {}
  void Step() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  bool KeepsFrameAfterPresent() const override { return false; }
  void Present() override {}
  void WaitForNextFrame() override {}
  // Drops what is queued and not yet fed to a frame.
  void ClearQueue() { input().Reset(); }

 private:
  Engine::Scene _scene;
};

}  // namespace TestSupport
