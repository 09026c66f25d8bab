// ProgramInfo: the generated version and the build-tree or installed data folder.
#include "platform/base/ProgramInfo.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

#include "LgVersion.h"

#ifndef LG_BUILD_BIN_DIR
#error "LG_BUILD_BIN_DIR must be defined by the build"
#endif
#ifndef LG_SOURCE_DATA_DIR
#error "LG_SOURCE_DATA_DIR must be defined by the build"
#endif

namespace Engine::ProgramInfo {

// Reports the program's version and finds its data by comparing the folder of the running
// executable with the build's own output folder. DataPath makes that choice and DataFolder goes
// through it.
std::string_view Version() {
  return LG_VERSION;
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + std::string(Version());
}

bool PrintVersionIfAsked(int argc, const char* const* argv, std::string_view program) {
  // Starts at 1 because argv[0] holds the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg == "--version") {
      std::printf("%s\n", VersionLine(program).c_str());
      std::fflush(stdout);
      return true;
    }
  }
  return false;
}

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink adds no terminating zero, so the string is built from the returned length.
  const std::string path(buffer, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  // A program directly under the root yields "/", not an empty string, which would mean failure.
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

bool InBuildTree() {
  return ExecutableFolder() == LG_BUILD_BIN_DIR;
}

std::string DataPath(std::string_view buildTreePath, std::string_view relative) {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return {};
  if (folder == LG_BUILD_BIN_DIR) return std::string(buildTreePath);
  // PREFIX/bin/program -> PREFIX/share/lettergrove
  const auto slash = folder.rfind('/');
  // "/usr/bin" leads to "/usr/share/lettergrove"; a folder not named bin, such as "/opt/game",
  // leads to "/opt/game/../share/lettergrove".
  const bool inBin = slash != std::string::npos && folder.substr(slash) == "/bin";
  std::string path = (inBin ? folder.substr(0, slash) : folder + "/..") + "/share/lettergrove";
  if (!relative.empty()) path += "/" + std::string(relative);
  return path;
}

std::string DataFolder() {
  return DataPath(LG_SOURCE_DATA_DIR, "");
}

}  // namespace Engine::ProgramInfo
