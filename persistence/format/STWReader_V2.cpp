// The reader of legacy data.
#include "persistence/format/STWReader_V2.h"

#include "persistence/format/STWExceptions.h"
#include "persistence/format/STWKey.h"
#include "platform/diagnostics/TSLogger.h"

namespace Tamsel::Stowen {
namespace {

// Reads legacy data as a table of tagged records or as single values behind a type header. ReadAll
// lets Next find each record, then ReadObjectWithTypeInfo parses the header and hands the payload
// to the base class, which calls back into the count overrides here. CurrentTag links these steps:
// it holds the start of the next record, so the walk does not depend on how much of a value was
// consumed.
const TSLogger& Logger() {
  static const auto logger = TSLogger::Create("STWReader_V2");
  return *logger;
}

constexpr std::uint8_t kTag = static_cast<std::uint8_t>(STWKey::Tag);
constexpr std::uint8_t kDictionary = static_cast<std::uint8_t>(STWKey::Dictionary);
constexpr std::uint8_t kCollection = static_cast<std::uint8_t>(STWKey::Collection);

const STWType& Lookup(std::int32_t hash) {
  const STWType* type = STWTypeManager::GetSTWType(hash);
  if (!type) throw STWInvalidDataException("Invalid hash: " + std::to_string(hash));
  return *type;
}

}  // namespace

void STWReader_V2::Reset() {
  STWReader::Reset();
  // Next seeks from this position and ignores where the stream stands, so both must go back
  // together.
  CurrentTag = STWTag{{}, FileHeaderLength()};
}

void STWReader_V2::Initialize() {
  // Runs once, from Create. A later Reset returns to the start of the data, before this header.
  if (FileFormatVersion() == 1 && Settings().LegacyCompatMode) ReadHeader();
}

bool STWReader_V2::ReadsEncryptedBlocks() const {
  return FileFormatVersion() == 1 &&
         Settings().encryptionType == STWSettings::EncryptionType::Obfuscation;
}

// Loops over marker bytes until 255 introduces a type identifier. For example, 81, 255 and an
// identifier describe a list, while 255 alone with an identifier leaves the marker at Null, a
// single value.
STWHeader STWReader_V2::ReadHeader() {
  std::uint8_t current = static_cast<std::uint8_t>(STWKey::Null);
  for (;;) {
    const std::uint8_t b = ReadByte();
    if (b == kTag) {
      (void)ReadString();
      (void)ReadInt32();
      continue;
    }
    if (b == static_cast<std::uint8_t>(STWKey::Obfuscate) ||
        b == static_cast<std::uint8_t>(STWKey::Terminator)) {
      continue;
    }
    if (b == 255) {
      const std::int32_t id = ReadInt32();
      if (current == kDictionary) return {STWKey::Dictionary, id, 0};
      return {static_cast<STWKey>(current), 0, id};
    }
    // Tested before the general range below, which would also accept 82.
    if (b == kDictionary) {
      const std::uint8_t next = ReadByte();
      if (next == 255) {
        // The value identifier is stored ahead of the key identifier, the reverse of the order in
        // STWHeader.
        const std::int32_t valueType = ReadInt32();
        const std::int32_t keyType = ReadInt32();
        return {STWKey::Dictionary, keyType, valueType};
      }
      current = kDictionary;
      continue;
    }
    if (b <= 100) {
      current = b;
      continue;
    }
    throw STWInvalidDataException("b >= 101: " + std::to_string(b));
  }
}

STWValue STWReader_V2::ReadObjectWithTypeInfo() {
  const STWHeader header = ReadHeader();
  const STWType& valueType = Lookup(header.valueType);
  const auto marker = static_cast<std::uint8_t>(header.collectionType);
  const STWType* keyType = marker == kDictionary ? &Lookup(header.keyType) : nullptr;
  // Opened after the header, which is therefore read from the outer stream; only the payload can
  // come from an encrypted block.
  ValueScope scope(*this);
  if (marker == kDictionary) return ReadBoxedDictionary(*keyType, valueType);
  if (marker == kCollection) return ReadBoxedList(valueType);
  return valueType.ReadBoxed(*this);
}

bool STWReader_V2::Next() {
  const std::int64_t start = CurrentTag.nextTagPosition;
  if (start < 0 || static_cast<std::uint64_t>(start) >= Length()) return false;
  Seek(static_cast<std::size_t>(start));
  const std::uint8_t b = ReadByte();
  if (b == 0) return false;
  if (b != kTag) throw STWInvalidDataException("Not a tag: " + std::to_string(b));
  std::string tag = ReadString();
  const std::int32_t length = ReadInt32();
  // The length counts from the end of its own field. A record at offset 0 with the tag "ab" has 1
  // + 1 + 2 + 4 = 8 bytes before its value, so length 10 puts the next record at 18.
  const std::int64_t next = static_cast<std::int64_t>(Position()) + length;
  // A record must end after it starts, or the walk would never end.
  if (next <= start) {
    throw STWInvalidDataException("Invalid record length " + std::to_string(length) + " for tag " +
                                  tag);
  }
  CurrentTag.tag = std::move(tag);
  CurrentTag.nextTagPosition = next;
  return true;
}

STWData STWReader_V2::ReadAll() {
  STWData data;
  if (Length() <= static_cast<std::size_t>(FileHeaderLength())) return data;
  Reset();
  // Errors from Next leave the method, since without a valid record frame there is no next
  // position. A value that fails costs only its own record.
  while (Next()) {
    try {
      data.Set(CurrentTag.tag, ReadObjectWithTypeInfo());
    } catch (const std::exception& e) {
      Logger().LogException(e);
      Logger().LogError("Failed to read tag entry: " + STWEscape(CurrentTag.tag));
    }
  }
  return data;
}

std::int32_t STWReader_V2::ReReadSuspiciousCount(std::int32_t count, std::int32_t threshold,
                                                 std::size_t back) {
  if (FileFormatVersion() != 2 || count < threshold || Length() == 0) return count;
  // Multiplied as unsigned because signed overflow would be undefined; the result wraps to 32
  // bits.
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) * 4u);
  if (static_cast<std::int64_t>(Remaining()) < static_cast<std::int64_t>(product)) {
    // With back = 3 the second read starts one byte later than the first. The bytes 00 05 00 00 00
    // first give 1280; if fewer than 5120 bytes remain, the re-read gives 5.
    Seek(Position() - back);
    return ReadInt32();
  }
  return count;
}

std::int32_t STWReader_V2::ReadListCount(std::size_t minElementSize) {
  if (FileFormatVersion() == 1) Skip(1);
  const std::int32_t count = ReReadSuspiciousCount(ReadInt32(), 256, 3);
  return CheckCount(count, minElementSize);
}

std::int32_t STWReader_V2::ReadDictionaryCount(std::size_t minEntrySize) {
  if (FileFormatVersion() == 1) Skip(2);
  // Stepping back 2 shifts the field by two bytes: 00 00 05 00 00 00 reads as 327680 first and as
  // 5 on the second try.
  const std::int32_t count = ReReadSuspiciousCount(ReadInt32(), 65536, 2);
  return CheckCount(count, minEntrySize);
}

}  // namespace Tamsel::Stowen
