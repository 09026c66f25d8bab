// The typed serializer base: derive from STWTypeOf<T> and implement Write and Read over T.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "persistence/format/STWValue.h"
#include "persistence/types/STWType.h"

namespace Tamsel::Stowen {

// Failures of the base Read operations, naming the serializer's type.
[[noreturn]] void STWThrowReadNotSupported(const STWType& type);
[[noreturn]] void STWThrowFillNotSupported(const STWType& type);

template <class T>
class STWTypeOf : public STWType {
 public:
  using ValueType = T;

  // Appends the payload of `data`.
  virtual void Write(const T& data, STWWriter& writer) const = 0;
  // Reads a new value. The base version fails: the type only supports filling.
  virtual T Read(STWReader& reader) const {
    (void)reader;
    STWThrowReadNotSupported(*this);
  }
  // Reads into an existing object. The base version fails: the type cannot be filled.
  virtual void Read(STWReader& reader, T& target) const {
    (void)reader;
    (void)target;
    STWThrowFillNotSupported(*this);
  }

  void WriteRaw(const void* value, STWWriter& writer) const final {
    Write(*static_cast<const T*>(value), writer);
  }
  void ReadRaw(STWReader& reader, void* out) const final { *static_cast<T*>(out) = Read(reader); }
  void FillRaw(STWReader& reader, void* target) const final {
    Read(reader, *static_cast<T*>(target));
  }
  STWValue ReadBoxed(STWReader& reader) const final { return STWValue(Read(reader)); }
  STWValue ReadBoxedList(STWReader& reader, std::int32_t count) const final {
    std::vector<T> list;
    list.reserve(STWReserveCount(count));
    for (std::int32_t i = 0; i < count; ++i) list.push_back(Read(reader));
    return STWValue(std::move(list));
  }

 protected:
  // The identifier is the hash of `qualifiedName`.
  explicit STWTypeOf(std::string qualifiedName)
      : STWType(typeid(T), typeid(T), std::move(qualifiedName)) {}
  // A fixed identifier.
  STWTypeOf(std::string qualifiedName, std::int32_t hash)
      : STWType(typeid(T), typeid(T), std::move(qualifiedName), hash) {}
  // Filed under another type than T (the enumeration serializer).
  STWTypeOf(const std::type_info& registryType, std::string qualifiedName, std::int32_t hash)
      : STWType(registryType, typeid(T), std::move(qualifiedName), hash) {}
};

}  // namespace Tamsel::Stowen
