// Settings of a piece of saved data.
#include "persistence/storage/STWSettings.h"

namespace Tamsel::Stowen {

STWSettings STWSettings::Clone(std::string identifier) const {
  STWSettings copy(std::move(identifier));
  copy.saveLocation = saveLocation;
  copy.useBackupFile = useBackupFile;
  copy.encryptionType = encryptionType;
  copy.LegacyCompatMode = LegacyCompatMode;
  return copy;
}

}  // namespace Tamsel::Stowen
