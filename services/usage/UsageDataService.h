// UsageDataService: the usage record (TSLData) behind the start-up's usage-data interface.
#pragma once

#include "app/services/IUsageDataService.h"

namespace Tamsel {

// Adds TSLData to the application's object and reads and writes its entries and slots. The calls
// that use the record raise std::logic_error when it has not been added.
class UsageDataService final : public IUsageDataService {
 public:
  bool IsAvailable() const override { return true; }
  void AddRecord(Engine::GameObject& appObject) override;
  bool CheckAndUpdateVersionName() override;
  std::int64_t GetFirstLaunchDate() override;
  void SetFirstLaunchDate(std::int64_t unixSeconds) override;
  void SetAdNetworkBinderFactory(std::shared_ptr<Ads::IAdNetworkBinderFactory> factory) override;
  std::optional<std::string> LocalizationLanguageCode() const override;
};

}  // namespace Tamsel
