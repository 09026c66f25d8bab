// Big-endian byte reading with end-of-data checks.
#include "puzzle/ByteReader.h"

#include <string>

namespace Tamsel::WordSearch {

// Reads big-endian values from a byte span, with each read checking the remaining length before it
// moves the position, so a failed read leaves the position unchanged.
EndOfDataException::EndOfDataException(std::size_t offset, std::size_t needed)
    : std::runtime_error("Unexpected end of data: " + std::to_string(needed) +
                         " byte(s) needed at offset " + std::to_string(offset)) {}

void ByteReader::Fail(std::size_t count) const {
  throw EndOfDataException(_pos, count);
}

std::int32_t ByteReader::ReadInt32() {
  Need(4);
  // Widening to unsigned first keeps a top byte of 0x80 or more from overflowing a signed shift;
  // bytes 00 00 01 02 give 258.
  const std::uint32_t v = (std::uint32_t{_data[_pos]} << 24) |
                          (std::uint32_t{_data[_pos + 1]} << 16) |
                          (std::uint32_t{_data[_pos + 2]} << 8) | std::uint32_t{_data[_pos + 3]};
  _pos += 4;
  return static_cast<std::int32_t>(v);
}

void ByteReader::Skip(std::size_t count) {
  Need(count);
  _pos += count;
}

}  // namespace Tamsel::WordSearch
