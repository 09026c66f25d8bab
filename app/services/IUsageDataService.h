// IUsageDataService: the usage-data record as the start-up reaches it, and its absent default.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/services/IService.h"
#include "app/startup/IAdNetworkBinderFactory.h"

namespace Engine {
class GameObject;
}

namespace Tamsel {

// The record (launch count, last version name, first-launch date), and the registry's
// binder-factory and localization slots. The record is added by the application object's
// creation step (AddRecord), not by AddToScene.
class IUsageDataService : public IService {
 public:
  // False without a record in the build: the start-up then keeps no launch count, version name
  // or first-launch date, and the calls below are not made.
  virtual bool IsAvailable() const = 0;
  // Adds the record to the application's object; its creation step counts the launch.
  virtual void AddRecord(Engine::GameObject& appObject) = 0;
  // Stores the installed version name when it differs from the last one seen; true then.
  virtual bool CheckAndUpdateVersionName() = 0;
  virtual std::int64_t GetFirstLaunchDate() = 0;
  virtual void SetFirstLaunchDate(std::int64_t unixSeconds) = 0;
  // Fills the AdNetworkBinderFactory slot.
  virtual void SetAdNetworkBinderFactory(std::shared_ptr<Ads::IAdNetworkBinderFactory> factory) = 0;
  // The LocalizationSource slot's current language code, when the slot is filled and has one.
  virtual std::optional<std::string> LocalizationLanguageCode() const = 0;
};

class NoUsageDataService : public IUsageDataService {
 public:
  bool IsAvailable() const override { return false; }
  void AddRecord(Engine::GameObject&) override {}
  bool CheckAndUpdateVersionName() override { return false; }
  std::int64_t GetFirstLaunchDate() override { return 0; }
  void SetFirstLaunchDate(std::int64_t) override {}
  void SetAdNetworkBinderFactory(std::shared_ptr<Ads::IAdNetworkBinderFactory>) override {}
  std::optional<std::string> LocalizationLanguageCode() const override { return std::nullopt; }
};

}  // namespace Tamsel
