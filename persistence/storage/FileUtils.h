// File helpers of the save module.
#pragma once

#include <string>

namespace Tamsel::Stowen {

class FileUtils {
 public:
  // Deletes a file; any error is logged and swallowed (a missing file is no error).
  // Returns whether the file is gone.
  static bool SafeDelete(const std::string& path) noexcept;
};

}  // namespace Tamsel::Stowen
