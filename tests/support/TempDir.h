// The one temporary-folder helper of the tests: a fresh mkdtemp folder, removed with its contents.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace TestSupport {

// Each instance owns a new folder under the system's temporary folder whose name mkdtemp makes
// unique, so tests running in parallel never share one. `prefix` only helps a person reading /tmp.
// The folder stays after the test when Keep() was called (a failing test's pictures) or when the
// environment sets LG_KEEP_TEST_FILES.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "lg-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
    _path = pattern;
  }
  ~TempDir() {
    if (_keep || std::getenv("LG_KEEP_TEST_FILES")) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }
  void Keep() { _keep = true; }

 private:
  std::string _path;
  bool _keep = false;
};

}  // namespace TestSupport
