// A value of any serializable type (the format's "object"), and dictionaries read by identifier.
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "persistence/format/STWExceptions.h"
#include "persistence/types/STWType.h"
#include "persistence/types/STWTypeManager.h"

namespace Tamsel::Stowen {

class STWValue;

namespace detail {

// What a boxed value can do without its static type.
struct STWValueOps {
  const std::type_info& (*type)();
  STWTypeData (*typeData)(const std::any&);
  // Elements or entries; 1 for a single value.
  std::size_t (*count)(const std::any&);
  // The payload without the count, through the serializers of `data`.
  void (*writeElements)(const std::any&, const STWTypeData& data, STWWriter&);
  bool (*equals)(const std::any&, const std::any&);
  // The stored value itself.
  const void* (*address)(const std::any&);
  // The number of an enumeration value; none for other types.
  std::optional<std::int32_t> (*enumNumber)(const std::any&);
  // The elements (or a dictionary's keys and values) as boxed values.
  void (*box)(const std::any&, std::vector<STWValue>* keys, std::vector<STWValue>& values);
};

template <class T>
const STWValueOps& OpsOf();

}  // namespace detail

class STWValue {
 public:
  // No value.
  STWValue() = default;

  // Text given as a character pointer or literal is stored as a std::string.
  template <class T>
  requires(!std::same_as<std::decay_t<T>, STWValue> && !std::same_as<std::decay_t<T>, std::any>)
      STWValue(T&& value)  // NOLINT: implicit, so that a value can be stored as is
  {
    using Stored = std::decay_t<T>;
    if constexpr (std::is_same_v<Stored, const char*> || std::is_same_v<Stored, char*>) {
      if constexpr (!std::is_array_v<std::remove_reference_t<T>>) {
        if (!value) throw STWException("A null string cannot be stored");
      }
      _value = std::string(value);
      _ops = &detail::OpsOf<std::string>();
    } else {
      _value = Stored(std::forward<T>(value));
      _ops = &detail::OpsOf<Stored>();
    }
  }

  bool HasValue() const { return _ops != nullptr; }
  // The stored value's type (void's when there is none).
  const std::type_info& Type() const { return _ops ? _ops->type() : typeid(void); }
  // The category and serializers the value is written with; raises
  // STWTypeNotSupportedException when the type has no serializer.
  STWTypeData TypeData() const;
  std::size_t Count() const { return _ops ? _ops->count(_value) : 0; }

  // The value when it is exactly a T.
  template <class T>
  const T* TryGet() const {
    return std::any_cast<T>(&_value);
  }

  // The value as a T: the same type, or an enumeration stored as its number (or the number of
  // another enumeration), or a dictionary read by identifier with matching key and value types.
  // Anything else raises STWTypeMismatchException.
  template <class T>
  T Get() const;

  // The elements of a list or array (for a dictionary: its values, with `keys` filled).
  std::vector<STWValue> Elements(std::vector<STWValue>* keys = nullptr) const;

  // Writes the payload without type information or count (used by STWWriter).
  void WriteElements(const STWTypeData& data, STWWriter& writer) const;

  // Same type and equal contents (floats compare as floats: NaN is never equal).
  bool operator==(const STWValue& other) const;

  const std::any& Any() const { return _value; }
  // The stored value itself (of Type()), or none.
  const void* Address() const { return _ops ? _ops->address(_value) : nullptr; }
  // The number of a stored enumeration value, or none.
  std::optional<std::int32_t> EnumNumber() const {
    return _ops ? _ops->enumNumber(_value) : std::nullopt;
  }

 private:
  std::any _value;
  const detail::STWValueOps* _ops = nullptr;
};

// A dictionary read through type information: its key and value serializers and the entries
// in file order. Get<std::map<K, V>>() on a boxed one gives the typed map.
class STWAnyDictionary {
 public:
  STWAnyDictionary(const STWType* keyType, const STWType* valueType)
      : _keyType(keyType), _valueType(valueType) {}

  const STWType* KeyType() const { return _keyType; }
  const STWType* ValueType() const { return _valueType; }
  const std::vector<std::pair<STWValue, STWValue>>& Entries() const { return _entries; }
  void Add(STWValue key, STWValue value) {
    _entries.emplace_back(std::move(key), std::move(value));
  }
  void Reserve(std::size_t n) { _entries.reserve(n); }
  bool operator==(const STWAnyDictionary& other) const {
    return _keyType->Hash() == other._keyType->Hash() &&
           _valueType->Hash() == other._valueType->Hash() && _entries == other._entries;
  }

 private:
  const STWType* _keyType;
  const STWType* _valueType;
  std::vector<std::pair<STWValue, STWValue>> _entries;
};

// ---------------------------------------------------------------------------------------------

namespace detail {

// Whether values of T compare with ==; containers by their elements (the standard containers
// declare == for any element type).
template <class T>
constexpr bool IsComparable() {
  using Traits = STWTypeTraits<T>;
  if constexpr (std::is_same_v<T, STWAnyDictionary>) {
    return true;
  } else if constexpr (Traits::UnhandledGeneric || Traits::Category == STWTypeCategory::Object) {
    return std::equality_comparable<T>;
  } else if constexpr (Traits::Category == STWTypeCategory::Dictionary) {
    return IsComparable<typename Traits::Key>() && IsComparable<typename Traits::Value>();
  } else {
    return IsComparable<typename Traits::Element>();
  }
}

template <class T>
std::size_t CountOf(const T& value) {
  using Traits = STWTypeTraits<T>;
  if constexpr (std::is_same_v<T, STWAnyDictionary>) {
    return value.Entries().size();
  } else if constexpr (Traits::Category == STWTypeCategory::Object) {
    return 1;
  } else {
    return std::size(value);
  }
}

template <class T>
void WriteElementsOf(const T& value, const STWTypeData& data, STWWriter& writer) {
  using Traits = STWTypeTraits<T>;
  auto emit = [&writer](const STWType* serializer) {
    return [serializer, &writer](const void* p) { serializer->WriteRaw(p, writer); };
  };
  if constexpr (std::is_same_v<T, STWAnyDictionary>) {
    for (const auto& [k, v] : value.Entries()) {
      data.KeyType->WriteBoxed(k, writer);
      data.ValueType->WriteBoxed(v, writer);
    }
  } else if constexpr (Traits::UnhandledGeneric) {
    throw STWTypeNotSupportedException(typeid(T));
  } else if constexpr (Traits::Category == STWTypeCategory::Object) {
    STWPassValue(*data.ValueType, value, emit(data.ValueType));
  } else if constexpr (Traits::Category == STWTypeCategory::Dictionary) {
    using K = typename Traits::Key;
    using V = typename Traits::Value;
    for (const auto& [k, v] : value) {
      STWPassValue<K>(*data.KeyType, k, emit(data.KeyType));
      STWPassValue<V>(*data.ValueType, v, emit(data.ValueType));
    }
  } else {
    using E = typename Traits::Element;
    for (const auto& element : value) {
      const E& e = element;  // also turns std::vector<bool>'s proxies into values
      STWPassValue<E>(*data.ValueType, e, emit(data.ValueType));
    }
  }
}

template <class T>
void BoxOf(const T& value, std::vector<STWValue>* keys, std::vector<STWValue>& values) {
  using Traits = STWTypeTraits<T>;
  if constexpr (std::is_same_v<T, STWAnyDictionary>) {
    for (const auto& [k, v] : value.Entries()) {
      if (keys) keys->push_back(k);
      values.push_back(v);
    }
  } else if constexpr (Traits::Category == STWTypeCategory::Object || Traits::UnhandledGeneric) {
    values.emplace_back(value);
  } else if constexpr (Traits::Category == STWTypeCategory::Dictionary) {
    for (const auto& [k, v] : value) {
      if (keys) keys->emplace_back(k);
      values.emplace_back(v);
    }
  } else {
    using E = typename Traits::Element;
    for (const auto& element : value) values.emplace_back(static_cast<E>(element));
  }
}

template <class T>
const STWValueOps& OpsOf() {
  static const STWValueOps ops{
      []() -> const std::type_info& { return typeid(T); },
      [](const std::any& a) -> STWTypeData {
        if constexpr (std::is_same_v<T, STWAnyDictionary>) {
          return STWTypeManager::GetTypeData(*std::any_cast<T>(&a));
        } else {
          return STWTypeManager::GetTypeData<T>();
        }
      },
      [](const std::any& a) { return CountOf(*std::any_cast<T>(&a)); },
      [](const std::any& a, const STWTypeData& data, STWWriter& writer) {
        WriteElementsOf(*std::any_cast<T>(&a), data, writer);
      },
      [](const std::any& a, const std::any& b) {
        if constexpr (IsComparable<T>()) {
          return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
        } else {
          return false;
        }
      },
      [](const std::any& a) -> const void* { return std::any_cast<T>(&a); },
      [](const std::any& a) -> std::optional<std::int32_t> {
        if constexpr (std::is_enum_v<T> && sizeof(T) == 4) {
          return static_cast<std::int32_t>(*std::any_cast<T>(&a));
        } else {
          (void)a;
          return std::nullopt;
        }
      },
      [](const std::any& a, std::vector<STWValue>* keys, std::vector<STWValue>& values) {
        BoxOf(*std::any_cast<T>(&a), keys, values);
      },
  };
  return ops;
}

// Builds a typed map from a dictionary read by identifier; none when the types differ.
template <class T>
std::optional<T> MapFromAnyDictionary(const STWAnyDictionary& dictionary) {
  using Traits = STWTypeTraits<T>;
  using K = typename Traits::Key;
  using V = typename Traits::Value;
  const STWType* keyType = STWTypeManager::GetSTWTypeFor<K>();
  const STWType* valueType = STWTypeManager::GetSTWTypeFor<V>();
  if (!keyType || !valueType || dictionary.KeyType()->Hash() != keyType->Hash() ||
      dictionary.ValueType()->Hash() != valueType->Hash()) {
    return std::nullopt;
  }
  T map;
  for (const auto& [k, v] : dictionary.Entries()) {
    if (!map.emplace(k.template Get<K>(), v.template Get<V>()).second) {
      throw STWInvalidDataException("Duplicate key in dictionary");
    }
  }
  return map;
}

}  // namespace detail

template <class T>
T STWValue::Get() const {
  if (const T* exact = TryGet<T>()) return *exact;
  if constexpr (std::is_enum_v<T> || std::is_same_v<T, std::int32_t>) {
    // Enumerations read back as numbers; a number and an enumeration stand for each other.
    if (const auto* number = TryGet<std::int32_t>()) return static_cast<T>(*number);
    if (_ops) {
      if (auto n = _ops->enumNumber(_value)) return static_cast<T>(*n);
    }
  }
  if constexpr (STWTypeTraits<T>::Category == STWTypeCategory::Dictionary) {
    if (const auto* any = TryGet<STWAnyDictionary>()) {
      if (auto map = detail::MapFromAnyDictionary<T>(*any)) return std::move(*map);
    }
  }
  throw STWTypeMismatchException(Type(), typeid(T));
}

}  // namespace Tamsel::Stowen
