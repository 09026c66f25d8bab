// File helpers of the save module.
#include "persistence/storage/FileUtils.h"

#include <exception>

#include "platform/FileSystem.h"
#include "platform/diagnostics/TSLogger.h"

namespace Tamsel::Stowen {

// Turns a file removal into a plain yes or no, so cleanup code and catch blocks can call it
// without a second exception replacing the first.
bool FileUtils::SafeDelete(const std::string& path) noexcept {
  try {
    Engine::FileSystem().Remove(path);
    return true;
  } catch (const std::exception& e) {
    // Building or logging the message can throw too, and an exception leaving a noexcept function
    // ends the program.
    try {
      static const auto logger = TSLogger::Create("FileUtils");
      logger->LogError("Could not delete " + path + ": " + e.what());
    } catch (...) {
    }
  } catch (...) {
  }
  return false;
}

}  // namespace Tamsel::Stowen
