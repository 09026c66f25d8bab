// The memory medium.
#include "persistence/storage/STWMemoryStorage.h"

namespace Tamsel::Stowen {

// Keeps the bytes in the object itself, so they last only as long as it does; each save replaces
// them whole.
STWMemoryStorage::STWMemoryStorage(STWSettings settings)
    : STWStorage(std::move(settings)), _contents(Settings().byteContents) {}

STWMemoryStorage::STWMemoryStorage(std::vector<std::uint8_t> bytes, STWSettings settings)
    : STWStorage(std::move(settings)), _contents(std::move(bytes)) {}

void STWMemoryStorage::DoSave(std::span<const std::uint8_t> bytes) {
  _contents.emplace(bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> STWMemoryStorage::DoCreateReadStream(std::size_t copy) {
  if (copy > 0) return std::nullopt;
  // The reader gets its own copy, so consuming the stream leaves the contents intact for another
  // read.
  return _contents.value_or(std::vector<std::uint8_t>{});
}

}  // namespace Tamsel::Stowen
