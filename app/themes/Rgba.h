// An RGBA colour with float channels in 0 to 1, as the theme tables author it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace Tamsel::Themes {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr bool operator==(const Rgba&) const = default;

  // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); each channel is its byte / 255.
  // Throws std::invalid_argument for any other text.
  static constexpr Rgba FromHex(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
      throw std::invalid_argument("colour must be #RRGGBB or #RRGGBBAA");
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      throw std::invalid_argument("colour has a character that is not a hex digit");
    };
    auto channel = [&](std::size_t at) {
      return static_cast<float>(nibble(hex[at]) * 16 + nibble(hex[at + 1])) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.0f};
  }
};

}  // namespace Tamsel::Themes
