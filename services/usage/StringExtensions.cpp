// StringExtensions: the stable hash.
#include "services/usage/StringExtensions.h"

#include "platform/base/Utf8.h"

namespace Tamsel::Utils {

// Computes a repeatable 32-bit hash from UTF-16 units; the UTF-8 overload converts its text and
// calls this one.
std::int32_t StringExtensions::GetStableHashCode(std::u16string_view text) {
  std::uint32_t h1 = 5381;
  std::uint32_t h2 = 5381;
  for (std::size_t i = 0; i < text.size() && text[i] != 0; i += 2) {
    h1 = (h1 * 33u) ^ text[i];
    // An odd length ends here: for "a", h1 becomes 177604 and h2 stays 5381.
    if (i + 1 == text.size() || text[i + 1] == 0) break;
    h2 = (h2 * 33u) ^ text[i + 1];
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::int32_t StringExtensions::GetStableHashCode(std::string_view text) {
  return GetStableHashCode(std::u16string_view(Utf8::ToUtf16(text)));
}

}  // namespace Tamsel::Utils
