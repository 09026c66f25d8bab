// The preferences store: loading with its error rules, autosave and the whole-table writes.
#include "persistence/prefs/STWPrefs.h"

#include <stdexcept>

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/storage/STW.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/TSLogger.h"

namespace Tamsel::Stowen {
namespace {

const TSLogger& Logger() {
  static const auto logger = TSLogger::Create("STWPrefs");
  return *logger;
}

}  // namespace

// Load errors: data that is not in the format is deleted when the settings ask for it (the
// store starts empty); any other error is reported with IgnoreExceptions (the store starts
// empty and the file stays until the next save replaces it) and propagates without.
STWPrefs::STWPrefs(std::string identifier, const Settings& settings)
    : _identifier(std::move(identifier)), _settings(settings) {
  try {
    ReadExistingData();
  } catch (const STWInvalidDataException& e) {
    _data.Clear();
    if (_settings.DiscardFileOnInvalidData) {
      Logger().Log("Discarded " + _identifier + ": " + e.what());
      STW::Delete(_identifier);
      return;
    }
    HandleError(std::current_exception());
  } catch (...) {
    _data.Clear();
    HandleError(std::current_exception());
  }
}

STWPrefs::STWPrefs(std::string identifier) : STWPrefs(std::move(identifier), Settings()) {}

STWPrefs::~STWPrefs() = default;

STWSettings STWPrefs::GetSTWSettings() const {
  STWSettings settings(_identifier);
  if (_settings.EncryptionType == EncryptionType::Obfuscation) {
    settings.encryptionType = STWSettings::EncryptionType::Obfuscation;
  }
  return settings;
}

// A legacy file is a tagged table; a version-3 file a count, then keys and self-describing
// values. When the main file does not read, the other stored copies are tried.
void STWPrefs::ReadExistingData() {
  if (!STW::Exists(_identifier)) return;
  STWData data;
  STWReader::ReadFirstClean(GetSTWSettings(),
                            [&data](STWReader& reader) { data = reader.ReadAll(); });
  _data = std::move(data);
}

void STWPrefs::HandleError(std::exception_ptr error) const {
  if (!_settings.IgnoreExceptions) std::rethrow_exception(error);
  CrashReporter::ReportAsNonFatal(error);
}

void STWPrefs::Set(const std::string& key, const char* value) {
  if (!value) throw std::invalid_argument("A null string cannot be stored under " + key);
  Set<std::string>(key, std::string(value));
}

void STWPrefs::Clear() {
  _data.Clear();
  _isDirty = true;
  RunAutosave();
}

void STWPrefs::RunAutosave() {
  if (DisableAutosave) return;
  switch (_settings.Autosave) {
    case AutosaveMode::Disabled:
      return;
    case AutosaveMode::Sync:
      Save();
      return;
    case AutosaveMode::Async:
      // The task is complete here; an error it holds (only without IgnoreExceptions) is not
      // dropped but raised to the caller of the change.
      SaveAsync().Get();
      return;
  }
}

void STWPrefs::Save() {
  if (_isDirty) SaveRunner();
}

STWPrefs::SaveTask STWPrefs::SaveAsync() {
  try {
    Save();
    return SaveTask();
  } catch (...) {
    return SaveTask(std::current_exception());
  }
}

// Data the writer calls invalid is reported, the stored file deleted and the write tried once
// more. Any other error of the first try, or any error of the second, follows IgnoreExceptions;
// the store stays dirty, so the next save tries again.
void STWPrefs::SaveRunner() {
  bool retry = false;
  try {
    WriteData();
  } catch (const STWInvalidDataException&) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    retry = true;
  } catch (...) {
    HandleError(std::current_exception());
  }
  if (!retry) return;
  STW::Delete(_identifier);
  try {
    WriteData();
  } catch (...) {
    HandleError(std::current_exception());
  }
}

void STWPrefs::WriteData() {
  STWWriter writer(GetSTWSettings());
  writer.WriteAll(_data);
  writer.Save();
  _isDirty = false;
}

}  // namespace Tamsel::Stowen
