// A small IFileSystem over a fresh temporary folder, with a switch that makes writes fail.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/FileSystem.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

// Works on real files and reports failures as Engine::FileError with the path concerned. It holds
// its own temporary folder, so copying is disabled.
class TestFileSystem : public Engine::IFileSystem {
 public:
  TestFileSystem() = default;
  TestFileSystem(const TestFileSystem&) = delete;
  TestFileSystem& operator=(const TestFileSystem&) = delete;

  // Read by WriteFile and AppendFile only; renames, links, removals and folder creation go on
  // working while it is set. Being atomic, it can be switched while another thread writes.
  std::atomic<bool> failWrites{false};

  // Only names the folder: this class doesn't create it by itself.
  std::string PersistentDataPath() const override { return _data; }
  bool FileExists(const std::string& path) const override {
    return std::filesystem::is_regular_file(path);
  }
  bool DirectoryExists(const std::string& path) const override {
    return std::filesystem::is_directory(path);
  }
  // A folder that already exists is no error.
  void CreateDirectories(const std::string& path) override {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw Engine::FileError("create " + path + ": " + ec.message(), path);
  }
  std::vector<std::uint8_t> ReadFile(const std::string& path) const override {
    try {
      const std::string bytes = TestSupport::ReadFile(path);
      // Converting char to an unsigned byte wraps modulo 256, so 0xEF, which may be a negative
      // char, comes back as 239.
      return {bytes.begin(), bytes.end()};
    } catch (const std::runtime_error& e) {
      throw Engine::FileError(e.what(), path);
    }
  }
  // The unnamed flag has no effect here. An injected failure is thrown before the file is touched,
  // so its old contents remain.
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, bool) override {
    if (failWrites) throw Engine::FileError("write " + path + ": injected failure", path);
    try {
      // Passing the length along with the pointer keeps zero bytes in the data.
      TestSupport::WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } catch (const std::runtime_error& e) {
      throw Engine::FileError(e.what(), path);
    }
  }
  // Append mode creates a missing file and writes at the end of an existing one.
  void AppendFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    if (failWrites) throw Engine::FileError("append " + path + ": injected failure", path);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void Rename(const std::string& from, const std::string& to) override {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) throw Engine::FileError("rename " + from + ": " + ec.message(), from);
  }
  // A hard link can't replace an existing newPath; that case throws, whereas Rename replaces an
  // existing file.
  void Link(const std::string& existing, const std::string& newPath) override {
    std::error_code ec;
    std::filesystem::create_hard_link(existing, newPath, ec);
    if (ec) throw Engine::FileError("link " + existing + ": " + ec.message(), existing);
  }
  // A missing path is no error, and the error code overload keeps other failures from throwing.
  void Remove(const std::string& path) override {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  // Does nothing, so a test can't tell from this class whether a caller synced.
  void SyncDirectory(const std::string&) override {}

  // The folder holding the data folder; free for test files.
  const std::string& Root() const { return _root; }

 private:
  // Members are initialised in this order, and it matters: _root is taken from _dir, and _data is
  // built from _root.
  TempDir _dir{"lg-system-test"};
  std::string _root = _dir.Path();
  std::string _data = _root + "/data";
};

}  // namespace TestSupport
