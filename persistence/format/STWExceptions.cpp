// The save module's errors and marker names.
#include "persistence/format/STWExceptions.h"

#include <cstdio>
#include <exception>

#include "persistence/format/STWKey.h"
#include "platform/FileSystem.h"
#include "platform/diagnostics/EscapeBytes.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel::Stowen {

// Builds the messages of the save module's errors, adds context to an error on its way up, and
// names marker bytes for diagnostics. The constructors only compose text for STWException.
// STWRethrowWithContext relies on the string constructors to rebuild an error in its own class
// with a longer message.
STWTypeNotSupportedException::STWTypeNotSupportedException() : STWException("Type not supported") {}

STWTypeNotSupportedException::STWTypeNotSupportedException(const std::type_info& type)
    : STWException("Type " + FullTypeName(type) + " not supported") {}

STWTypeNotSupportedException::STWTypeNotSupportedException(const std::string& message)
    : STWException(message) {}

// Both parameters have the same type, so the compiler does not notice a swap: the type found comes
// first, the type asked for second.
STWTypeMismatchException::STWTypeMismatchException(const std::type_info& actual,
                                                   const std::type_info& expected)
    : STWException("Value of type " + FullTypeName(actual) + " is not a " +
                   FullTypeName(expected)) {}

UnhandledEnumValueException::UnhandledEnumValueException(const std::string& enumValue)
    : STWException(enumValue) {}

UnhandledEnumValueException::UnhandledEnumValueException(const std::string& enumValue,
                                                         const std::string& message)
    : STWException(enumValue + " (" + message + ")") {}

std::string STWEscape(std::string_view bytes, std::size_t maxBytes) {
  return EscapeBytes(bytes, maxBytes);
}

// Works by throwing the current error again and sorting it by class, so it must run while a
// handler is active; a bare throw without one ends the program. The specific classes have to stay
// ahead of std::exception, which would otherwise catch them and lose their class. A plain
// STWException has no handler of its own and comes out of the last one as the same class.
void STWRethrowWithContext(const std::string& context) {
  try {
    throw;
  } catch (const Engine::FileError& e) {
    // File errors name their path already.
    if (std::string_view(e.what()).find(context) != std::string_view::npos) throw;
    throw Engine::FileError(context + ": " + e.what(), e.Path());
  } catch (const STWInvalidDataException& e) {
    throw STWInvalidDataException(context + ": " + e.what());
  } catch (const STWEndOfDataException& e) {
    throw STWEndOfDataException(context + ": " + e.what());
  } catch (const STWVersionNotSupportedException& e) {
    throw STWVersionNotSupportedException(context + ": " + e.what());
  } catch (const STWTypeNotSupportedException& e) {
    // The string argument selects the message constructor, so the "not supported" wording is not
    // wrapped around the text again.
    throw STWTypeNotSupportedException(context + ": " + e.what());
  } catch (const STWTypeMismatchException& e) {
    throw STWTypeMismatchException(context + ": " + e.what());
  } catch (const UnhandledEnumValueException& e) {
    throw UnhandledEnumValueException(context + ": " + e.what());
  } catch (const std::exception& e) {
    throw STWException(context + ": " + e.what());
  }
}

// A byte that matches no marker gives nullopt, leaving the caller to show it some other way. A new
// STWKey marker needs its own case here to get a name.
std::optional<std::string_view> STWKeyName(std::uint8_t value) {
  switch (static_cast<STWKey>(value)) {
    case STWKey::Collection:
      return "Collection";
    case STWKey::Dictionary:
      return "Dictionary";
    case STWKey::Object:
      return "Object";
    case STWKey::Obfuscate:
      return "Obfuscate";
    case STWKey::Terminator:
      return "Terminator";
    case STWKey::Null:
      return "Null";
    case STWKey::Tag:
      return "Tag";
  }
  return std::nullopt;
}

}  // namespace Tamsel::Stowen
