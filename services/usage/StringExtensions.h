// StringExtensions: a string hash that is the same on every run, platform and build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamsel::Utils {

class StringExtensions {
 public:
  // Two 33-multiply-xor accumulators (both starting at 5381) over the UTF-16 code units, taken
  // in pairs: the even units feed the first, the odd units the second. The walk stops at the end
  // of the text or at a code unit 0. Result: h1 + h2 * 1566083941, all wrapping at 32 bits.
  static std::int32_t GetStableHashCode(std::u16string_view text);
  // The same over the UTF-16 form of UTF-8 `text` (Utf8::ToUtf16).
  static std::int32_t GetStableHashCode(std::string_view text);
};

}  // namespace Tamsel::Utils
