// An in-memory file system for the fuzz targets: whole files by path, no folders of its own.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace PrefsTest {

class MemoryFileSystem final : public Engine::IFileSystem {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;

  std::string PersistentDataPath() const override { return "/data"; }
  bool FileExists(const std::string& path) const override { return files.count(path) != 0; }
  bool DirectoryExists(const std::string& path) const override { return path == "/data"; }
  void CreateDirectories(const std::string&) override {}
  std::vector<std::uint8_t> ReadFile(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) throw Engine::FileError("no such file " + path, path);
    return it->second;
  }
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, bool) override {
    files[path].assign(bytes.begin(), bytes.end());
  }
  void AppendFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    auto& f = files[path];
    f.insert(f.end(), bytes.begin(), bytes.end());
  }
  void Rename(const std::string& from, const std::string& to) override {
    if (from == to) return;
    auto it = files.find(from);
    if (it == files.end()) throw Engine::FileError("no such file " + from, from);
    files[to] = std::move(it->second);
    files.erase(from);
  }
  void Link(const std::string& existing, const std::string& newPath) override {
    files[newPath] = ReadFile(existing);
  }
  void Remove(const std::string& path) override { files.erase(path); }
  void SyncDirectory(const std::string&) override {}
};

// One memory file system for the whole process, installed on first use with the log muted (the
// fuzz targets run many inputs in one process).
inline MemoryFileSystem& InstalledMemoryFileSystem() {
  static MemoryFileSystem fs;
  static const bool installed = [] {
    Engine::Log::SetStderrEnabled(false);
    Engine::SetFileSystem(&fs);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    return true;
  }();
  (void)installed;
  return fs;
}

}  // namespace PrefsTest
