// The POSIX file system and the process-wide file-system slot.
#include "platform/base/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Engine {
namespace {

// Does file work through POSIX descriptors and turns failed system calls into FileError with the
// path and the system's message. The writers share one path: open, check that the target is a
// regular file or create it anew, write in a loop, sync if asked, then close with a check. A guard
// object closes the descriptor when an error leaves early. The only state of a file system object
// is its data folder, held under a mutex. FileSystem() returns the installed object, or a default
// one that lives until the process ends.
std::string Describe(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// err is taken by value, so errno is read before the message is built, which could change it.
[[noreturn]] void Fail(const char* what, const std::string& path, int err) {
  throw FileError(Describe(what, path, err), path);
}

// Closes on scope exit unless released; close errors of a released descriptor are checked by
// the caller.
class Fd {
 public:
  explicit Fd(int fd) : _fd(fd) {}
  ~Fd() {
    if (_fd >= 0) ::close(_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return _fd; }
  // Leaves -1 behind so the destructor does not close the number again; by then it might belong to
  // a file opened by another thread.
  int release() { return std::exchange(_fd, -1); }
  void reset(int fd) {
    if (_fd >= 0) ::close(_fd);
    _fd = fd;
  }

 private:
  int _fd;
};

// write may accept only part of the data. With 10 bytes of which 4 are taken, the next call offers
// the 6 from offset 4. Empty input makes no call at all.
void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", path, errno);
    }
    // Without this a write that accepts nothing would keep the loop running forever.
    if (n == 0) Fail("Cannot write", path, EIO);
    done += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void RefuseNonRegular(const std::string& path) {
  throw FileError("Refusing to write " + path + ": not a regular file", path);
}

// Opens `path` for writing with `flags`. O_NONBLOCK keeps the open of a FIFO planted at the name
// from waiting for a reader; anything but a regular file (a FIFO, a device, a socket) is refused
// before a byte is written, and the descriptor then blocks as usual.
void OpenRegularForWriting(Fd& fd, const std::string& path, int flags, const char* what) {
  fd.reset(::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NONBLOCK, 0644));
  if (fd.get() < 0) {
    // A FIFO without a reader, or a device without its hardware, answers ENXIO.
    if (errno == ENXIO) RefuseNonRegular(path);
    Fail(what, path, errno);
  }
  struct stat st {};
  // Inspects the open descriptor, not the path, so the answer concerns the very file that will be
  // written even if the name changes meanwhile.
  if (::fstat(fd.get(), &st) != 0) Fail("Cannot inspect", path, errno);
  if (!S_ISREG(st.st_mode)) RefuseNonRegular(path);
  // Clears just the one flag and keeps the others, such as the O_APPEND that AppendFile relies on.
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0)
    Fail("Cannot open", path, errno);
}

// Some file systems report a failed write only at close, so the result matters. The descriptor is
// released first, so it is closed once even when this throws. EINTR is not retried, because Linux
// has already freed the number by then.
void CloseChecked(Fd& fd, const std::string& path) {
  if (::close(fd.release()) != 0 && errno != EINTR) Fail("Cannot close", path, errno);
}

// "a/b" gives "a", "/a" gives "/" and "a" gives ".". The root is its own parent, which
// CreateDirectories uses to stop.
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void FsyncDirectory(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) Fail("Cannot open folder", path, errno);
  // Some file systems cannot sync a folder; their entries are durable by other means.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
    Fail("Cannot sync folder", path, errno);
  }
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string dataPath) {
  SetPersistentDataPath(std::move(dataPath));
}

std::string PosixFileSystem::DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/lettergrove";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/lettergrove";
  return "./lettergrove-data";
}

// Trailing slashes are dropped because callers append "/" and a name: "/data//" becomes "/data",
// while "/" stays.
void PosixFileSystem::SetPersistentDataPath(std::string dataPath) {
  if (dataPath.empty()) dataPath = DefaultDataPath();
  while (dataPath.size() > 1 && dataPath.back() == '/') dataPath.pop_back();
  std::lock_guard lock(_mutex);
  _dataPath = std::move(dataPath);
}

std::string PosixFileSystem::PersistentDataPath() const {
  std::lock_guard lock(_mutex);
  // The copy is made while the lock is held, so a concurrent change cannot tear it.
  return _dataPath;
}

// stat follows links, so a link to a regular file counts and a dangling one does not. Errors other
// than a missing name or path part, such as denied access, throw because they leave the question
// open.
bool PosixFileSystem::FileExists(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    Fail("Cannot inspect", path, errno);
  }
  return S_ISREG(st.st_mode);
}

bool PosixFileSystem::DirectoryExists(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    Fail("Cannot inspect", path, errno);
  }
  return S_ISDIR(st.st_mode);
}

std::uint64_t PosixFileSystem::FileSize(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) Fail("Cannot inspect", path, errno);
  return static_cast<std::uint64_t>(st.st_size);
}

void PosixFileSystem::CreateDirectories(const std::string& path) {
  if (path.empty() || DirectoryExists(path)) return;
  std::string parent = ParentOf(path);
  // Missing parents are made from the top down: for "a/b" the recursion stops at ".", then makes
  // "a" and then "b".
  if (parent != path) CreateDirectories(parent);
  // Another process may make the folder after the check above, so EEXIST passes here; the next
  // check then tells a folder from a file of that name.
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    Fail("Cannot create folder", path, errno);
  if (!DirectoryExists(path)) Fail("Cannot create folder", path, ENOTDIR);
  // Syncs the parent because it holds the new folder's entry, which a crash could otherwise lose.
  FsyncDirectory(parent);
}

std::vector<std::uint8_t> PosixFileSystem::ReadFile(const std::string& path) const {
  // The largest size_t serves as no limit.
  return ReadFileBounded(path, static_cast<std::size_t>(-1));
}

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer; such a file is refused below.
std::vector<std::uint8_t> PosixFileSystem::ReadFileBounded(const std::string& path,
                                                           std::size_t maxBytes) const {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) Fail("Cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Fail("Cannot inspect", path, errno);
  if (!S_ISREG(st.st_mode)) {
    throw FileError("Cannot read " + path + ": not a regular file", path);
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    throw FileError("Cannot read " + path + ": " + std::to_string(st.st_size) +
                        " bytes, more than the limit of " + std::to_string(maxBytes),
                    path);
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  std::vector<std::uint8_t> bytes;
  // The size is only a hint for the allocation; the loop reads to the end of the file whatever was
  // reported.
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[16384];
  // bytes never exceeds maxBytes, so the subtraction below cannot wrap. With a limit of 100 and 60
  // bytes kept, a chunk of 50 is refused because only 40 more fit.
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read", path, errno);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
      throw FileError(
          "Cannot read " + path + ": more than the limit of " + std::to_string(maxBytes) + " bytes",
          path);
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

// Rewrites the file in place, so a reader may meet it empty or half written.
// FileKeyValueStore::Save uses WriteNewFile and Rename to avoid that.
void PosixFileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                bool durable) {
  Fd fd(-1);
  OpenRegularForWriting(fd, path, O_CREAT, "Cannot create");
  // Truncated only once it is known to be a regular file.
  if (::ftruncate(fd.get(), 0) != 0) Fail("Cannot truncate", path, errno);
  WriteAll(fd.get(), bytes, path);
  if (durable && ::fsync(fd.get()) != 0) Fail("Cannot sync", path, errno);
  CloseChecked(fd, path);
}

void PosixFileSystem::WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                   bool durable) {
  // O_EXCL makes the open fail when the name exists, so the bytes go only into a file created by
  // this call.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  Fd fd(::open(path.c_str(), flags, 0644));
  if (fd.get() < 0 && errno == EEXIST) {
    // A stale file of an interrupted write goes first; a link planted there is never followed.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) Fail("Cannot inspect", path, errno);
    if (S_ISLNK(st.st_mode)) Fail("Refusing to write through the symbolic link", path, ELOOP);
    if (!S_ISREG(st.st_mode)) RefuseNonRegular(path);
    // ENOENT means someone else deleted the stale file first, which serves as well.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Cannot delete", path, errno);
    // Tried once more with the same flags: if the name has appeared again, the call fails instead
    // of looping.
    fd.reset(::open(path.c_str(), flags, 0644));
  }
  if (fd.get() < 0) Fail("Cannot create", path, errno);
  WriteAll(fd.get(), bytes, path);
  if (durable && ::fsync(fd.get()) != 0) Fail("Cannot sync", path, errno);
  CloseChecked(fd, path);
}

void PosixFileSystem::AppendFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  Fd fd(-1);
  // O_APPEND puts each write at the current end of the file, even when another process has added
  // to it.
  OpenRegularForWriting(fd, path, O_CREAT | O_APPEND | O_NOFOLLOW, "Cannot open for appending");
  WriteAll(fd.get(), bytes, path);
  CloseChecked(fd, path);
}

// An existing target is replaced in one step. Both names must be on the same file system, or
// rename fails and this throws.
void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw FileError(Describe("Cannot move", from, errno) + " (to " + to + ")", from);
  }
}

// Unlike Rename, this fails when newPath already exists.
void PosixFileSystem::Link(const std::string& existing, const std::string& newPath) {
  if (::link(existing.c_str(), newPath.c_str()) != 0) {
    throw FileError(Describe("Cannot link", newPath, errno) + " (to " + existing + ")", newPath);
  }
}

// A read-only file system answers EROFS even for a name that does not exist: that is no error.
void PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
  // Kept because lstat below overwrites errno, and the error to report is the one from unlink.
  const int err = errno;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
  Fail("Cannot delete", path, err);
}

void PosixFileSystem::SyncDirectory(const std::string& path) {
  FsyncDirectory(path);
}

namespace {

std::atomic<IFileSystem*> gInstalled{nullptr};

PosixFileSystem& DefaultFileSystem() {
  static PosixFileSystem* fs = new PosixFileSystem();  // never destroyed: used during exit
  return *fs;
}

}  // namespace

IFileSystem& FileSystem() {
  // Acquire pairs with the release in SetFileSystem, so the object is seen fully built; null
  // selects the default.
  IFileSystem* fs = gInstalled.load(std::memory_order_acquire);
  return fs ? *fs : DefaultFileSystem();
}

void SetFileSystem(IFileSystem* fs) {
  gInstalled.store(fs, std::memory_order_release);
}

// Changes the default object even while another is installed, in which case FileSystem() does not
// show the new path.
void SetDefaultPersistentDataPath(const std::string& path) {
  DefaultFileSystem().SetPersistentDataPath(path);
}

}  // namespace Engine
