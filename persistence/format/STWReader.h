// The reader base: opens the data, picks the reader of its version, reads primitives and values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "persistence/format/STWData.h"
#include "persistence/format/STWStream.h"
#include "persistence/format/STWValue.h"
#include "persistence/storage/STWSettings.h"
#include "persistence/storage/STWStorage.h"
#include "persistence/types/STWTypeManager.h"
#include "persistence/types/STWValueTypes.h"

namespace Tamsel::Stowen {

// Every read is bounds-checked: data that ends inside a value raises STWEndOfDataException, and
// a count that the remaining bytes cannot hold is refused before anything is allocated for it.
class STWReader {
 public:
  // Opens the data of the settings and returns the reader of its version, at the first value.
  static std::unique_ptr<STWReader> Create(const STWSettings& settings);
  // The same over stored copy `copy` (see STWStorage::OpenForReading); none when there is no
  // such copy.
  static std::unique_ptr<STWReader> Create(const STWSettings& settings, std::size_t copy);
  // The same over a storage the caller has opened for reading.
  static std::unique_ptr<STWReader> Create(std::unique_ptr<STWStorage> openedStorage);

  // Runs `read` on a reader of the data. When a stored copy does not read cleanly (a torn or
  // damaged file), the next copy in read order is tried; when none does, the first copy's
  // error is raised.
  static void ReadFirstClean(const STWSettings& settings,
                             const std::function<void(STWReader&)>& read);

  // The 16-bit version after the magic (first byte plus second byte x 256), else 1. The stream
  // position is kept.
  static int GetFileFormatVersion(STWMemoryStream& stream);

  virtual ~STWReader();
  STWReader(const STWReader&) = delete;
  STWReader& operator=(const STWReader&) = delete;

  STWStorage& Storage() const { return *_storage; }
  const STWSettings& Settings() const { return *_settings; }
  int FileFormatVersion() const { return _fileFormatVersion; }
  int FileHeaderLength() const { return _fileHeaderLength; }
  std::size_t Position() const { return _stream->Position(); }
  std::size_t Length() const { return _stream->Length(); }
  std::size_t Remaining() const { return _stream->Remaining(); }

  // One value of type T without type information.
  template <class T>
  T Read();
  // An array payload (count, then the elements) as a vector.
  template <class T>
  std::vector<T> ReadArray();

  std::uint8_t ReadByte();
  std::int8_t ReadSByte() { return static_cast<std::int8_t>(ReadByte()); }
  std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian(2)); }
  std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadLittleEndian(2)); }
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }
  std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadLittleEndian(4)); }
  std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadLittleEndian(8)); }
  std::uint64_t ReadUInt64() { return ReadLittleEndian(8); }
  float ReadSingle();
  double ReadDouble();
  Decimal ReadDecimal();
  bool ReadBoolean() { return ReadByte() != 0; }
  char16_t ReadChar();
  std::string ReadString();
  // Built-in layouts the serializers share.
  Color ReadColor();
  Vector3 ReadVector3();

  // One self-describing value.
  virtual STWValue ReadObjectWithTypeInfo() = 0;
  // The whole data as a keyed table.
  virtual STWData ReadAll() = 0;
  // Back to the first value.
  virtual void Reset();
  void Dispose();

 protected:
  STWReader(std::unique_ptr<STWStorage> storage, int fileFormatVersion, int fileHeaderLength);

  virtual void Initialize() {}
  // Counts of the payload framings; the legacy reader adds its quirks.
  virtual std::int32_t ReadArrayCount(std::size_t minElementSize);
  virtual std::int32_t ReadListCount(std::size_t minElementSize);
  virtual std::int32_t ReadDictionaryCount(std::size_t minEntrySize);
  // Refuses a negative count and one that the remaining bytes cannot hold.
  std::int32_t CheckCount(std::int32_t count, std::size_t minElementSize) const;
  // Whether values read at the outer level are encrypted blocks (legacy version 1).
  virtual bool ReadsEncryptedBlocks() const { return false; }

  STWValue ReadBoxedList(const STWType& valueType);
  STWValue ReadBoxedDictionary(const STWType& keyType, const STWType& valueType);

  void Seek(std::size_t position) { _stream->Seek(position); }
  void Skip(std::size_t n);
  std::span<const std::uint8_t> Take(std::size_t n);
  std::uint64_t ReadLittleEndian(int bytes);

  // Marks one value read; the outermost one of a version-1 obfuscated file is read from its
  // decrypted block, with the reader switched to the block's bytes until the value is done.
  class ValueScope {
   public:
    explicit ValueScope(STWReader& reader);
    ~ValueScope();
    ValueScope(const ValueScope&) = delete;
    ValueScope& operator=(const ValueScope&) = delete;

   private:
    STWReader& _reader;
    STWMemoryStream* _outerStream = nullptr;
    const STWSettings* _outerSettings = nullptr;
    std::unique_ptr<STWMemoryStream> _block;
    std::unique_ptr<STWSettings> _blockSettings;
  };

 private:
  std::unique_ptr<STWStorage> _storage;
  STWMemoryStream* _stream;
  const STWSettings* _settings;
  int _fileFormatVersion;
  int _fileHeaderLength;
  int _depth = 0;
};

template <class T>
T STWReader::Read() {
  static_assert(!std::is_same_v<T, STWValue>, "a value without type information needs its type");
  using Traits = STWTypeTraits<T>;
  const STWTypeData typeData = STWTypeManager::GetTypeData<T>();
  ValueScope scope(*this);
  if constexpr (Traits::Category == STWTypeCategory::Object) {
    return STWTakeValue<T>(*typeData.ValueType, *this);
  } else if constexpr (Traits::Category == STWTypeCategory::Array) {
    static_assert(!std::is_same_v<T, std::span<typename Traits::Element>> &&
                      !std::is_same_v<T, std::span<const typename Traits::Element>>,
                  "a span cannot be read into; use ReadArray");
    using E = typename Traits::Element;
    const std::int32_t count = ReadArrayCount(typeData.ValueType->MinPayloadSize());
    if (static_cast<std::size_t>(count) != Traits::Size) {
      throw STWInvalidDataException("Array of " + std::to_string(Traits::Size) +
                                    " elements stored with " + std::to_string(count));
    }
    T out{};
    for (auto& element : out) element = STWTakeValue<E>(*typeData.ValueType, *this);
    return out;
  } else if constexpr (Traits::Category == STWTypeCategory::Collection) {
    using E = typename Traits::Element;
    const std::int32_t count = ReadListCount(typeData.ValueType->MinPayloadSize());
    T out;
    if constexpr (requires { out.reserve(std::size_t{}); }) out.reserve(STWReserveCount(count));
    for (std::int32_t i = 0; i < count; ++i)
      out.push_back(STWTakeValue<E>(*typeData.ValueType, *this));
    return out;
  } else {
    using K = typename Traits::Key;
    using V = typename Traits::Value;
    const std::int32_t count = ReadDictionaryCount(typeData.KeyType->MinPayloadSize() +
                                                   typeData.ValueType->MinPayloadSize());
    T out;
    for (std::int32_t i = 0; i < count; ++i) {
      K key = STWTakeValue<K>(*typeData.KeyType, *this);
      V value = STWTakeValue<V>(*typeData.ValueType, *this);
      if (!out.emplace(std::move(key), std::move(value)).second) {
        throw STWInvalidDataException("Duplicate key in dictionary");
      }
    }
    return out;
  }
}

template <class T>
std::vector<T> STWReader::ReadArray() {
  const STWType* type = STWTypeManager::GetSTWTypeFor<T>();
  if (!type) throw STWTypeNotSupportedException(typeid(T));
  ValueScope scope(*this);
  const std::int32_t count = ReadArrayCount(type->MinPayloadSize());
  std::vector<T> out;
  out.reserve(STWReserveCount(count));
  for (std::int32_t i = 0; i < count; ++i) out.push_back(STWTakeValue<T>(*type, *this));
  return out;
}

}  // namespace Tamsel::Stowen
