// The process-wide registry of serializers: lookup by type and by identifier, classification.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "persistence/types/STWType.h"
#include "persistence/types/STWTypeData.h"

namespace Tamsel::Stowen {

class STWAnyDictionary;
class STWValue;

// Compile-time classification. Arrays are std::array (read back with their exact length) and
// std::span (written only); collections are std::vector, std::deque and std::list; dictionaries
// are std::map and std::unordered_map. Other class templates of the standard library are
// generic types the format does not handle. Everything else is a single value.
template <class T>
struct STWTypeTraits {
  static constexpr STWTypeCategory Category = STWTypeCategory::Object;
  static constexpr bool UnhandledGeneric = false;
};

template <class T, std::size_t N>
struct STWTypeTraits<std::array<T, N>> {
  static constexpr STWTypeCategory Category = STWTypeCategory::Array;
  static constexpr bool UnhandledGeneric = false;
  static constexpr std::size_t Size = N;
  using Element = T;
};

template <class T, std::size_t E>
struct STWTypeTraits<std::span<T, E>> {
  static constexpr STWTypeCategory Category = STWTypeCategory::Array;
  static constexpr bool UnhandledGeneric = false;
  using Element = std::remove_cv_t<T>;
};

template <class T>
struct STWSequenceTraits {
  static constexpr STWTypeCategory Category = STWTypeCategory::Collection;
  static constexpr bool UnhandledGeneric = false;
  using Element = typename T::value_type;
};
template <class T, class A>
struct STWTypeTraits<std::vector<T, A>> : STWSequenceTraits<std::vector<T, A>> {};
template <class T, class A>
struct STWTypeTraits<std::deque<T, A>> : STWSequenceTraits<std::deque<T, A>> {};
template <class T, class A>
struct STWTypeTraits<std::list<T, A>> : STWSequenceTraits<std::list<T, A>> {};

template <class T>
struct STWMapTraits {
  static constexpr STWTypeCategory Category = STWTypeCategory::Dictionary;
  static constexpr bool UnhandledGeneric = false;
  using Key = typename T::key_type;
  using Value = typename T::mapped_type;
};
template <class K, class V, class C, class A>
struct STWTypeTraits<std::map<K, V, C, A>> : STWMapTraits<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct STWTypeTraits<std::unordered_map<K, V, H, E, A>>
    : STWMapTraits<std::unordered_map<K, V, H, E, A>> {};

template <class T>
struct STWUnhandledGenericTraits {
  static constexpr STWTypeCategory Category = STWTypeCategory::Object;
  static constexpr bool UnhandledGeneric = true;
};
template <class A, class B>
struct STWTypeTraits<std::pair<A, B>> : STWUnhandledGenericTraits<std::pair<A, B>> {};
template <class... A>
struct STWTypeTraits<std::tuple<A...>> : STWUnhandledGenericTraits<std::tuple<A...>> {};
template <class A>
struct STWTypeTraits<std::optional<A>> : STWUnhandledGenericTraits<std::optional<A>> {};
template <class K, class C, class A>
struct STWTypeTraits<std::set<K, C, A>> : STWUnhandledGenericTraits<std::set<K, C, A>> {};
template <class K, class H, class E, class A>
struct STWTypeTraits<std::unordered_set<K, H, E, A>>
    : STWUnhandledGenericTraits<std::unordered_set<K, H, E, A>> {};

class STWTypeManager {
 public:
  // Registers the application's serializers; runs once, before the first lookup succeeds.
  class ILoader {
   public:
    virtual ~ILoader() = default;
    virtual void LoadUserTypes() = 0;
  };

  // Installs the application's loader (not owned). Without one, the game's loader
  // (STWUserTypesLoader, which calls STWUserTypes::RegisterTypes) is used.
  static void SetLoader(ILoader* loader);

  // The serializer registered for the type, or none. Enumerations are the caller's business:
  // see GetSTWTypeFor<T>.
  static const STWType* GetSTWType(const std::type_info& type);
  // The serializer whose identifier is `hash`, or none; the first in registration order.
  static const STWType* GetSTWType(std::int32_t hash);
  // The serializer for T; for an enumeration without its own, the built-in STWType_Enum.
  template <class T>
  static const STWType* GetSTWTypeFor() {
    const STWType* type = GetSTWType(typeid(T));
    if constexpr (std::is_enum_v<T>) {
      static_assert(sizeof(T) == 4, "enumerations are stored as 32-bit integers");
      if (!type) type = EnumType();
    }
    return type;
  }

  // Registers (or replaces, keeping its place in the scan order) a serializer under its Type().
  static void AddType(std::unique_ptr<STWType> serializer);
  // Puts the 28 built-in serializers, in table order, into `map` (keyed by Type()).
  static void AddBuiltinTypesToDictionary(
      std::vector<std::pair<std::type_index, const STWType*>>& map);

  // The classification of T (cached); raises STWTypeNotSupportedException when a needed
  // serializer is missing.
  template <class T>
  static STWTypeData GetTypeData();
  // The classification of a type classified before, or of a type with a serializer.
  static STWTypeData GetTypeData(const std::type_info& type);
  // The classification of a dictionary read through type information.
  static STWTypeData GetTypeData(const STWAnyDictionary& dictionary);

  // The built-in enumeration serializer.
  static const STWType* EnumType();

  // Registry state, for tests and tools: registered serializers in scan order.
  static std::vector<const STWType*> RegisteredTypes();
  // Forgets every registration and classification; the next lookup initializes again.
  static void ResetForTesting();

 private:
  static void EnsureInitialized();
  static const STWTypeData* FindCachedTypeData(const std::type_info& type);
  static void CacheTypeData(const std::type_info& type, const STWTypeData& data);
  [[noreturn]] static void ThrowUnhandledGeneric(const std::type_info& type);
  [[noreturn]] static void ThrowDictKey(const std::type_info& type);
  [[noreturn]] static void ThrowDictValue(const std::type_info& type);

  static const STWType* Require(const STWType* type, const std::type_info& forType) {
    if (!type) throw STWTypeNotSupportedException(forType);
    return type;
  }
};

template <class T>
STWTypeData STWTypeManager::GetTypeData() {
  if (const STWTypeData* cached = FindCachedTypeData(typeid(T))) return *cached;
  using Traits = STWTypeTraits<T>;
  STWTypeData data;
  data.Category = Traits::Category;
  if constexpr (Traits::UnhandledGeneric) {
    ThrowUnhandledGeneric(typeid(T));
  } else if constexpr (Traits::Category == STWTypeCategory::Dictionary) {
    using K = typename Traits::Key;
    using V = typename Traits::Value;
    data.KeyType = GetSTWTypeFor<K>();
    if (!data.KeyType) ThrowDictKey(typeid(K));
    data.ValueType = GetSTWTypeFor<V>();
    if (!data.ValueType) ThrowDictValue(typeid(V));
  } else if constexpr (Traits::Category == STWTypeCategory::Object) {
    data.ValueType = Require(GetSTWTypeFor<T>(), typeid(T));
  } else {
    using E = typename Traits::Element;
    data.ValueType = Require(GetSTWTypeFor<E>(), typeid(E));
  }
  CacheTypeData(typeid(T), data);
  return data;
}

}  // namespace Tamsel::Stowen
