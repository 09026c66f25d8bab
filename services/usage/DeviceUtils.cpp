// DeviceUtils: the device's normalized id from its identifier's stable hash.
#include "services/usage/DeviceUtils.h"

#include <cmath>

#include "platform/system/Application.h"
#include "puzzle/TSRandom.h"
#include "services/usage/StringExtensions.h"

namespace Tamsel::Utils {

namespace {
// -1: not computed yet in this run.
float _normalizedDeviceIdCache = -1;
}  // namespace

float DeviceUtils::NormalizedUniqueDeviceId() {
  if (_normalizedDeviceIdCache < 0)
    _normalizedDeviceIdCache = NormalizedIdOf(Engine::Application::DeviceUniqueIdentifier());
  return _normalizedDeviceIdCache;
}

float DeviceUtils::NormalizedIdOf(std::string_view deviceId) {
  TSRandom random(StringExtensions::GetStableHashCode(deviceId));
  return ToUnitFloat(random.Sample());
}

float DeviceUtils::ToUnitFloat(double sample) {
  const float value = static_cast<float>(sample);
  if (value >= 1.0f) return std::nextafter(1.0f, 0.0f);
  return value;
}

}  // namespace Tamsel::Utils
