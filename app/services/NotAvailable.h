// The error of a service that a setting asks for but the build does not have.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tamsel {

// "<what> <choice> is not available in this build", e.g. "Consent provider Google ...".
inline std::runtime_error NotAvailableInThisBuild(std::string_view what, std::string_view choice) {
  return std::runtime_error(std::string(what) + " " + std::string(choice) +
                            " is not available in this build");
}

}  // namespace Tamsel
