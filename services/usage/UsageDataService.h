// UsageDataService: the usage record (TSLData) behind the start-up's usage-data interface.
#pragma once

#include <memory>

#include "app/services/IUsageDataService.h"
#include "app/services/ServiceSlots.h"

namespace Tamsel {

// Adds TSLData to the application's object and reads and writes its entries, and the binder
// factory and localization slots of `slots`. The calls
// that use the record raise std::logic_error when it has not been added.
class UsageDataService final : public IUsageDataService {
 public:
  explicit UsageDataService(std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>())
      : _slots(slots ? std::move(slots) : std::make_shared<ServiceSlots>()) {}

  bool IsAvailable() const override { return true; }
  void AddRecord(Engine::GameObject& appObject) override;
  bool CheckAndUpdateVersionName() override;
  std::int64_t GetFirstLaunchDate() override;
  void SetFirstLaunchDate(std::int64_t unixSeconds) override;
  void SetAdNetworkBinderFactory(std::shared_ptr<Ads::IAdNetworkBinderFactory> factory) override;
  std::optional<std::string> LocalizationLanguageCode() const override;

 private:
  std::shared_ptr<ServiceSlots> _slots;
};

}  // namespace Tamsel
