// The arguments of an entry group: expected names and types, the values handed in, text forms.
#pragma once

#include <any>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Tamsel::Stowen {

// The text form of a value, as group keys and validation messages show it: strings as they
// are, booleans as "True"/"False", numbers in decimal (floating point in the shortest form that
// reads back exactly), enumerations as their number. Other types show their type name.
std::string ValueTypeName(const std::type_info& type);

template <class V>
std::string ToText(const V& value) {
  using T = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else {
    return ValueTypeName(typeid(T));
  }
}

// One value handed to a group: the value itself (for validation) and its text form (for the
// key). A string literal is taken as a std::string.
class ArgumentValue {
 public:
  template <class V>
  requires(!std::same_as<std::remove_cvref_t<V>, ArgumentValue> && !std::is_array_v<V> &&
           std::is_copy_constructible_v<std::remove_cvref_t<V>>)
      ArgumentValue(const V& value)  // NOLINT: implicit, so that values can be listed as they are
      : _value(value), _text(ToText(value)) {}
  ArgumentValue(const char* value)  // NOLINT: implicit
      : _value(std::string(value ? value : "")), _text(value ? value : "") {}

  const std::type_info& Type() const { return _value.type(); }
  const std::any& Value() const { return _value; }
  const std::string& Text() const { return _text; }

 private:
  std::any _value;
  std::string _text;
};

// An expected argument of a group: a name and the exact type of its value.
class Argument {
 public:
  Argument(std::string name, const std::type_info& type) : _name(std::move(name)), _type(&type) {}
  virtual ~Argument() = default;

  template <class V>
  static std::shared_ptr<const Argument> Of(std::string name) {
    return std::make_shared<const Argument>(std::move(name), typeid(V));
  }

  const std::string& Name() const { return _name; }
  const std::type_info& Type() const { return *_type; }

  // None when the value is exactly of the expected type, else
  // "Expected type <expected>, got <actual>".
  virtual std::optional<std::string> ValidateValue(const ArgumentValue& val) const;

 private:
  std::string _name;
  const std::type_info* _type;
};

}  // namespace Tamsel::Stowen
