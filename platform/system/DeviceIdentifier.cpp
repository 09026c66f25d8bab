// Device identifier generation and storage.
#include "platform/system/DeviceIdentifier.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/Log.h"

namespace Engine {
namespace {

// Fills `out` from getrandom, or /dev/urandom where that call is missing.
void FillRandom(std::uint8_t* out, std::size_t size) {
  // Counts bytes already filled across both sources, since either may deliver fewer than asked;
  // the fallback continues at this offset.
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::getrandom(out + done, size - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done == size) return;
  int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "no random source");
  while (done < size) {
    ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close can change it; end of file sets no errno, so EIO is reported.
      int error = n < 0 ? errno : EIO;
      ::close(fd);
      throw std::system_error(error, std::generic_category(), "reading /dev/urandom");
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace

std::string DeviceIdentifier::Generate() {
  std::array<std::uint8_t, 16> bytes{};
  FillRandom(bytes.data(), bytes.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  for (std::uint8_t b : bytes) {
    // High half first, so byte 0xAF becomes "af" and 16 bytes give 32 digits.
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

bool DeviceIdentifier::IsWellFormed(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DeviceIdentifier::LoadOrCreate(IFileSystem& fs) {
  const std::string folder = fs.PersistentDataPath();
  const std::string path = folder + "/" + std::string(FileName);
  try {
    if (fs.FileExists(path)) {
      std::vector<std::uint8_t> bytes = fs.ReadFile(path);
      std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      // Storing appends one newline, so a healthy file has 33 bytes; only one is removed, and a
      // second makes the text malformed.
      if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
      if (IsWellFormed(text)) return std::string(text);
      Log::Warning("Device identifier file is damaged; making a new identifier");
    }
  } catch (const FileError& e) {
    Log::Warning(std::string("Device identifier unreadable, making a new one: ") + e.what());
  }

  // Outside the try blocks: a failure of the random source passes to the caller, whereas storage
  // failures below only cost persistence.
  std::string id = Generate();
  std::string line = id + "\n";
  // Written beside the target and renamed over it, so an interrupted write leaves a partial
  // temporary file rather than a partial identifier.
  const std::string temporary = path + "_tmp";
  try {
    fs.CreateDirectories(folder);
    fs.WriteNewFile(temporary, {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()},
                    true);
    fs.Rename(temporary, path);
    fs.SyncDirectory(folder);
  } catch (const FileError& e) {
    Log::Warning(std::string("Device identifier not stored: ") + e.what());
    try {
      // Best-effort cleanup: a failed removal is swallowed so the new identifier is still
      // returned.
      fs.Remove(temporary);
    } catch (const FileError&) {
    }
  }
  return id;
}

}  // namespace Engine
