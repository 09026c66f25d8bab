// The file medium and its safe replace.
#include "persistence/storage/STWFileStorage.h"

#include <string_view>

#include "persistence/format/STWExceptions.h"
#include "persistence/storage/FileUtils.h"
#include "platform/FileSystem.h"
#include "platform/diagnostics/TSLogger.h"

namespace Tamsel::Stowen {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

const TSLogger& Logger() {
  static const auto logger = TSLogger::Create("STWFileStorage");
  return *logger;
}

// A temporary file holds a copy only once its bytes are written: an empty one is what a kill
// between its creation and its write leaves, and is neither read nor promoted (the next write
// replaces it).
bool HoldsTemporaryCopy(const Engine::IFileSystem& fs, const std::string& tmp) {
  return fs.FileExists(tmp) && fs.FileSize(tmp) > 0;
}

}  // namespace

STWFileStorage::STWFileStorage(STWSettings settings) : STWStorage(std::move(settings)) {
  if (EndsWith(Settings().Identifier(), TemporarySuffix)) {
    throw STWException(std::string("File Identifier must not end with ") + TemporarySuffix);
  }
  _filenameData = STWFilenameData(Settings().Identifier());
}

bool STWFileStorage::Exists(const STWSettings& settings) {
  STWFilenameData data(settings.Identifier());
  Engine::IFileSystem& fs = Engine::FileSystem();
  return fs.FileExists(data.filePath) || HoldsTemporaryCopy(fs, data.filePath + TemporarySuffix) ||
         (settings.useBackupFile && fs.FileExists(data.filePath + BackupSuffix));
}

// Every copy a later load could fall back to goes, the main file last: an interrupted delete
// leaves the data as it was or gone, never an older copy in its place.
void STWFileStorage::Delete(const STWSettings& settings) {
  STWFilenameData data(settings.Identifier());
  FileUtils::SafeDelete(data.filePath + TemporarySuffix);
  FileUtils::SafeDelete(data.filePath + BackupSuffix);
  FileUtils::SafeDelete(data.filePath);
}

void STWFileStorage::DeleteTemporary(const STWSettings& settings) {
  FileUtils::SafeDelete(STWFilenameData(settings.Identifier()).filePath + TemporarySuffix);
}

std::vector<std::string> STWFileStorage::ExistingCopies() const {
  Engine::IFileSystem& fs = Engine::FileSystem();
  std::vector<std::string> copies;
  if (fs.FileExists(MainFilePath())) copies.push_back(MainFilePath());
  if (Settings().useBackupFile && fs.FileExists(BackupFilePath()))
    copies.push_back(BackupFilePath());
  if (HoldsTemporaryCopy(fs, TemporaryFilePath())) copies.push_back(TemporaryFilePath());
  return copies;
}

std::string STWFileStorage::CopyName(std::size_t copy) const {
  try {
    auto copies = ExistingCopies();
    if (copy < copies.size()) return copies[copy];
  } catch (...) {
  }
  return MainFilePath();
}

std::optional<std::vector<std::uint8_t>> STWFileStorage::DoCreateReadStream(std::size_t copy) {
  auto copies = ExistingCopies();
  if (copies.empty() && copy == 0) {
    throw STWException("No file or backup found for identifier " + Settings().Identifier());
  }
  if (copy >= copies.size()) return std::nullopt;
  std::vector<std::uint8_t> bytes =
      Engine::FileSystem().ReadFileBounded(copies[copy], MaxFileBytes);
  // Every file this medium writes holds at least the header: an empty one is damage (a lost
  // write), never an empty table.
  if (bytes.empty()) throw STWInvalidDataException("The file " + copies[copy] + " is empty");
  return bytes;
}

void STWFileStorage::MakeBackup() {
  Engine::IFileSystem& fs = Engine::FileSystem();
  FileUtils::SafeDelete(BackupFilePath());
  try {
    // A second name of the main file: there is no moment without a main file.
    fs.Link(MainFilePath(), BackupFilePath());
  } catch (const Engine::FileError& e) {
    // File systems without hard links get a copy; the main file stays in place meanwhile.
    Logger().LogWarning(std::string("Backup by link failed, copying instead: ") + e.what());
    fs.WriteFile(BackupFilePath(), fs.ReadFile(MainFilePath()), /*durable=*/true);
  }
}

void STWFileStorage::DoSave(std::span<const std::uint8_t> bytes) {
  Engine::IFileSystem& fs = Engine::FileSystem();
  const std::string folder = _filenameData.directoryPath();
  const std::string main = MainFilePath();
  const std::string tmp = TemporaryFilePath();

  if (!folder.empty() && !fs.DirectoryExists(folder)) fs.CreateDirectories(folder);
  // A temporary file without a main file is the newest copy an interrupted save left behind;
  // it becomes the main file before the temporary file is written again.
  if (!fs.FileExists(main) && HoldsTemporaryCopy(fs, tmp)) fs.Rename(tmp, main);

  try {
    fs.WriteNewFile(tmp, bytes, /*durable=*/true);
    if (!fs.FileExists(tmp)) throw STWException("Temporary file doesn't exist: " + tmp);
    if (Settings().useBackupFile && fs.FileExists(main)) MakeBackup();
    fs.Rename(tmp, main);
  } catch (...) {
    FileUtils::SafeDelete(tmp);
    throw;
  }

  // The new contents are in place; a folder that cannot be synced only weakens durability.
  try {
    if (!folder.empty()) fs.SyncDirectory(folder);
  } catch (const std::exception& e) {
    Logger().LogError("Saved " + main + ", but syncing its folder failed: " + e.what());
  }
}

}  // namespace Tamsel::Stowen
