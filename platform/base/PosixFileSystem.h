// The POSIX file system: whole-file I/O with short-write loops, fsync and atomic renames.
#pragma once

#include <mutex>
#include <string>

#include "platform/FileSystem.h"

namespace Engine {

class PosixFileSystem final : public IFileSystem {
 public:
  // `dataPath` is the persistent data folder; empty means the default folder.
  explicit PosixFileSystem(std::string dataPath = {});

  // $XDG_DATA_HOME/lettergrove when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/lettergrove, else ./lettergrove-data.
  static std::string DefaultDataPath();

  void SetPersistentDataPath(std::string dataPath);

  std::string PersistentDataPath() const override;
  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  std::uint64_t FileSize(const std::string& path) const override;
  void CreateDirectories(const std::string& path) override;
  std::vector<std::uint8_t> ReadFile(const std::string& path) const override;
  std::vector<std::uint8_t> ReadFileBounded(const std::string& path,
                                            std::size_t maxBytes) const override;
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                 bool durable) override;
  void WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    bool durable) override;
  void AppendFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Link(const std::string& existing, const std::string& newPath) override;
  void Remove(const std::string& path) override;
  void SyncDirectory(const std::string& path) override;

 private:
  mutable std::mutex _mutex;
  std::string _dataPath;
};

}  // namespace Engine
