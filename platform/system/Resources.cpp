// Resources by name from the data folder.
#include "platform/system/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "platform/base/ProgramInfo.h"

namespace Engine {
namespace {

// Finds a named resource under one root folder and reads it whole into memory. LoadText builds on
// LoadBytes, which resolves the name to a path and then reads that file; Exists stops after
// resolving. The root is worked out anew at each lookup and contents are not cached, so a new
// pinned root or environment value takes effect at the next call. The pinned root is the shared
// state, and its mutex is not held during file access.
std::mutex g_rootMutex;
std::string g_pinnedRoot;  // guarded by g_rootMutex

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Leaves the last character alone, so "/" stays "/" while "data//" becomes "data".
std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Reads a whole regular file of at most Resources::MaxBytes.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // The path may have changed since stat: O_NONBLOCK keeps open from hanging on a FIFO, and the
  // fstat below checks the file actually opened.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) <= Resources::MaxBytes) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[1 << 16];
    bool ok = true;
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // End of file is success; a read error discards what was collected, so no partial resource
        // is returned.
        ok = n == 0;
        break;
      }
      // The file may have grown since fstat; the limit still holds.
      if (bytes.size() + static_cast<std::size_t>(n) > Resources::MaxBytes) {
        ok = false;
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (ok) result = std::move(bytes);
  }
  ::close(fd);
  return result;
}

std::optional<std::string> ResolvePath(std::string_view name) {
  if (!Resources::IsValidName(name)) return std::nullopt;
  std::string root = Resources::Root();
  if (root.empty()) return std::nullopt;
  std::string base = root + "/" + std::string(name);
  // The bare name is tried first. If "Lex/en" is a folder, it fails the regular-file test and the
  // search goes on to "Lex/en.bytes".
  for (const char* extension : {"", ".bytes", ".txt", ".json"}) {
    std::string path = base + extension;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return std::nullopt;
}

}  // namespace

bool Resources::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash show up as an empty segment: for "Lex/" start becomes 4, equal to
  // the size, and the name is refused. For "Lex/en" start ends at 7, past the size of 6.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    // Whole segments are compared, so ".." is refused but "a..b" passes.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (segment.front() == ' ' || segment.back() == ' ') return false;
    for (char c : segment) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

std::string Resources::Root() {
  {
    std::lock_guard lock(g_rootMutex);
    if (!g_pinnedRoot.empty()) return g_pinnedRoot;
  }
  // Neither a pinned root nor this one is tested for existence: a wrong path makes lookups fail
  // instead of falling through to the next candidate.
  if (const char* env = std::getenv("LETTERGROVE_DATA"); env && *env)
    return StripTrailingSlashes(env);
  // The source tree's data for a program of the build tree, else share/lettergrove beside the
  // installed program's bin folder.
  std::string folder = ProgramInfo::DataFolder();
  if (IsDirectory(folder)) return StripTrailingSlashes(std::move(folder));
  return {};
}

void Resources::SetRoot(std::string root) {
  std::lock_guard lock(g_rootMutex);
  // An empty path stays empty here, which is what clears the pin.
  g_pinnedRoot = StripTrailingSlashes(std::move(root));
}

bool Resources::Exists(std::string_view name) {
  return ResolvePath(name).has_value();
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
  auto path = ResolvePath(name);
  if (!path) return std::nullopt;
  return ReadRegularFile(*path);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto bytes = LoadBytes(name);
  if (!bytes) return std::nullopt;
  // A file holding just the three mark bytes gives an empty string, not an empty optional.
  std::size_t skip = 0;
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF)
    skip = 3;
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

}  // namespace Engine
