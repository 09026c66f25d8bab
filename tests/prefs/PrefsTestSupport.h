// Helpers of the preferences and game-data tests: a temporary data folder whose writes are counted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/storage/STWFilenameData.h"
#include "platform/base/PosixFileSystem.h"
#include "tests/support/Bytes.h"

namespace PrefsTest {

using TestSupport::Bytes;
using TestSupport::Concat;
using TestSupport::Hex;

// The POSIX file system over a folder, counting whole-file writes by file name; `beforeWrite`
// may raise to make a write fail.
class CountingFileSystem final : public Engine::IFileSystem {
 public:
  explicit CountingFileSystem(std::string root) : _fs(std::move(root)) {}

  std::map<std::string, int> writes;  // by file name, the temporary file of a safe replace included
  // Gets the bare file name, after the write is counted and before any byte is written. If it
  // throws, the file stays untouched but the attempt still counts.
  std::function<void(const std::string& name)> beforeWrite;
  // Called before both kinds of read, which aren't counted. Like beforeWrite, it may be left
  // empty.
  std::function<void(const std::string& name)> beforeRead;

  // Writes of `id`: every safe replace writes the temporary file once.
  int WritesOf(const std::string& id) const {
    // Looks the name up without adding it, so a file never written gives 0. A direct write to the
    // id's own name isn't included.
    auto it = writes.find(id + "_tmp");
    return it == writes.end() ? 0 : it->second;
  }

  std::string PersistentDataPath() const override { return _fs.PersistentDataPath(); }
  bool FileExists(const std::string& path) const override { return _fs.FileExists(path); }
  bool DirectoryExists(const std::string& path) const override { return _fs.DirectoryExists(path); }
  void CreateDirectories(const std::string& path) override { _fs.CreateDirectories(path); }
  std::vector<std::uint8_t> ReadFile(const std::string& path) const override {
    if (beforeRead) beforeRead(Name(path));
    return _fs.ReadFile(path);
  }
  std::vector<std::uint8_t> ReadFileBounded(const std::string& path,
                                            std::size_t maxBytes) const override {
    if (beforeRead) beforeRead(Name(path));
    return _fs.ReadFileBounded(path, maxBytes);
  }
  void WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    bool durable) override {
    // Goes straight to the wrapped file system and not through WriteFile below, so that one write
    // counts once.
    ++writes[Name(path)];
    if (beforeWrite) beforeWrite(Name(path));
    _fs.WriteNewFile(path, bytes, durable);
  }
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                 bool durable) override {
    ++writes[Name(path)];
    if (beforeWrite) beforeWrite(Name(path));
    _fs.WriteFile(path, bytes, durable);
  }
  // Appends are neither counted nor announced to beforeWrite.
  void AppendFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    _fs.AppendFile(path, bytes);
  }
  // Not counted, so a safe replace leaves a count under its temporary name but none under the
  // final one.
  void Rename(const std::string& from, const std::string& to) override { _fs.Rename(from, to); }
  void Link(const std::string& existing, const std::string& newPath) override {
    _fs.Link(existing, newPath);
  }
  void Remove(const std::string& path) override { _fs.Remove(path); }
  void SyncDirectory(const std::string& path) override { _fs.SyncDirectory(path); }

 private:
  // Drops the folders: "/a/b/x_tmp" becomes "x_tmp". Files of the same name in different folders
  // therefore share one count.
  static std::string Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
  }
  Engine::PosixFileSystem _fs;
};

// A fresh data folder for each test, installed as the process file system.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lg-prefs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and the string holds the
    // real folder name afterwards. FAIL also leaves SetUp, so no file system is installed then.
    if (!::mkdtemp(pattern.data())) FAIL() << "mkdtemp failed";
    _root = pattern;
    fs = std::make_unique<CountingFileSystem>(_root);
    // Only a bare pointer is handed over. The fixture keeps ownership and must uninstall it before
    // fs is destroyed.
    Engine::SetFileSystem(fs.get());
    // Comes after the installation, so that the path is worked out anew from this test's folder.
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  void TearDown() override {
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    // The overload with an error code keeps a failed clean-up from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
  }

  std::string PathOf(const std::string& name) const { return _root + "/" + name; }
  bool OnDisk(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
  // Reads through a separate file system on the same folder, so a check on the contents never
  // triggers beforeRead.
  Bytes FileBytes(const std::string& name) const {
    Engine::PosixFileSystem plain(_root);
    return plain.ReadFile(PathOf(name));
  }
  // Bypasses the counting file system as well: files prepared by a test don't show up in writes
  // and can't be stopped by beforeWrite.
  void PutFile(const std::string& name, const Bytes& bytes) const {
    Engine::PosixFileSystem plain(_root);
    plain.WriteFile(PathOf(name), bytes, false);
  }

  std::string _root;
  std::unique_ptr<CountingFileSystem> fs;
};

}  // namespace PrefsTest
