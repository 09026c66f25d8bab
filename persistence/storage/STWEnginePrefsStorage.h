// The engine-preferences medium: the file's bytes as Base64 text under the identifier's key.
#pragma once

#include <string>
#include <string_view>

#include "persistence/storage/STWStorage.h"

namespace Tamsel::Stowen {

class STWEnginePrefsStorage final : public STWStorage {
 public:
  explicit STWEnginePrefsStorage(STWSettings settings) : STWStorage(std::move(settings)) {}

  static bool Exists(const STWSettings& settings);
  static void Delete(const STWSettings& settings);

  // Standard Base64 with padding.
  static std::string ToBase64(std::span<const std::uint8_t> bytes);
  // Raises STWInvalidDataException on text that is not standard Base64.
  static std::vector<std::uint8_t> FromBase64(std::string_view text);

 protected:
  // Sets the key and writes the preferences to their medium.
  void DoSave(std::span<const std::uint8_t> bytes) override;
  // The decoded value of the key; an empty stream when the key is absent.
  std::optional<std::vector<std::uint8_t>> DoCreateReadStream(std::size_t copy) override;
};

}  // namespace Tamsel::Stowen
