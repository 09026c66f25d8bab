// The engine's key-value preferences kept in one checksummed file of the data folder.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

namespace Engine {

// Loads lazily on first use; Save() replaces the file through "<file>_tmp" and an atomic rename.
// A damaged or torn file is never trusted: the store falls back to a clean temporary copy, else
// starts empty (with a warning in the log) and rewrites the file at the next Save().
class FileKeyValueStore final : public IKeyValueStore {
 public:
  static constexpr const char* DefaultFileName = "engine_prefs";

  // `path` is the store's file; empty means DefaultFileName in the persistent data folder of
  // Engine::FileSystem() at first use.
  explicit FileKeyValueStore(std::string path = {});

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void Save() override;

  // Drops what is in memory; the next access loads the file again.
  void Reload();

  // The file layout, exposed for tests: "LGKV", version 1, entry count, entries (32-bit
  // lengths and bytes of key and value), then an FNV-1a 64-bit checksum of all bytes before it.
  static std::vector<std::uint8_t> Encode(const std::map<std::string, std::string>& entries);
  static std::optional<std::map<std::string, std::string>> Decode(
      std::span<const std::uint8_t> bytes);

 private:
  void EnsureLoaded() const;
  std::string FilePath() const;

  mutable std::mutex _mutex;
  mutable std::string _path;
  mutable bool _loaded = false;
  mutable std::map<std::string, std::string> _entries;
  bool _dirty = false;
};

}  // namespace Engine
