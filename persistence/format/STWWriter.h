// The version-3 writer: header, primitives, typed values with or without type information.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "persistence/format/STWKey.h"
#include "persistence/format/STWStream.h"
#include "persistence/format/STWValue.h"
#include "persistence/storage/STWSettings.h"
#include "persistence/storage/STWStorage.h"
#include "persistence/types/STWTypeManager.h"
#include "persistence/types/STWValueTypes.h"

namespace Tamsel::Stowen {

class STWData;

class STWWriter {
 public:
  static constexpr std::array<std::uint8_t, 4> MagicHeaderBytes = {0xEA, 0x20, 0x03, 0x88};
  static constexpr std::int16_t FileFormatVersion = 3;

  // Creates the storage of the settings, opens it for writing and writes the header.
  explicit STWWriter(const STWSettings& settings);
  // The same over a storage made by the caller.
  explicit STWWriter(std::unique_ptr<STWStorage> storage);
  // Disposes the storage; bytes written without Save() are dropped.
  ~STWWriter();
  STWWriter(const STWWriter&) = delete;
  STWWriter& operator=(const STWWriter&) = delete;

  STWStorage& Storage() const { return *_storage; }
  const STWSettings& Settings() const;

  // One value of type T (STWValue: of its actual type), with type information when asked.
  // Elements, keys and values inside a collection never carry type information.
  template <class T>
  void Write(const T& data, bool writeTypeInfo);
  // An array payload (count, then the elements) from any contiguous range.
  template <class T>
  void WriteArray(std::span<const T> elements, bool writeTypeInfo = false) {
    Write<std::span<const T>>(elements, writeTypeInfo);
  }
  // A keyed table: the entry count, then each key and its value with type information.
  void WriteAll(const STWData& data);

  // Primitive encodings, nothing else.
  void Write(std::uint8_t v) { _stream->WriteByte(v); }
  void Write(std::int8_t v) { _stream->WriteByte(static_cast<std::uint8_t>(v)); }
  void Write(std::int16_t v) { WriteLittleEndian(static_cast<std::uint16_t>(v), 2); }
  void Write(std::uint16_t v) { WriteLittleEndian(v, 2); }
  void Write(std::int32_t v) { WriteLittleEndian(static_cast<std::uint32_t>(v), 4); }
  void Write(std::uint32_t v) { WriteLittleEndian(v, 4); }
  void Write(std::int64_t v) { WriteLittleEndian(static_cast<std::uint64_t>(v), 8); }
  void Write(std::uint64_t v) { WriteLittleEndian(v, 8); }
  void Write(float v);
  void Write(double v);
  void Write(const Decimal& v);
  void Write(bool v) { _stream->WriteByte(v ? 1 : 0); }
  // One UTF-16 code unit as UTF-8; a surrogate cannot be written.
  void Write(char16_t v);
  void Write(std::string_view v);
  void Write(const std::string& v) { Write(std::string_view(v)); }
  // A null pointer cannot be written.
  void Write(const char* v);
  // The built-in layouts.
  void Write(const Color& v);
  void Write(const GradientColorKey& v);
  void Write(const Vector3& v);
  void Write(const Vector4& v);
  // Anything else must be written through Write<T>(value, writeTypeInfo).
  template <class T>
  void Write(T) = delete;

  // Type information for a value classified as `data`.
  void WriteTypeInfo(const STWTypeData& data);
  // A 32-bit count; raises when it does not fit.
  void WriteCount(std::size_t count);

  // Hands the written bytes to the storage.
  void Save();
  void Dispose();

 private:
  void Open();
  void WriteLittleEndian(std::uint64_t v, int bytes);
  void WriteBoxed(const STWValue& value, bool writeTypeInfo);

  std::unique_ptr<STWStorage> _storage;
  STWMemoryStream* _stream = nullptr;
};

template <class T>
void STWWriter::Write(const T& data, bool writeTypeInfo) {
  if constexpr (std::is_same_v<T, STWValue>) {
    WriteBoxed(data, writeTypeInfo);
  } else {
    STWTypeData typeData;
    if constexpr (std::is_same_v<T, STWAnyDictionary>) {
      typeData = STWTypeManager::GetTypeData(data);
    } else {
      typeData = STWTypeManager::GetTypeData<T>();
    }
    if (writeTypeInfo) WriteTypeInfo(typeData);
    if (typeData.Category != STWTypeCategory::Object) WriteCount(detail::CountOf(data));
    detail::WriteElementsOf(data, typeData, *this);
  }
}

}  // namespace Tamsel::Stowen
