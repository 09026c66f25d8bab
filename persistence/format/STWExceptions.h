// The save module's errors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Tamsel::Stowen {

// Base of every error the save module raises itself; used as is for failed operations
// ("Version not supported", "A stream is already opened", ...).
class STWException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data is not in the save format (bad marker, tag, header byte or type identifier).
class STWInvalidDataException : public STWException {
 public:
  using STWException::STWException;
};

// The data is of a newer format version than this reader knows ("Version not supported").
class STWVersionNotSupportedException : public STWException {
 public:
  using STWException::STWException;
};

// The data ends inside a value, or a count promises more than the remaining bytes can hold.
class STWEndOfDataException : public STWException {
 public:
  using STWException::STWException;
};

// A type has no serializer.
class STWTypeNotSupportedException : public STWException {
 public:
  STWTypeNotSupportedException();
  // "Type {0} not supported" with the type's name.
  explicit STWTypeNotSupportedException(const std::type_info& type);
  explicit STWTypeNotSupportedException(const std::string& message);
};

// A value is not of the type asked for or handed in.
class STWTypeMismatchException : public STWException {
 public:
  using STWException::STWException;
  STWTypeMismatchException(const std::type_info& actual, const std::type_info& expected);
};

// A value of an enumeration that the code does not handle. The message is the value's
// enumeration name (or its number when it has none), or "{name} ({message})".
class UnhandledEnumValueException : public STWException {
 public:
  explicit UnhandledEnumValueException(const std::string& enumValue);
  UnhandledEnumValueException(const std::string& enumValue, const std::string& message);
};

// Text from a file as it may appear in a log line: printable ASCII stays, a backslash and every
// other byte become \\ and \xHH, and anything past `maxBytes` is cut ("...").
std::string STWEscape(std::string_view bytes, std::size_t maxBytes = 64);

// Inside a catch block: raises the error being handled again, of the same module class, with
// "{context}: " before its message. Errors of other classes become an STWException.
[[noreturn]] void STWRethrowWithContext(const std::string& context);

}  // namespace Tamsel::Stowen
