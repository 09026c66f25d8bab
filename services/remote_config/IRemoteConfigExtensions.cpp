// The typed readers and the text rules of remote values.
#include "services/remote_config/IRemoteConfigExtensions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Tamsel {

namespace RemoteValueText {

// Converts remote text and wide numbers into the types callers ask for. The parsers return false
// on bad text and write their output only on success. GetInt and GetFloat narrow what the source's
// own reader returns, while the list reader parses the raw text itself and throws on a bad piece,
// so its callers must expect an exception.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

namespace {
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
  text = Trim(text);
  bool negative = false;
  // One sign is taken, after trimming: "+-5" and "- 5" both fail in the digit loop below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  // Accumulate as a negative number so the most negative value fits.
  T value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    // Tests the next step before it can overflow. For 32 bits with value -214748364, digit 8 gives
    // the limit -214748364 and passes, reaching -2147483648; digit 9 gives -214748363 and is
    // refused.
    if (value < (std::numeric_limits<T>::min() + digit) / 10) return false;
    value = static_cast<T>(value * 10 - digit);
  }
  if (!negative) {
    // The text 2147483648 gets this far without a sign, but its positive value does not fit in 32
    // bits.
    if (value == std::numeric_limits<T>::min()) return false;
    value = static_cast<T>(-value);
  }
  out = value;
  return true;
}
}  // namespace

bool ParseInt64(std::string_view text, std::int64_t& out) {
  return ParseInteger(text, out);
}
bool ParseInt32(std::string_view text, std::int32_t& out) {
  return ParseInteger(text, out);
}

bool ParsePlainDecimal(std::string_view text, double& out) {
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else
      return false;
  }
  // Lets "5." and ".5" through but refuses a lone point and "1.2.3".
  if (digits == 0 || points > 1) return false;
  double value = 0;
  // from_chars ignores the locale, so the point is the decimal separator on every device. A number
  // too large for a double is reported as an error and refused.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return false;
  out = value;
  return true;
}

}  // namespace RemoteValueText

std::int32_t IRemoteConfigExtensions::GetInt(const IRemoteConfig& rc, const std::string& key,
                                             std::int32_t defaultValue) {
  // Going through the unsigned type keeps the low 32 bits: 4294967297 reads as 1, and a default of
  // -1 comes back as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(rc.GetLong(key, defaultValue)));
}

float IRemoteConfigExtensions::GetFloat(const IRemoteConfig& rc, const std::string& key,
                                        float defaultValue) {
  return static_cast<float>(rc.GetDouble(key, defaultValue));
}

std::vector<std::int32_t> IRemoteConfigExtensions::GetStringAsIntArray(
    const IRemoteConfig& rc, const std::string& key,
    const std::vector<std::int32_t>& defaultValue) {
  const std::optional<std::string> text = rc.FindString(key);
  if (!text) return defaultValue;
  std::vector<std::int32_t> values;
  // Without this return, the empty text would count as one empty piece and throw.
  if (text->empty()) return values;
  std::string_view rest = *text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a further comma, find gives npos and substr takes the whole rest. "3, 4" gives 3 and
    // 4, but "3," leaves an empty last piece, which throws.
    const std::string_view piece = rest.substr(0, comma);
    std::int32_t value = 0;
    if (!RemoteValueText::ParseInt32(piece, value))
      throw RemoteValueFormatException("Remote value \"" + key +
                                       "\" is not a list of integers: \"" + std::string(piece) +
                                       "\" is not a number");
    values.push_back(value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return values;
}

}  // namespace Tamsel
