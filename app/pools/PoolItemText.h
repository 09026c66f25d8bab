// The text form of pooled items and pools, for error messages.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/diagnostics/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// A component as "name (Type)", a scene object by its name, a number in decimal, text as it
// stands; anything else by its type name.
template <class T>
std::string PoolItemText(const T& item) {
  if constexpr (std::is_pointer_v<T>) {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (!item) return "null";
    if constexpr (std::is_base_of_v<Engine::Component, Pointee>) {
      return item->gameObject().name + " (" + SimpleTypeName(typeid(*item)) + ")";
    } else if constexpr (std::is_same_v<Pointee, Engine::GameObject>) {
      return item->name;
    } else if constexpr (std::is_polymorphic_v<Pointee>) {
      return FullTypeName(typeid(*item));
    } else {
      return FullTypeName(typeid(Pointee));
    }
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(item);
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(item);
  } else {
    return FullTypeName(typeid(T));
  }
}

}  // namespace Tamsel::Utils
