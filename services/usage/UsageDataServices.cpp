// The usage record's hooks for the application object's start-up.
#include "services/usage/UsageDataServices.h"

#include <stdexcept>

#include "app/localization/ILocalizationSource.h"
#include "platform/engine/GameObject.h"
#include "services/usage/TSLData.h"

namespace Tamsel {

namespace {
// Looks the record up again on each call and throws when there is none, so a hook never works on a
// null record.
TSLData& Record() {
  TSLData* record = TSLData::Instance();
  if (!record) throw std::logic_error("TSLData has not been added to the scene");
  return *record;
}
}  // namespace

// The lambdas capture nothing and reach TSLData only when they run, so the hooks can be built
// before the record is added.
AppServices::UsageData UsageDataServices() {
  AppServices::UsageData hooks;
  hooks.addComponent = [](Engine::GameObject& appObject) { appObject.AddComponent<TSLData>(); };
  hooks.checkAndUpdateVersionName = [] { return Record().CheckAndUpdateVersionName(); };
  hooks.getFirstLaunchDate = [] {
    TSLData& record = Record();
    return record.ReadOrReset(record.FirstLaunchDate(), std::int64_t{0});
  };
  hooks.setFirstLaunchDate = [](std::int64_t unixSeconds) {
    Record().FirstLaunchDate().SetValue(unixSeconds);
  };
  hooks.setAdNetworkBinderFactory = [](std::shared_ptr<Ads::IAdNetworkBinderFactory> factory) {
    TSLData::AdNetworkBinderFactory = std::move(factory);
  };
  // The return type must be spelled out: the two returns have different types, and a lambda cannot
  // deduce one from nullopt and a language code.
  hooks.localizationLanguageCode = []() -> std::optional<std::string> {
    if (!TSLData::LocalizationSource) return std::nullopt;
    return TSLData::LocalizationSource->CurrentLanguageCode();
  };
  return hooks;
}

}  // namespace Tamsel
