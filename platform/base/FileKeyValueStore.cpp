// The file-backed key-value preferences and the process-wide store slot.
#include "platform/base/FileKeyValueStore.h"

#include <atomic>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Engine {
namespace {

// Keeps string preferences in a map that is filled from one file on first access and written back
// by Save. Encode and Decode turn the map into bytes and back with the small helpers above them,
// and Decode yields nothing when the bytes break the layout. The calls that touch the map hold one
// mutex, and the private helpers count on it being held. Changes stay in memory until Save.
// KeyValueStore() hands out the installed store, or a default one when none is installed.
constexpr std::uint8_t kMagic[4] = {'L', 'G', 'K', 'V'};
constexpr std::uint8_t kVersion = 1;

// Xor comes before the multiply, and the product wraps at 64 bits. Changing that order or a
// constant would make saved files fail the check in Decode.
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Low byte first, whatever the machine's byte order: 258 is stored as 02 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Bounds-checked cursor over the file's bytes.
struct Cursor {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  bool U32(std::uint32_t& v) {
    // pos never passes bytes.size(), so this subtraction cannot wrap, whereas a sum of pos and a
    // huge length read from the file might.
    if (bytes.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
    pos += 4;
    return true;
  }
  bool String(std::string& s) {
    std::uint32_t n = 0;
    if (!U32(n) || bytes.size() - pos < n) return false;
    s.assign(reinterpret_cast<const char*>(bytes.data() + pos), n);
    pos += n;
    return true;
  }
};

std::string Parent(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::string path) : _path(std::move(path)) {}

std::vector<std::uint8_t> FileKeyValueStore::Encode(
    const std::map<std::string, std::string>& entries) {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.push_back(kVersion);
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  for (const auto& [key, value] : entries) {
    PutString(out, key);
    PutString(out, value);
  }
  std::uint64_t sum = Fnv1a64(out);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  return out;
}

std::optional<std::map<std::string, std::string>> FileKeyValueStore::Decode(
    std::span<const std::uint8_t> bytes) {
  // 17 bytes is the smallest valid file: magic, version, a count of zero and the checksum.
  if (bytes.size() < sizeof kMagic + 1 + 4 + 8) return std::nullopt;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || bytes[4] != kVersion) {
    return std::nullopt;
  }
  std::span<const std::uint8_t> body = bytes.first(bytes.size() - 8);
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i)
    stored |= static_cast<std::uint64_t>(bytes[body.size() + i]) << (8 * i);
  // The checksum is compared before the count and the lengths are used, so a torn file is rejected
  // here.
  if (stored != Fnv1a64(body)) return std::nullopt;

  Cursor c{body, 5};
  std::uint32_t count = 0;
  if (!c.U32(count)) return std::nullopt;
  std::map<std::string, std::string> entries;
  // A count larger than the data holds ends at the first failed read; nothing is allocated from
  // the count itself.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string key, value;
    if (!c.String(key) || !c.String(value)) return std::nullopt;
    entries[std::move(key)] = std::move(value);
  }
  // Bytes left between the last entry and the checksum also make the file invalid.
  if (c.pos != body.size()) return std::nullopt;
  return entries;
}

std::string FileKeyValueStore::FilePath() const {
  // The path is settled once: a later change of the data folder does not move the store, and
  // Reload keeps the path too.
  if (_path.empty()) _path = FileSystem().PersistentDataPath() + "/" + DefaultFileName;
  return _path;
}

void FileKeyValueStore::EnsureLoaded() const {
  if (_loaded) return;
  // Set before the reading, so a missing or damaged file is not read again at each access, only
  // after Reload.
  _loaded = true;
  _entries.clear();
  IFileSystem& fs = FileSystem();
  const std::string main = FilePath();
  // The main file first; a temporary file left by an interrupted save may be the only copy.
  for (const std::string& path : {main, main + "_tmp"}) {
    // The try is inside the loop, so an error on the main file still lets the temporary one have
    // its turn.
    try {
      if (!fs.FileExists(path)) continue;
      const std::vector<std::uint8_t> bytes = fs.ReadFile(path);
      // An empty temporary file is a save killed before its write: no copy, and no damage.
      if (bytes.empty() && path != main) continue;
      if (auto entries = Decode(bytes)) {
        _entries = std::move(*entries);
        return;
      }
      Log::Warning("Key-value store file is damaged and was ignored: " + path);
    } catch (const std::exception& e) {
      Log::Warning(std::string("Key-value store file cannot be read: ") + e.what());
    }
  }
}

bool FileKeyValueStore::HasKey(const std::string& key) const {
  std::lock_guard lock(_mutex);
  EnsureLoaded();
  return _entries.count(key) != 0;
}

std::optional<std::string> FileKeyValueStore::GetString(const std::string& key) const {
  std::lock_guard lock(_mutex);
  EnsureLoaded();
  auto it = _entries.find(key);
  if (it == _entries.end()) return std::nullopt;
  return it->second;
}

void FileKeyValueStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(_mutex);
  EnsureLoaded();
  _entries[key] = value;
  _dirty = true;
}

void FileKeyValueStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(_mutex);
  EnsureLoaded();
  // Deleting an absent key leaves the store unchanged, so the next Save has nothing to write for
  // it.
  if (_entries.erase(key) != 0) _dirty = true;
}

void FileKeyValueStore::Save() {
  std::lock_guard lock(_mutex);
  // Only calls that loaded the entries first set _dirty, so past this line the map is loaded
  // without calling EnsureLoaded.
  if (!_dirty) return;
  IFileSystem& fs = FileSystem();
  const std::string main = FilePath();
  const std::string tmp = main + "_tmp";
  const std::string folder = Parent(main);
  std::vector<std::uint8_t> bytes = Encode(_entries);
  if (!fs.DirectoryExists(folder)) fs.CreateDirectories(folder);
  try {
    // The contents are synced before the rename, so the main name does not come to point at data
    // still waiting to be written.
    fs.WriteNewFile(tmp, bytes, /*durable=*/true);
    fs.Rename(tmp, main);
  } catch (...) {
    // A failed cleanup is swallowed here so that the rethrow below reports the original error.
    // _dirty stays true, and the next Save tries again.
    try {
      fs.Remove(tmp);
    } catch (...) {
    }
    throw;
  }
  // The renamed file already holds the new entries, so a failed folder sync is only logged.
  _dirty = false;
  try {
    fs.SyncDirectory(folder);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Key-value store saved, but its folder was not synced: ") + e.what());
  }
}

void FileKeyValueStore::Reload() {
  std::lock_guard lock(_mutex);
  _loaded = false;
  _dirty = false;
  _entries.clear();
}

namespace {

std::atomic<IKeyValueStore*> gInstalledStore{nullptr};

FileKeyValueStore& DefaultStore() {
  static FileKeyValueStore* store = new FileKeyValueStore();  // never destroyed
  return *store;
}

}  // namespace

IKeyValueStore& KeyValueStore() {
  // Pairs with the release store in SetKeyValueStore, so a thread that sees the pointer also sees
  // the object built before it was installed. A null pointer selects the default store.
  IKeyValueStore* store = gInstalledStore.load(std::memory_order_acquire);
  return store ? *store : DefaultStore();
}

void SetKeyValueStore(IKeyValueStore* store) {
  gInstalledStore.store(store, std::memory_order_release);
}

}  // namespace Engine
