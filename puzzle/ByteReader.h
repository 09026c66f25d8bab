// ByteReader: big-endian reads over a span of bytes, failing cleanly at the end of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace Tamsel::WordSearch {

// Raised when a read needs more bytes than the data holds.
class EndOfDataException : public std::runtime_error {
 public:
  explicit EndOfDataException(std::size_t offset, std::size_t needed);
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : _data(data) {}

  std::uint8_t ReadByte() {
    Need(1);
    return _data[_pos++];
  }
  // Big-endian.
  std::uint16_t ReadUInt16() {
    Need(2);
    const auto v = static_cast<std::uint16_t>((_data[_pos] << 8) | _data[_pos + 1]);
    _pos += 2;
    return v;
  }
  // Big-endian.
  std::int32_t ReadInt32();
  void Skip(std::size_t count);

  std::size_t Position() const { return _pos; }
  std::size_t Remaining() const { return _data.size() - _pos; }

 private:
  void Need(std::size_t count) const {
    if (count > Remaining()) [[unlikely]]
      Fail(count);
  }
  [[noreturn]] void Fail(std::size_t count) const;

  std::span<const std::uint8_t> _data;
  std::size_t _pos = 0;
};

}  // namespace Tamsel::WordSearch
