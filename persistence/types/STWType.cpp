// The serializer base: identifiers and the checked boxed write.
#include "persistence/types/STWType.h"

#include "persistence/format/STWValue.h"
#include "persistence/types/STWTypeOf.h"

namespace Tamsel::Stowen {
namespace {

// UTF-16 code units of UTF-8 text; malformed bytes become U+FFFD.
std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough room without regrowth: sequences of one to three bytes give one unit, and four bytes
  // give two.
  out.reserve(s.size());
  std::size_t i = 0;
  // Tests the bound before the byte, so a sequence cut off at the end of the text fails here and
  // its lead byte alone becomes U+FFFD.
  auto cont = [&](std::size_t at) {
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
  };
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b0 < 0x80) {
      cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(i + 1)) {
      // Leads C0 and C1 could only encode values below 0x80, so the test leaves them out. Example:
      // C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(i + 1) && cont(i + 2)) {
      cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      len = 3;
      // Overlong forms and surrogates are replaced while len stays 3: ED A0 80 decodes to 0xD800
      // and yields one U+FFFD, not three.
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      cp = ((b0 & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      // Example: U+1F600 leaves 0xF600; its upper bits 0x3D give D83D and its low ten bits 0x200
      // give DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

}  // namespace

// Hashes the member _name because the parameter has been moved from by then; this relies on _name
// being declared before _hash.
STWType::STWType(const std::type_info& type, const std::type_info& valueType, std::string name)
    : _type(&type), _valueType(&valueType), _name(std::move(name)), _hash(GetHash(_name)) {}

STWType::STWType(const std::type_info& type, const std::type_info& valueType, std::string name,
                 std::int32_t hash)
    : _type(&type), _valueType(&valueType), _name(std::move(name)), _hash(hash) {}

// Stored values carry this result, so changing a shift or the order of steps makes them
// unrecognizable. The arithmetic is unsigned so that overflow wraps.
std::int32_t STWType::GetHash(std::u16string_view u) {
  const auto n = static_cast<std::uint32_t>(u.size());
  if (n == 0) return 0;
  std::uint32_t h = n;
  for (std::uint32_t k = 0; k < n / 2; ++k) {
    const std::uint32_t t = h + u[2 * k];
    h = t ^ (static_cast<std::uint32_t>(u[2 * k + 1]) << 11) ^ (t << 16);
    h += h >> 11;
  }
  // The pair loop leaves the last unit of an odd length. For "A", h starts at 1, t is 66, h
  // becomes 66 ^ 135168 = 135234, then 135235.
  if (n % 2 == 1) {
    const std::uint32_t t = h + u[n - 1];
    h = t ^ (t << 11);
    h += h >> 17;
  }
  h ^= h << 3;
  h += h >> 5;
  h ^= h << 4;
  h += h >> 17;
  h ^= h << 25;
  h += h >> 6;
  return static_cast<std::int32_t>(h);
}

std::int32_t STWType::GetHash(std::string_view utf8Name) {
  return GetHash(ToUtf16(utf8Name));
}

// The exact type match guards the untyped WriteRaw, which casts the address without checking it.
void STWType::WriteBoxed(const STWValue& value, STWWriter& writer) const {
  if (value.HasValue() && value.Type() == ValueTypeInfo()) {
    WriteRaw(value.Address(), writer);
    return;
  }
  // An enumeration boxed under its own type doesn't match int32, so its number is written instead.
  if (ValueTypeInfo() == typeid(std::int32_t)) {
    if (auto number = value.EnumNumber()) {
      WriteRaw(&*number, writer);
      return;
    }
  }
  throw STWTypeMismatchException(value.Type(), ValueTypeInfo());
}

void STWThrowReadNotSupported(const STWType& type) {
  throw STWException("This Load method is not supported on Types of " + type.Name() +
                     ". Try a self-assigning Load method instead");
}

void STWThrowFillNotSupported(const STWType& type) {
  throw STWException(
      "Self-Assigning Load is not supported on Types of " + type.Name() +
      ".\nType must not be a value type, and must have a parameterless constructor.");
}

}  // namespace Tamsel::Stowen
