// ConsentService: the consent binder and the privacy manager behind the consent seam.
#pragma once

#include <memory>

#include "app/services/IConsentService.h"
#include "app/services/ServiceSlots.h"
#include "services/consent/ConsentSdk.h"
#include "services/consent/FrameScheduler.h"

namespace Tamsel {

// Create(Google) puts a GoogleCMPBinder over the consent SDK stand-in into the CMPBinder slot of
// `slots`; AddToScene adds the privacy manager and the host of the binder's frame-loop timers.
class ConsentService final : public IConsentService {
 public:
  explicit ConsentService(Consent::ConsentSdkSettings sdkSettings,
                          std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>());

  void AddToScene(Engine::Scene& scene) override;
  // Throws std::invalid_argument for a provider without a binder (None).
  void Create(CMPProvider provider) override;

  const std::shared_ptr<Consent::ConsentSdk>& sdk() const { return _sdk; }
  const std::shared_ptr<Consent::FrameScheduler>& scheduler() const { return _scheduler; }
  const std::shared_ptr<ServiceSlots>& slots() const { return _slots; }

 private:
  std::shared_ptr<Consent::ConsentSdk> _sdk;
  std::shared_ptr<ServiceSlots> _slots;
  std::shared_ptr<Consent::FrameScheduler> _scheduler = std::make_shared<Consent::FrameScheduler>();
};

}  // namespace Tamsel
