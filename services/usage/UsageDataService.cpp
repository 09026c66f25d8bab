// UsageDataService: the usage record's entries and shared slots for the start-up.
#include "services/usage/UsageDataService.h"

#include <stdexcept>

#include "app/localization/ILocalizationSource.h"
#include "platform/engine/GameObject.h"
#include "services/usage/TSLData.h"

namespace Tamsel {

namespace {
// Looks the record up on every call rather than keeping a pointer, so each method that needs it
// reports a missing record as std::logic_error instead of dereferencing null.
TSLData& Record() {
  TSLData* record = TSLData::Instance();
  if (!record) throw std::logic_error("TSLData has not been added to the scene");
  return *record;
}
}  // namespace

void UsageDataService::AddRecord(Engine::GameObject& appObject) {
  appObject.AddComponent<TSLData>();
}

bool UsageDataService::CheckAndUpdateVersionName() {
  return Record().CheckAndUpdateVersionName();
}

std::int64_t UsageDataService::GetFirstLaunchDate() {
  TSLData& record = Record();
  return record.ReadOrReset(record.FirstLaunchDate(), std::int64_t{0});
}

void UsageDataService::SetFirstLaunchDate(std::int64_t unixSeconds) {
  Record().FirstLaunchDate().SetValue(unixSeconds);
}

void UsageDataService::SetAdNetworkBinderFactory(
    std::shared_ptr<Ads::IAdNetworkBinderFactory> factory) {
  // Replaces whatever factory the slot held, and a null one empties it; everyone sharing this
  // ServiceSlots object sees the change.
  _slots->AdNetworkBinderFactory = std::move(factory);
}

std::optional<std::string> UsageDataService::LocalizationLanguageCode() const {
  // An empty slot gives std::nullopt, so the language can be asked for before a source has been
  // placed.
  if (!_slots->LocalizationSource) return std::nullopt;
  return _slots->LocalizationSource->CurrentLanguageCode();
}

}  // namespace Tamsel
