// AnalyticsEvent: text forms of parameter values and the parameter lookup.
#include "services/analytics/AnalyticsEvent.h"

#include <charconv>

namespace Tamsel {

namespace {
// Gives parameter values a text form and finds parameters by name. ShortestText uses std::to_chars
// without a precision, so a float 0.1 becomes "0.1" and not the longer digits of its double value.
template <class T>
std::string ShortestText(T value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

std::string AnalyticsValue::ToText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else
          return ShortestText(v);
      },
      _value);
}

std::string_view AnalyticsValue::TypeName() const {
  // The order must match the alternatives of Variant, since index() picks the name: an int64 has
  // index 2 and yields "int64".
  static constexpr std::string_view Names[] = {"string", "int32",  "int64",
                                               "float",  "double", "bool"};
  return Names[_value.index()];
}

// The result points into this event and must not outlive it.
const AnalyticsParameter* AnalyticsEvent::FindParameter(std::string_view name) const {
  for (const AnalyticsParameter& p : _parameters)
    if (p.Name() == name) return &p;
  return nullptr;
}

}  // namespace Tamsel
