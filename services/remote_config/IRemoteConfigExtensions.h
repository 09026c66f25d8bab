// Typed readers over any IRemoteConfig: 32-bit integers, floats and comma-separated integer lists.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/remote_config/IRemoteConfig.h"

namespace Tamsel {

// A remote value that had to parse and did not.
class RemoteValueFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IRemoteConfigExtensions {
 public:
  // GetLong truncated to its low 32 bits.
  static std::int32_t GetInt(const IRemoteConfig& rc, const std::string& key,
                             std::int32_t defaultValue);
  // GetDouble rounded to single precision.
  static float GetFloat(const IRemoteConfig& rc, const std::string& key, float defaultValue);
  // No value: `defaultValue`; an empty text: an empty list; otherwise the text split at every
  // comma (empty pieces kept), each piece a decimal 32-bit integer with optional surrounding
  // white space and sign. A piece that is not such a number throws RemoteValueFormatException.
  static std::vector<std::int32_t> GetStringAsIntArray(
      const IRemoteConfig& rc, const std::string& key,
      const std::vector<std::int32_t>& defaultValue);
};

// The text rules the readers share.
namespace RemoteValueText {
// White space as the readers trim it: tab, line feed, vertical tab, form feed, carriage return,
// space.
bool IsSpace(char c);
// An integer with optional surrounding white space and one leading sign, in range of T.
bool ParseInt64(std::string_view text, std::int64_t& out);
bool ParseInt32(std::string_view text, std::int32_t& out);
// Digits with at most one decimal point and at least one digit; nothing else (no sign, exponent,
// white space or group separator).
bool ParsePlainDecimal(std::string_view text, double& out);
}  // namespace RemoteValueText

}  // namespace Tamsel
