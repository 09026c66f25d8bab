// The text form of EdgeInsets.
#include "app/layout/EdgeInsets.h"

#include <charconv>

namespace Tamsel::Utils {

namespace {
// Writes the insets as one line of text, with std::to_chars formatting each number so that the
// result does not depend on the locale.
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars adds no terminating null, so result.ptr marks the end.
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string EdgeInsets::ToString() const {
  return "EdgeInsets(left=" + FloatText(left) + " top=" + FloatText(top) +
         " right=" + FloatText(right) + " bottom=" + FloatText(bottom) + ")";
}

}  // namespace Tamsel::Utils
