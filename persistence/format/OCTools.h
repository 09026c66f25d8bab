// Scrambling of save data: the version-3 LCG stream and the version-1 XOR pad.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Tamsel::Stowen {

class OCTools {
 public:
  // Fixed for every file this module has written; other values make scrambled files unreadable.
  static constexpr std::int32_t Multiplier = 1103515245;
  static constexpr std::int32_t Increment = 12345;
  static constexpr std::int32_t Modulus = 1 << 30;
  static constexpr std::int32_t DefaultSeed = 0x2F6B3A1D;
  // The key of version-1 encrypted blocks; its UTF-16LE bytes form the 14-byte pad.
  static constexpr std::string_view BasicKey = "Quillon";

  // XORs data[startAtOffset..] in little-endian 32-bit groups (the last one possibly partial)
  // with the LCG states that follow `seed`. Applying it twice restores the data.
  static void LCG(std::span<std::uint8_t> data, std::size_t startAtOffset, std::int32_t seed);

  // XORs byte i with byte (i mod pad length) of the key's UTF-16LE bytes (ASCII keys only).
  static void Basic(std::span<std::uint8_t> data, std::string_view key = BasicKey);

  // The LCG step: (x * Multiplier + Increment) with 32-bit wrap-around, remainder by Modulus
  // truncated toward zero.
  static constexpr std::int32_t NextState(std::int32_t x) {
    auto product = static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(Multiplier) +
                   static_cast<std::uint32_t>(Increment);
    return static_cast<std::int32_t>(product) % Modulus;
  }
};

}  // namespace Tamsel::Stowen
