// The engine's key-value preferences: named strings kept in a file of the data folder.
#pragma once

#include <optional>
#include <string>

namespace Engine {

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Writes pending changes to the medium.
  virtual void Save() = 0;
};

// The process-wide store; defaults to the file-backed store in the persistent data folder.
IKeyValueStore& KeyValueStore();
// Installs `store` (not owned), or restores the default with nullptr.
void SetKeyValueStore(IKeyValueStore* store);

}  // namespace Engine
