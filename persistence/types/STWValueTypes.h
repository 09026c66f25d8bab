// The value kinds the built-in serializers store: colours, vectors, boxes, matrices, dates...
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tamsel::Stowen {

struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

// A pair of 32-bit integers (a grid cell x, y).
struct Vector2Int {
  std::int32_t x = 0, y = 0;
  bool operator==(const Vector2Int&) const = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
};

// RGBA with float channels.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
};

// RGBA with byte channels.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

// A rectangle: its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// An axis-aligned box: centre and half-extents.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 size() const { return {extents.x * 2, extents.y * 2, extents.z * 2}; }
  bool operator==(const Bounds&) const = default;
};

// A 4 x 4 float matrix; m[column][row].
struct Matrix4x4 {
  std::array<std::array<float, 4>, 4> m{};
  float& at(int row, int column) { return m[column][row]; }
  float at(int row, int column) const { return m[column][row]; }
  bool operator==(const Matrix4x4&) const = default;
};

struct GradientColorKey {
  Color color;
  float time = 0;
  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 0;
  float time = 0;
  bool operator==(const GradientAlphaKey&) const = default;
};

struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  bool operator==(const Gradient&) const = default;
};

// A 128-bit decimal: a 96-bit coefficient (lo, mid, hi) and flags (scale in bits 16 to 23, sign
// in bit 31, every other bit 0).
struct Decimal {
  std::uint32_t lo = 0, mid = 0, hi = 0, flags = 0;
  static constexpr std::uint32_t MaxScale = 28;

  int Scale() const { return static_cast<int>((flags >> 16) & 0xFF); }
  bool IsNegative() const { return (flags & 0x80000000u) != 0; }
  // Whether the flags are those of a decimal (reserved bits clear, scale at most 28).
  bool IsValid() const {
    return (flags & 0x7F00FFFFu) == 0 && Scale() <= static_cast<int>(MaxScale);
  }
  // Decimal notation, e.g. "-12.50".
  std::string ToString() const;
  bool operator==(const Decimal&) const = default;
};

// A date and time as 100-nanosecond ticks since 0001-01-01 00:00:00.
struct DateTime {
  enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };
  static constexpr std::int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t UnixEpochTicks = 621355968000000000;  // 1970-01-01

  std::int64_t ticks = 0;
  Kind kind = Kind::Unspecified;

  static DateTime FromUnixSeconds(std::int64_t seconds, Kind kind = Kind::Utc) {
    return {UnixEpochTicks + seconds * TicksPerSecond, kind};
  }
  // "YYYY-MM-DDTHH:MM:SS.fffffff".
  std::string ToIsoString() const;
  bool operator==(const DateTime&) const = default;
};

}  // namespace Tamsel::Stowen
