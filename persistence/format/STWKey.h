// The one-byte markers of the save format.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tamsel::Stowen {

enum class STWKey : std::uint8_t {
  Collection = 81,   // 'Q': list or array
  Dictionary = 82,   // 'R': dictionary
  Object = 101,      // 'e': single value
  Obfuscate = 121,   // 'y': legacy header byte, skipped
  Terminator = 123,  // '{': legacy header byte, skipped
  Null = 124,        // '|': no collection; first state of the legacy header parser
  Tag = 126,         // '~': legacy tagged record, or a skipped tag inside a legacy header
};

// The marker's name ("Collection"), or nothing for a byte that is no marker.
std::optional<std::string_view> STWKeyName(std::uint8_t value);

}  // namespace Tamsel::Stowen
