// DeviceUtils: a number in [0, 1) fixed for the device, for bucketing the device.
#pragma once

#include <string_view>

namespace Tamsel::Utils {

class DeviceUtils {
 public:
  // NormalizedIdOf the platform's unique device identifier, computed once per run and kept.
  // Main thread.
  static float NormalizedUniqueDeviceId();

  // The first Sample() of a TSRandom seeded with the stable hash of `deviceId`, in single
  // precision. A sample so close to 1 that it would round to 1.0f gives the largest float below
  // 1, so the value stays in [0, 1) and a bucket of floor(value * 100) + 1 in 1..100.
  static float NormalizedIdOf(std::string_view deviceId);
  static float ToUnitFloat(double sample);
};

}  // namespace Tamsel::Utils
