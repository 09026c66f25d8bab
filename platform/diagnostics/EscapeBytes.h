// Outside bytes made safe for one log line or error message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tamsel {

// Printable ASCII stays, a backslash is doubled, every other byte becomes \xHH; at most
// `maxBytes` bytes are shown, then "...".
std::string EscapeBytes(std::string_view bytes, std::size_t maxBytes = std::string_view::npos);

}  // namespace Tamsel
