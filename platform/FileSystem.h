// The file-system facility: the persistent data folder and whole-file operations.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// A failed file operation; the message names the operation, the path and the cause.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, std::string path)
      : std::runtime_error(message), _path(std::move(path)) {}
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

// Every operation either succeeds or throws FileError. Paths are plain UTF-8 strings.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // The application's persistent data folder (no trailing slash).
  virtual std::string PersistentDataPath() const = 0;

  virtual bool FileExists(const std::string& path) const = 0;
  virtual bool DirectoryExists(const std::string& path) const = 0;
  // The size in bytes of the file at `path`.
  virtual std::uint64_t FileSize(const std::string& path) const { return ReadFile(path).size(); }
  // Creates the folder and any missing parents.
  virtual void CreateDirectories(const std::string& path) = 0;

  virtual std::vector<std::uint8_t> ReadFile(const std::string& path) const = 0;
  // Reads a regular file of at most `maxBytes` bytes; a larger file, or one that is not a
  // regular file (a FIFO, a device), is refused without reading it whole.
  virtual std::vector<std::uint8_t> ReadFileBounded(const std::string& path,
                                                    std::size_t maxBytes) const {
    std::vector<std::uint8_t> bytes = ReadFile(path);
    if (bytes.size() > maxBytes) {
      throw FileError(
          "Cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes", path);
    }
    return bytes;
  }
  // Creates or truncates `path` and writes all bytes; with `durable` the data is flushed to the
  // device (fsync) before returning. Anything there but a regular file is refused unopened or
  // untouched, so a FIFO or a device at the name never stalls or receives the bytes.
  virtual void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                         bool durable) = 0;
  // Creates `path` as a new file and writes all bytes, never through a symbolic link: a stale
  // regular file of that name is removed first; a link (or anything else) there is refused.
  virtual void WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            bool durable) {
    WriteFile(path, bytes, durable);
  }
  // Appends bytes, creating the file when missing; a symbolic link, a FIFO or a device at `path`
  // is refused.
  virtual void AppendFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
  // Atomically replaces `to` with `from`.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Makes `newPath` a second name of `existing` (a hard link); `newPath` must not exist.
  virtual void Link(const std::string& existing, const std::string& newPath) = 0;
  // Deletes a file; a missing file is not an error.
  virtual void Remove(const std::string& path) = 0;
  // Flushes a folder's entries (after a rename) to the device.
  virtual void SyncDirectory(const std::string& path) = 0;
};

// The process-wide file system. Defaults to the POSIX implementation rooted at the default data
// folder; tests and the command line install another.
IFileSystem& FileSystem();
// Installs `fs` (not owned; must outlive its use), or restores the default with nullptr.
void SetFileSystem(IFileSystem* fs);
// Points the default file system's data folder at `path` (the --data-dir option); an empty path
// restores $XDG_DATA_HOME/lettergrove, else $HOME/.local/share/lettergrove.
void SetDefaultPersistentDataPath(const std::string& path);

}  // namespace Engine
