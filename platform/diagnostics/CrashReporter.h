// Non-fatal error reports: errors become error records in the application log and are swallowed.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tamsel {

class CrashReporter {
 public:
  // The record logged for a reported error: "<full type name>: <message>", with the error inside.
  class NonFatalException : public std::runtime_error {
   public:
    NonFatalException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return _inner; }

   private:
    std::exception_ptr _inner;
  };

  // The record logged for a problem that is not an error object.
  class FakeException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Runs `action`; any error it raises is reported and not passed on.
  template <class Action>
  static void TryOrReport(Action&& action) noexcept {
    try {
      action();
    } catch (...) {
      ReportAsNonFatal(std::current_exception());
    }
  }

  static void ReportAsNonFatal(const std::exception& error) noexcept;
  static void ReportAsNonFatal(std::exception_ptr error) noexcept;
  static void ReportFakeException(std::string_view message) noexcept;

  // The message a NonFatalException built from `error` carries.
  static std::string NonFatalMessage(const std::exception& error);
};

}  // namespace Tamsel
