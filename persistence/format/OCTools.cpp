// Scrambling of save data.
#include "persistence/format/OCTools.h"

namespace Tamsel::Stowen {

// XORs save data in place with a byte stream, either generated from a seed (LCG) or repeated from
// a key (Basic). Neither keeps state between calls, so the same arguments undo the change.
void OCTools::LCG(std::span<std::uint8_t> data, std::size_t startAtOffset, std::int32_t seed) {
  if (startAtOffset >= data.size()) return;
  std::int32_t x = seed;
  std::size_t pos = startAtOffset;
  const std::size_t fullGroups = (data.size() - startAtOffset) / 4;
  for (std::size_t g = 0; g < fullGroups; ++g, pos += 4) {
    // The state advances before use, so the seed itself is not a mask. Mask 0x11223344 is applied
    // as 0x44, 0x33, 0x22, 0x11.
    x = NextState(x);
    const auto mask = static_cast<std::uint32_t>(x);
    for (int i = 0; i < 4; ++i) data[pos + i] ^= static_cast<std::uint8_t>(mask >> (8 * i));
  }
  if (pos < data.size()) {
    x = NextState(x);
    const auto mask = static_cast<std::uint32_t>(x);
    for (int i = 0; pos < data.size(); ++pos, ++i) {
      data[pos] ^= static_cast<std::uint8_t>(mask >> (8 * i));
    }
  }
}

void OCTools::Basic(std::span<std::uint8_t> data, std::string_view key) {
  // An empty key would make the modulus below zero.
  if (key.empty()) return;
  const std::size_t padLength = key.size() * 2;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::size_t p = i % padLength;
    // UTF-16LE of an ASCII character: the character, then 0.
    const std::uint8_t pad = (p % 2 == 0) ? static_cast<std::uint8_t>(key[p / 2]) : 0;
    data[i] ^= pad;
  }
}

}  // namespace Tamsel::Stowen
