// What a piece of saved data is called, where it is stored and how.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/format/OCTools.h"

namespace Tamsel::Stowen {

class STWSettings {
 public:
  enum class SaveLocation {
    EnginePrefs = 0,  // a Base64 string in the engine's key-value preferences
    File = 1,         // a file under the persistent data folder (or an absolute path)
    Memory = 2,       // a byte array
  };
  enum class EncryptionType { None = 0, Obfuscation = 1 };

  STWSettings() = default;
  explicit STWSettings(std::string identifier) : _identifier(std::move(identifier)) {}

  // The preference key, or the relative or absolute file path.
  const std::string& Identifier() const { return _identifier; }

  SaveLocation saveLocation = SaveLocation::File;
  // File medium: keep the previous file as "<path>_bak".
  bool useBackupFile = false;
  std::int32_t globalOCSeed = OCTools::DefaultSeed;
  EncryptionType encryptionType = EncryptionType::None;
  // A version-1 single value starts with a legacy type header.
  bool LegacyCompatMode = false;
  // Initial contents of a memory medium.
  std::optional<std::vector<std::uint8_t>> byteContents;

  // New settings for `identifier` with this medium, backup, scrambling and legacy flag; the
  // seed is the default one and there are no byte contents.
  STWSettings Clone(std::string identifier) const;
  STWSettings Clone() const { return Clone(_identifier); }

 private:
  std::string _identifier;
};

}  // namespace Tamsel::Stowen
