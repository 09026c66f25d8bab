// The version-3 writer.
#include "persistence/format/STWWriter.h"

#include <bit>
#include <limits>

#include "persistence/format/STWData.h"
#include "persistence/storage/STWStorage.h"

namespace Tamsel::Stowen {

// Encodes values into the version-3 byte layout, appending to an in-memory stream that belongs to
// the storage. Both constructors go through Open, so the header precedes any value. Typed values
// pass through WriteBoxed or the header's Write template, which put out optional type information,
// a count for containers, then the payload, whose serializers are handed this same writer. Nothing
// is handed to the storage for keeping until Save is called.
STWWriter::STWWriter(const STWSettings& settings) : _storage(STWStorage::Create(settings)) {
  Open();
}

STWWriter::STWWriter(std::unique_ptr<STWStorage> storage) : _storage(std::move(storage)) {
  Open();
}

STWWriter::~STWWriter() {
  Dispose();
}

// The header is six bytes: the four magic bytes, then the 16-bit version, 3, as 03 00.
void STWWriter::Open() {
  if (!_storage) throw STWException("No storage for this save location");
  _storage->OpenForWriting();
  _stream = _storage->Stream();
  _stream->Write(MagicHeaderBytes);
  Write(FileFormatVersion);
}

const STWSettings& STWWriter::Settings() const {
  return _storage->Settings();
}

// Shifting puts the lowest byte first whatever the host's byte order: 0x0102 with bytes = 2 gives
// 02 01. The buffer limits bytes to 8.
void STWWriter::WriteLittleEndian(std::uint64_t v, int bytes) {
  std::uint8_t buffer[8];
  for (int i = 0; i < bytes; ++i) buffer[i] = static_cast<std::uint8_t>(v >> (8 * i));
  _stream->Write({buffer, static_cast<std::size_t>(bytes)});
}

void STWWriter::Write(float v) {
  // The bit pattern is copied, not converted, so negative zero and NaN keep their exact bits.
  WriteLittleEndian(std::bit_cast<std::uint32_t>(v), 4);
}
void STWWriter::Write(double v) {
  WriteLittleEndian(std::bit_cast<std::uint64_t>(v), 8);
}

void STWWriter::Write(const Decimal& v) {
  if (!v.IsValid()) throw STWException("Invalid decimal flags");
  Write(v.lo);
  Write(v.mid);
  Write(v.hi);
  Write(v.flags);
}

void STWWriter::Write(char16_t v) {
  // Half of a surrogate pair has no UTF-8 form of its own, so it is refused before any byte goes
  // out.
  if (v >= 0xD800 && v <= 0xDFFF) throw STWException("Surrogate characters are not allowed");
  if (v < 0x80) {
    _stream->WriteByte(static_cast<std::uint8_t>(v));
  } else if (v < 0x800) {
    _stream->WriteByte(static_cast<std::uint8_t>(0xC0 | (v >> 6)));
    _stream->WriteByte(static_cast<std::uint8_t>(0x80 | (v & 0x3F)));
  } else {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    _stream->WriteByte(static_cast<std::uint8_t>(0xE0 | (v >> 12)));
    _stream->WriteByte(static_cast<std::uint8_t>(0x80 | ((v >> 6) & 0x3F)));
    _stream->WriteByte(static_cast<std::uint8_t>(0x80 | (v & 0x3F)));
  }
}

void STWWriter::Write(std::string_view v) {
  if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw STWException("String too long to write");
  }
  auto n = static_cast<std::uint32_t>(v.size());
  // The length goes out in 7-bit groups, lowest first, with the high bit meaning more follow: 300
  // becomes AC 02. It counts bytes, not characters, and an empty string is a single 0.
  while (n >= 0x80) {
    _stream->WriteByte(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  _stream->WriteByte(static_cast<std::uint8_t>(n));
  _stream->Write({reinterpret_cast<const std::uint8_t*>(v.data()), v.size()});
}

void STWWriter::Write(const char* v) {
  if (!v) throw STWException("A null string cannot be written");
  Write(std::string_view(v));
}

void STWWriter::Write(const Color& v) {
  Write(v.r);
  Write(v.g);
  Write(v.b);
  Write(v.a);
}

void STWWriter::Write(const GradientColorKey& v) {
  Write(v.color);
  Write(v.time);
}

void STWWriter::Write(const Vector3& v) {
  Write(v.x);
  Write(v.y);
  Write(v.z);
}

void STWWriter::Write(const Vector4& v) {
  Write(v.x);
  Write(v.y);
  Write(v.z);
  Write(v.w);
}

void STWWriter::WriteTypeInfo(const STWTypeData& data) {
  switch (data.Category) {
    case STWTypeCategory::Array:
    case STWTypeCategory::Collection:
      Write(static_cast<std::uint8_t>(STWKey::Collection));
      Write(data.ValueType->Hash());
      return;
    case STWTypeCategory::Dictionary:
      Write(static_cast<std::uint8_t>(STWKey::Dictionary));
      // The value hash precedes the key hash, the reverse of the entries, where each key comes
      // first.
      Write(data.ValueType->Hash());
      Write(data.KeyType->Hash());
      return;
    case STWTypeCategory::Object:
      Write(static_cast<std::uint8_t>(STWKey::Object));
      Write(data.ValueType->Hash());
      return;
  }
  throw UnhandledEnumValueException(std::to_string(static_cast<int>(data.Category)));
}

void STWWriter::WriteCount(std::size_t count) {
  // Checked before the cast, which would otherwise turn a large count negative.
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw STWException("Too many elements to write: " + std::to_string(count));
  }
  Write(static_cast<std::int32_t>(count));
}

void STWWriter::WriteBoxed(const STWValue& value, bool writeTypeInfo) {
  // This check and TypeData both raise before the value's first byte, leaving no partial value
  // behind.
  if (!value.HasValue()) throw STWException("An empty value cannot be written");
  const STWTypeData typeData = value.TypeData();
  if (writeTypeInfo) WriteTypeInfo(typeData);
  if (typeData.Category != STWTypeCategory::Object) WriteCount(value.Count());
  value.WriteElements(typeData, *this);
}

void STWWriter::WriteAll(const STWData& data) {
  WriteCount(data.Count());
  for (const auto& [key, value] : data.Entries()) {
    Write(key);
    WriteBoxed(value, true);
  }
}

void STWWriter::Save() {
  _storage->Save();
}

void STWWriter::Dispose() {
  if (_storage) _storage->Dispose();
  // The stream belongs to the storage, so the pointer is not kept past its disposal.
  _stream = nullptr;
}

}  // namespace Tamsel::Stowen
