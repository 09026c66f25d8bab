// FrameScheduler: delayed actions on the frame loop for objects that are not scene components.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace Tamsel::Consent {

// Runs actions after a delay of frame time through its host component; without a host (none
// added, or it was destroyed) an action cannot be scheduled and After returns false.
class FrameScheduler {
 public:
  bool After(float seconds, std::function<void()> action);
  bool HasHost() const { return _host != nullptr; }

 private:
  friend class FrameSchedulerHost;
  Engine::Component* _host = nullptr;
};

// The component that lends its frame-loop timers to a scheduler.
class FrameSchedulerHost final : public Engine::Component {
 public:
  explicit FrameSchedulerHost(std::shared_ptr<FrameScheduler> served)
      : scheduler(std::move(served)) {}
  FrameSchedulerHost(const FrameSchedulerHost&) = delete;

  const std::shared_ptr<FrameScheduler> scheduler;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tamsel::Consent
