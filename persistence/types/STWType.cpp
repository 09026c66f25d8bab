// The serializer base: identifiers and the checked boxed write.
#include "persistence/types/STWType.h"

#include "persistence/format/STWValue.h"
#include "persistence/types/STWTypeOf.h"
#include "platform/base/Utf8.h"

namespace Tamsel::Stowen {

// The hash is taken from _name, not from the moved-from parameter. This relies on _name being
// declared before _hash in the class, since members are initialized in declaration order.
STWType::STWType(const std::type_info& type, const std::type_info& valueType, std::string name)
    : _type(&type), _valueType(&valueType), _name(std::move(name)), _hash(GetHash(_name)) {}

// The given hash is stored as it is, so Hash() need not equal GetHash(Name()) here.
STWType::STWType(const std::type_info& type, const std::type_info& valueType, std::string name,
                 std::int32_t hash)
    : _type(&type), _valueType(&valueType), _name(std::move(name)), _hash(hash) {}

std::int32_t STWType::GetHash(std::u16string_view u) {
  const auto n = static_cast<std::uint32_t>(u.size());
  if (n == 0) return 0;
  // Unsigned arithmetic wraps modulo 2^32. For "A" the loop is skipped: h = 1, t = 1 + 65 = 66,
  // then h = 66 ^ 135168 = 135234, plus 135234 >> 17 = 1 gives 135235 before the final mixing. Any
  // change here alters the identifiers of names already stored.
  std::uint32_t h = n;
  for (std::uint32_t k = 0; k < n / 2; ++k) {
    const std::uint32_t t = h + u[2 * k];
    h = t ^ (static_cast<std::uint32_t>(u[2 * k + 1]) << 11) ^ (t << 16);
    h += h >> 11;
  }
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
  return GetHash(Utf8::ToUtf16(utf8Name));
}

void STWType::WriteBoxed(const STWValue& value, STWWriter& writer) const {
  if (value.HasValue() && value.Type() == ValueTypeInfo()) {
    WriteRaw(value.Address(), writer);
    return;
  }
  // An enumeration has its own C++ type and fails the exact match above, so its number is written
  // where the serializer takes 32-bit integers.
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
