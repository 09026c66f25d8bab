// The storage base and the choice of medium.
#include "persistence/storage/STWStorage.h"

#include "persistence/format/OCTools.h"
#include "persistence/format/STWExceptions.h"
#include "persistence/format/STWReader.h"
#include "persistence/storage/STWEnginePrefsStorage.h"
#include "persistence/storage/STWFileStorage.h"
#include "persistence/storage/STWMemoryStorage.h"

namespace Tamsel::Stowen {
namespace {

// Chooses the medium and runs the life of a single stream on top of it. The static functions
// switch on the save location, while an instance goes from closed to open for writing or reading
// and back through Save or Dispose. Scrambling happens here, between the stream and the medium's
// DoSave and DoCreateReadStream, so the media handle finished bytes only.
std::string LocationName(STWSettings::SaveLocation location) {
  switch (location) {
    case STWSettings::SaveLocation::EnginePrefs:
      return "EnginePrefs";
    case STWSettings::SaveLocation::File:
      return "File";
    case STWSettings::SaveLocation::Memory:
      return "Memory";
  }
  return std::to_string(static_cast<int>(location));
}

}  // namespace

STWStorage::~STWStorage() = default;

std::unique_ptr<STWStorage> STWStorage::Create(const STWSettings& settings) {
  switch (settings.saveLocation) {
    case STWSettings::SaveLocation::EnginePrefs:
      return std::make_unique<STWEnginePrefsStorage>(settings);
    case STWSettings::SaveLocation::Memory:
      return std::make_unique<STWMemoryStorage>(settings);
    case STWSettings::SaveLocation::File:
      return std::make_unique<STWFileStorage>(settings);
  }
  // A value outside the enumeration gives null here, whereas Exists and Delete throw for it.
  return nullptr;
}

bool STWStorage::Exists(const STWSettings& settings) {
  switch (settings.saveLocation) {
    case STWSettings::SaveLocation::EnginePrefs:
      return STWEnginePrefsStorage::Exists(settings);
    case STWSettings::SaveLocation::File:
      return STWFileStorage::Exists(settings);
    case STWSettings::SaveLocation::Memory:
      // Memory contents belong to a storage object, and a static call has none to look into.
      return false;
  }
  throw UnhandledEnumValueException(LocationName(settings.saveLocation));
}

void STWStorage::Delete(const STWSettings& settings) {
  switch (settings.saveLocation) {
    case STWSettings::SaveLocation::EnginePrefs:
      STWEnginePrefsStorage::Delete(settings);
      return;
    case STWSettings::SaveLocation::File:
      STWFileStorage::Delete(settings);
      return;
    case STWSettings::SaveLocation::Memory:
      return;
  }
  throw UnhandledEnumValueException(LocationName(settings.saveLocation));
}

void STWStorage::OpenForWriting() {
  if (_stream) throw STWException("A stream is already opened");
  _stream = std::make_unique<STWMemoryStream>();
  _isWriting = true;
}

bool STWStorage::OpenForReading(std::size_t copy) {
  // A stream must be closed with Save or Dispose before the next open, even to try another copy.
  if (_stream) throw STWException("A stream is already opened");
  auto bytes = DoCreateReadStream(copy);
  // The storage is still closed at this point, and also when the medium throws, so the caller can
  // go on to another copy.
  if (!bytes) return false;
  if (_settings.encryptionType == STWSettings::EncryptionType::Obfuscation) {
    STWMemoryStream probe(std::move(*bytes));
    // The version decides whether to descramble, so it is read from the bytes as stored. They move
    // into the probe and back out without being copied.
    const int version = STWReader::GetFileFormatVersion(probe);
    bytes = std::move(probe.MutableBytes());
    // Version 1 and 2 data is not scrambled as a whole (version-1 blocks are the reader's).
    if (version > 2) OCTools::LCG(*bytes, 6, _settings.globalOCSeed);
  }
  _stream = std::make_unique<STWMemoryStream>(std::move(*bytes));
  _isWriting = false;
  return true;
}

void STWStorage::Save() {
  if (!_stream) throw STWException("No stream to save");
  if (!_isWriting) throw STWException("Not a writing stream");
  std::vector<std::uint8_t> bytes = std::move(_stream->MutableBytes());
  // Closing before DoSave leaves the object ready for a new open if the medium throws, but the
  // written bytes are gone by then: a retry has to write them again.
  _stream.reset();
  _isWriting = false;
  if (_settings.encryptionType == STWSettings::EncryptionType::Obfuscation) {
    // These arguments must match those in OpenForReading, or the data does not read back.
    OCTools::LCG(bytes, 6, _settings.globalOCSeed);
  }
  DoSave(bytes);
}

void STWStorage::Dispose() {
  // Harmless when nothing is open; a Save after this throws.
  _stream.reset();
  _isWriting = false;
}

std::string STWStorage::CopyName(std::size_t copy) const {
  (void)copy;
  // Without fallback copies the identifier is name enough; the file medium overrides this with the
  // path of the copy.
  return _settings.Identifier();
}

}  // namespace Tamsel::Stowen
