// IConsentService: the consent binder as the start-up reaches it, and its absent default.
#pragma once

#include "app/services/IService.h"
#include "app/services/NotAvailable.h"
#include "app/startup/ServiceChoices.h"

namespace Tamsel {

// AddToScene adds the consent and privacy managers' objects.
class IConsentService : public IService {
 public:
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
