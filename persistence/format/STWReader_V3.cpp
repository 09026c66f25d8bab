// The reader of version-3 data.
#include "persistence/format/STWReader_V3.h"

#include <exception>

#include "persistence/format/STWExceptions.h"
#include "persistence/format/STWKey.h"

namespace Tamsel::Stowen {
namespace {

// Reads version-3 data, where each value names its own types. ReadAll takes the entry count and
// passes each value to ReadObjectWithTypeInfo, which resolves the identifiers and leaves the
// payload to the base class. An entry that fails ends the whole read, unlike in the legacy reader.
const STWType& Lookup(std::int32_t hash) {
  const STWType* type = STWTypeManager::GetSTWType(hash);
  if (!type) throw STWInvalidDataException("Invalid hash: " + std::to_string(hash));
  return *type;
}

// A key (at least one byte), a marker and an identifier.
constexpr std::size_t kMinTableEntrySize = 6;

}  // namespace

STWValue STWReader_V3::ReadObjectWithTypeInfo() {
  ValueScope scope(*this);
  const std::uint8_t marker = ReadByte();
  const std::int32_t valueHash = ReadInt32();
  const bool isDictionary = marker == static_cast<std::uint8_t>(STWKey::Dictionary);
  // Must be consumed before the payload, which follows it directly.
  const std::int32_t keyHash = isDictionary ? ReadInt32() : 0;
  const STWType& valueType = Lookup(valueHash);
  const STWType* keyType = isDictionary ? &Lookup(keyHash) : nullptr;
  switch (static_cast<STWKey>(marker)) {
    case STWKey::Collection:
      return ReadBoxedList(valueType);
    case STWKey::Dictionary:
      return ReadBoxedDictionary(*keyType, valueType);
    case STWKey::Object:
      return valueType.ReadBoxed(*this);
    default:
      break;
  }
  // Reached by unknown bytes and by known markers that describe no value here, such as Tag, so the
  // name is optional.
  auto name = STWKeyName(marker);
  throw UnhandledEnumValueException(name ? std::string(*name) : std::to_string(marker));
}

STWData STWReader_V3::ReadAll() {
  Reset();
  // Ten entries need at least 60 remaining bytes.
  const std::int32_t count = CheckCount(ReadInt32(), kMinTableEntrySize);
  STWData data;
  for (std::int32_t i = 0; i < count; ++i) {
    std::string key;
    try {
      key = ReadString();
      data.Set(key, ReadObjectWithTypeInfo());
    } catch (const std::exception&) {
      // The key is empty when the entry broke off inside it.
      const std::string entry = "entry " + std::to_string(i + 1);
      STWRethrowWithContext(key.empty() ? entry : entry + " (key \"" + STWEscape(key) + "\")");
    }
  }
  return data;
}

}  // namespace Tamsel::Stowen
