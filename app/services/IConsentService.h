// IConsentService: the consent binder as the start-up reaches it, and its absent default.
#pragma once

#include "app/services/NotAvailable.h"
#include "app/startup/ServiceChoices.h"

namespace Engine {
class Scene;
}

namespace Tamsel {

class IConsentService {
 public:
  virtual ~IConsentService() = default;
  // Adds the consent and privacy managers' objects to the first scene; the scene set-up calls
  // it once.
  virtual void AddToScene(Engine::Scene& scene) { (void)scene; }
  // Fills the CMPBinder slot with the binder for `provider` (never None). Throws when the build
  // has no such binder.
  virtual void Create(CMPProvider provider) = 0;
};

class NoConsentService : public IConsentService {
 public:
  void Create(CMPProvider provider) override {
    throw NotAvailableInThisBuild("Consent provider", ToString(provider));
  }
};

}  // namespace Tamsel
