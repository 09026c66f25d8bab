// The serializer base: one object per stored type, with its identifier and payload layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "persistence/format/STWExceptions.h"

namespace Tamsel::Stowen {

class STWReader;
class STWValue;
class STWWriter;

// Type-erased serializer. Typed serializers derive from STWTypeOf<T>
// (persistence/types/STWTypeOf.h) and implement Write and Read over T; the registry and the codecs
// use the erased operations.
class STWType {
 public:
  virtual ~STWType() = default;
  STWType(const STWType&) = delete;
  STWType& operator=(const STWType&) = delete;

  // The type the registry files this serializer under.
  const std::type_info& Type() const { return *_type; }
  // The C++ type of the values it writes and reads (differs from Type() only for enumerations).
  const std::type_info& ValueTypeInfo() const { return *_valueType; }
  // The identifier written into self-describing values.
  std::int32_t Hash() const { return _hash; }
  // The qualified name the identifier stands for, used in messages and by tools.
  const std::string& Name() const { return _name; }

  // The fewest payload bytes one value can take; bounds counts read from damaged data.
  virtual std::size_t MinPayloadSize() const { return 1; }

  // Appends the payload of the value at `value` (of ValueTypeInfo()).
  virtual void WriteRaw(const void* value, STWWriter& writer) const = 0;
  // Reads a payload into the value at `out` (of ValueTypeInfo()).
  virtual void ReadRaw(STWReader& reader, void* out) const = 0;
  // Reads a payload into the existing object at `target` (of ValueTypeInfo()).
  virtual void FillRaw(STWReader& reader, void* target) const = 0;
  // Reads one payload as a boxed value.
  virtual STWValue ReadBoxed(STWReader& reader) const = 0;
  // Reads `count` payloads as a boxed list of this type.
  virtual STWValue ReadBoxedList(STWReader& reader, std::int32_t count) const = 0;

  // Writes a boxed value, which must hold a value of this serializer's type.
  void WriteBoxed(const STWValue& value, STWWriter& writer) const;

  // The identifier of a qualified name, over its UTF-16 code units; 0 for the empty name.
  static std::int32_t GetHash(std::u16string_view name);
  // The same over a UTF-8 name (Utf8::ToUtf16: one U+FFFD for each maximal ill-formed part).
  static std::int32_t GetHash(std::string_view utf8Name);

 protected:
  // The identifier is computed from `name`.
  STWType(const std::type_info& type, const std::type_info& valueType, std::string name);
  // A fixed identifier (the built-in table).
  STWType(const std::type_info& type, const std::type_info& valueType, std::string name,
          std::int32_t hash);

 private:
  const std::type_info* _type;
  const std::type_info* _valueType;
  std::string _name;
  std::int32_t _hash;
};

// How many elements a reader reserves room for before reading them: counts are bounded by the
// bytes left, but a value in memory can be larger than its payload, so longer sequences grow as
// their elements are actually read.
inline std::size_t STWReserveCount(std::int32_t count) {
  return std::min<std::size_t>(static_cast<std::size_t>(count), 1024);
}

// Calls fn(pointer) with `value` as the serializer's value type: the value itself, or its
// 32-bit number for an enumeration stored by the enumeration serializer.
template <class T, class F>
void STWPassValue(const STWType& serializer, const T& value, F&& fn) {
  if (serializer.ValueTypeInfo() == typeid(T)) {
    fn(static_cast<const void*>(&value));
    return;
  }
  if constexpr (std::is_enum_v<T>) {
    if (serializer.ValueTypeInfo() == typeid(std::int32_t)) {
      const auto number = static_cast<std::int32_t>(value);
      fn(static_cast<const void*>(&number));
      return;
    }
  }
  throw STWTypeMismatchException(typeid(T), serializer.ValueTypeInfo());
}

// Reads a value of T through `serializer` (see STWPassValue).
template <class T>
T STWTakeValue(const STWType& serializer, STWReader& reader) {
  if constexpr (std::is_enum_v<T>) {
    if (serializer.ValueTypeInfo() == typeid(std::int32_t)) {
      std::int32_t number = 0;
      serializer.ReadRaw(reader, &number);
      return static_cast<T>(number);
    }
  }
  if (serializer.ValueTypeInfo() != typeid(T)) {
    throw STWTypeMismatchException(serializer.ValueTypeInfo(), typeid(T));
  }
  T value{};
  serializer.ReadRaw(reader, &value);
  return value;
}

}  // namespace Tamsel::Stowen
