// The save facade.
#include "persistence/storage/STW.h"

#include "persistence/storage/STWFileStorage.h"
#include "persistence/storage/STWStorage.h"

namespace Tamsel::Stowen {

// Turns a bare identifier into settings and hands the work to the storage layer. Exists and Delete
// pass through the medium switch with default settings, which select the file medium, while
// DeleteTemporary calls that medium directly.
STWSettings STW::MakeSettings(const std::string& identifier, const STWSettings* settings) {
  return settings ? settings->Clone(identifier) : STWSettings(identifier);
}

bool STW::Exists(const std::string& identifier) {
  return STWStorage::Exists(STWSettings(identifier));
}

void STW::Delete(const std::string& identifier) {
  STWStorage::Delete(STWSettings(identifier));
}

void STW::DeleteTemporary(const std::string& identifier) {
  STWFileStorage::DeleteTemporary(STWSettings(identifier));
}

}  // namespace Tamsel::Stowen
