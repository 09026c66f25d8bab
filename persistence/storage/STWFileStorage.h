// The file medium: a main file, its optional backup and the temporary file of a safe replace.
#pragma once

#include "persistence/storage/STWFilenameData.h"
#include "persistence/storage/STWStorage.h"

namespace Tamsel::Stowen {

class STWFileStorage final : public STWStorage {
 public:
  static constexpr const char* BackupSuffix = "_bak";
  static constexpr const char* TemporarySuffix = "_tmp";
  // The largest file a load reads; a larger one is refused before it is read.
  static constexpr std::size_t MaxFileBytes = 4u << 20;

  // Refuses an identifier ending in "_tmp".
  explicit STWFileStorage(STWSettings settings);

  // Main file, or a temporary file with contents, or (with useBackupFile) the backup.
  static bool Exists(const STWSettings& settings);
  // Deletes the temporary file, the backup and the main file, whatever the settings.
  static void Delete(const STWSettings& settings);
  // Deletes only the temporary file.
  static void DeleteTemporary(const STWSettings& settings);

  const STWFilenameData& FilenameData() const { return _filenameData; }
  std::string MainFilePath() const { return _filenameData.filePath; }
  std::string BackupFilePath() const { return _filenameData.filePath + BackupSuffix; }
  std::string TemporaryFilePath() const { return _filenameData.filePath + TemporarySuffix; }

  std::string CopyName(std::size_t copy) const override;

 protected:
  // The safe replace: the temporary file is written in full and synced, the backup (when asked)
  // is made as a second name of the main file, then the temporary file is renamed over the main
  // file in one step and the folder is synced. Until that rename the main file is untouched;
  // on any failure before it the temporary file is removed and the error propagates.
  void DoSave(std::span<const std::uint8_t> bytes) override;
  // The stored copies in read order: main file, backup (with useBackupFile), temporary file
  // (unless it is empty).
  std::optional<std::vector<std::uint8_t>> DoCreateReadStream(std::size_t copy) override;

 private:
  std::vector<std::string> ExistingCopies() const;
  void MakeBackup();

  STWFilenameData _filenameData;
};

}  // namespace Tamsel::Stowen
