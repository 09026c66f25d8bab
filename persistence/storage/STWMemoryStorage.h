// The memory medium: the file's bytes in a byte array.
#pragma once

#include "persistence/storage/STWStorage.h"

namespace Tamsel::Stowen {

class STWMemoryStorage final : public STWStorage {
 public:
  // Contents start as the settings' byteContents.
  explicit STWMemoryStorage(STWSettings settings);
  STWMemoryStorage(std::vector<std::uint8_t> bytes, STWSettings settings);

  // The stored bytes (none before a save when the settings had none).
  const std::optional<std::vector<std::uint8_t>>& Contents() const { return _contents; }

 protected:
  void DoSave(std::span<const std::uint8_t> bytes) override;
  std::optional<std::vector<std::uint8_t>> DoCreateReadStream(std::size_t copy) override;

 private:
  std::optional<std::vector<std::uint8_t>> _contents;
};

}  // namespace Tamsel::Stowen
