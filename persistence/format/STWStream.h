// An in-memory byte stream: the write buffer of a save and the read view of a load.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Tamsel::Stowen {

class STWMemoryStream {
 public:
  STWMemoryStream() = default;
  explicit STWMemoryStream(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

  std::size_t Length() const { return _bytes.size(); }
  std::size_t Position() const { return _position; }
  // Positions past the end are allowed; reads there find no bytes.
  void Seek(std::size_t position) { _position = position; }
  std::size_t Remaining() const {
    return _position < _bytes.size() ? _bytes.size() - _position : 0;
  }

  // Copies up to out.size() bytes; returns how many.
  std::size_t Read(std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), Remaining());
    std::copy_n(_bytes.begin() + static_cast<std::ptrdiff_t>(_position), n, out.begin());
    _position += n;
    return n;
  }
  // The next `n` bytes without copying, or an empty span when fewer remain (position unchanged).
  std::span<const std::uint8_t> Take(std::size_t n) {
    if (n > Remaining()) return {};
    std::span<const std::uint8_t> view(_bytes.data() + _position, n);
    _position += n;
    return view;
  }

  void Write(std::span<const std::uint8_t> bytes) {
    if (_position == _bytes.size()) {
      _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    } else {
      if (_position + bytes.size() > _bytes.size()) _bytes.resize(_position + bytes.size());
      std::copy(bytes.begin(), bytes.end(),
                _bytes.begin() + static_cast<std::ptrdiff_t>(_position));
    }
    _position += bytes.size();
  }
  void WriteByte(std::uint8_t b) {
    if (_position == _bytes.size()) {
      _bytes.push_back(b);
      ++_position;
    } else {
      Write({&b, 1});
    }
  }

  const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
  std::vector<std::uint8_t>& MutableBytes() { return _bytes; }

 private:
  std::vector<std::uint8_t> _bytes;
  std::size_t _position = 0;
};

}  // namespace Tamsel::Stowen
