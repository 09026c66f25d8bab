// Argument validation and the readable type names of its messages.
#include "persistence/prefs/Argument.h"

#include <string>

#include "persistence/prefs/DataEntryGroup.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel::Stowen {

std::string ValueTypeName(const std::type_info& type) {
  // std::string is an alias of a class template, so its full name would be a long template name in
  // messages.
  if (type == typeid(std::string)) return "std::string";
  return FullTypeName(type);
}

std::optional<std::string> Argument::ValidateValue(const ArgumentValue& val) const {
  // The types must match exactly, with no conversion: an int is refused where a long is expected.
  if (val.Type() == Type()) return std::nullopt;
  return "Expected type " + ValueTypeName(Type()) + ", got " + ValueTypeName(val.Type());
}

namespace detail {

void LogArgumentValidationFailed(const std::string& name, const std::string& answer) {
  // Created on the first call and shared by later ones.
  static const auto logger = TSLogger::Create("DataEntryGroup");
  logger->LogError("Argument " + name + " validation failed: " + answer);
}

}  // namespace detail
}  // namespace Tamsel::Stowen
