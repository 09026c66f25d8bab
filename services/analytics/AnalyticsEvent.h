// AnalyticsEvent: a named event with an ordered list of typed parameters.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tamsel {

// A parameter value: a text, a 32-bit or 64-bit integer, a single or double float, or a boolean.
// Other types do not convert (unsigned and narrow integers are compile errors), so no event can
// carry a value an analytics network has no call for.
class AnalyticsValue {
 public:
  using Variant = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;

  AnalyticsValue(std::string value) : _value(std::move(value)) {}
  AnalyticsValue(std::string_view value) : _value(std::string(value)) {}
  AnalyticsValue(const char* value) : _value(std::string(value ? value : "")) {}
  template <std::signed_integral I>
  requires(sizeof(I) == 4 || sizeof(I) == 8) AnalyticsValue(I value) {
    if constexpr (sizeof(I) == 4)
      _value = static_cast<std::int32_t>(value);
    else
      _value = static_cast<std::int64_t>(value);
  }
  AnalyticsValue(float value) : _value(value) {}
  AnalyticsValue(double value) : _value(value) {}
  AnalyticsValue(bool value) : _value(value) {}
  template <class T>
  AnalyticsValue(T) = delete;

  const Variant& Get() const { return _value; }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(_value);
  }
  // The value as text: the text itself, integers in decimal, floats in their shortest exact
  // form, booleans as "true" or "false".
  std::string ToText() const;
  // "string", "int32", "int64", "float", "double" or "bool".
  std::string_view TypeName() const;

  bool operator==(const AnalyticsValue&) const = default;

 private:
  Variant _value;
};

class AnalyticsParameter {
 public:
  AnalyticsParameter(std::string name, AnalyticsValue value)
      : _name(std::move(name)), _value(std::move(value)) {}

  const std::string& Name() const { return _name; }
  const AnalyticsValue& Value() const { return _value; }

  bool operator==(const AnalyticsParameter&) const = default;

 private:
  std::string _name;
  AnalyticsValue _value;
};

// Read-only once made.
class AnalyticsEvent {
 public:
  explicit AnalyticsEvent(std::string name, std::vector<AnalyticsParameter> parameters = {})
      : _name(std::move(name)), _parameters(std::move(parameters)) {}

  const std::string& Name() const { return _name; }
  const std::vector<AnalyticsParameter>& Parameters() const { return _parameters; }

  // The first parameter called `name`, or null.
  const AnalyticsParameter* FindParameter(std::string_view name) const;

  bool operator==(const AnalyticsEvent&) const = default;

 private:
  std::string _name;
  std::vector<AnalyticsParameter> _parameters;
};

}  // namespace Tamsel
