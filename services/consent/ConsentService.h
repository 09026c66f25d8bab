// ConsentService: the consent binder and the privacy manager behind the consent seam.
#pragma once

#include <memory>

#include "app/services/IConsentService.h"
#include "services/consent/ConsentSdk.h"
#include "services/consent/FrameScheduler.h"

namespace Tamsel {

// Create(Google) puts a GoogleCMPBinder over the consent SDK stand-in into TSLData::CMPBinder;
// AddToScene adds the privacy manager and the host of the binder's frame-loop timers.
class ConsentService final : public IConsentService {
 public:
  explicit ConsentService(Consent::ConsentSdkSettings sdkSettings);

  void AddToScene(Engine::Scene& scene) override;
  // Throws std::invalid_argument for a provider without a binder (None).
  void Create(CMPProvider provider) override;

  const std::shared_ptr<Consent::ConsentSdk>& sdk() const { return _sdk; }
  const std::shared_ptr<Consent::FrameScheduler>& scheduler() const { return _scheduler; }

 private:
  std::shared_ptr<Consent::ConsentSdk> _sdk;
  std::shared_ptr<Consent::FrameScheduler> _scheduler = std::make_shared<Consent::FrameScheduler>();
};

}  // namespace Tamsel
