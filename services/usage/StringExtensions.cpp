// StringExtensions: the stable hash and the UTF-8 reading it walks.
#include "services/usage/StringExtensions.h"

namespace Tamsel::Utils {

// Hashes text to 32 bits from its UTF-16 code units alone. The UTF-8 overload decodes with ToUtf16
// first, so both overloads agree on the same text. The arithmetic is unsigned because its overflow
// wraps by definition, and only the final sum becomes signed.
std::int32_t StringExtensions::GetStableHashCode(std::u16string_view text) {
  std::uint32_t h1 = 5381;
  std::uint32_t h2 = 5381;
  for (std::size_t i = 0; i < text.size() && text[i] != 0; i += 2) {
    // For "a", h1 becomes (5381 * 33) ^ 97 = 177604 and h2 stays 5381.
    h1 = (h1 * 33u) ^ text[i];
    // Ends an odd-length text before the second unit of the pair would be read past its end.
    if (i + 1 == text.size() || text[i + 1] == 0) break;
    h2 = (h2 * 33u) ^ text[i + 1];
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::int32_t StringExtensions::GetStableHashCode(std::string_view text) {
  return GetStableHashCode(std::u16string_view(ToUtf16(text)));
}

std::u16string StringExtensions::ToUtf16(std::string_view text) {
  constexpr char16_t Replacement = 0xFFFD;
  std::u16string out;
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte (the later ones are always 80..BF).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;   // no overlong forms
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      // Reached by 80..C1 and F5..FF, which cannot start a sequence; each such byte gives its own
      // U+FFFD.
      out.push_back(Replacement);
      ++i;
      continue;
    }
    std::size_t taken = 1;
    bool complete = true;
    for (; taken < length; ++taken) {
      if (i + taken >= text.size()) {
        complete = false;
        break;
      }
      const unsigned char next = byte(i + taken);
      const unsigned char lo = taken == 1 ? low : 0x80;
      const unsigned char hi = taken == 1 ? high : 0xBF;
      if (next < lo || next > hi) {
        complete = false;
        break;
      }
      // Each later byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (next & 0x3F);
    }
    // Skips only the accepted bytes, so the one that broke the sequence is read again as a lead:
    // E2 82 41 gives U+FFFD and then "A".
    i += taken;
    if (!complete) {
      out.push_back(Replacement);
      continue;
    }
    if (cp >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace Tamsel::Utils
