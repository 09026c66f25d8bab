// The save module's errors and marker names.
#include "persistence/format/STWExceptions.h"

#include "persistence/format/STWKey.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel::Stowen {

STWTypeNotSupportedException::STWTypeNotSupportedException() : STWException("Type not supported") {}

STWTypeNotSupportedException::STWTypeNotSupportedException(const std::type_info& type)
    : STWException("Type " + FullTypeName(type) + " not supported") {}

STWTypeNotSupportedException::STWTypeNotSupportedException(const std::string& message)
    : STWException(message) {}

STWTypeMismatchException::STWTypeMismatchException(const std::type_info& actual,
                                                   const std::type_info& expected)
    : STWException("Value of type " + FullTypeName(actual) + " is not a " +
                   FullTypeName(expected)) {}

UnhandledEnumValueException::UnhandledEnumValueException(const std::string& enumValue)
    : STWException(enumValue) {}

UnhandledEnumValueException::UnhandledEnumValueException(const std::string& enumValue,
                                                         const std::string& message)
    : STWException(enumValue + " (" + message + ")") {}

std::optional<std::string_view> STWKeyName(std::uint8_t value) {
  switch (static_cast<STWKey>(value)) {
    case STWKey::Collection: return "Collection";
    case STWKey::Dictionary: return "Dictionary";
    case STWKey::Object: return "Object";
    case STWKey::Obfuscate: return "Obfuscate";
    case STWKey::Terminator: return "Terminator";
    case STWKey::Null: return "Null";
    case STWKey::Tag: return "Tag";
  }
  return std::nullopt;
}

}  // namespace Tamsel::Stowen
