// The reader base: version detection, copy fallback, bounds-checked primitives and counts.
#include "persistence/format/STWReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

#include "persistence/format/OCTools.h"
#include "persistence/format/STWExceptions.h"
#include "persistence/format/STWReader_V2.h"
#include "persistence/format/STWReader_V3.h"
#include "persistence/format/STWWriter.h"
#include "persistence/storage/STWStorage.h"
#include "platform/diagnostics/TSLogger.h"

namespace Tamsel::Stowen {
namespace {

// Turns opened storage into a reader that fits the version in its header, and gives the
// version-specific readers their primitives and count checks. Create inspects the first bytes,
// hands the storage to the chosen reader, then runs Reset and Initialize before the caller sees
// it. ReadFirstClean repeats that over the stored copies until one reads through. Primitives draw
// their bytes through Take from the current stream, which ValueScope can replace with a decrypted
// block while one value is read.
const TSLogger& Logger() {
  static const auto logger = TSLogger::Create("STWReader");
  return *logger;
}

}  // namespace

// The later initializers read _storage, not the moved-from parameter, which works because _storage
// is declared first in the class. The stream and settings pointers are borrowed from the storage.
STWReader::STWReader(std::unique_ptr<STWStorage> storage, int fileFormatVersion,
                     int fileHeaderLength)
    : _storage(std::move(storage)),
      _stream(_storage->Stream()),
      _settings(&_storage->Settings()),
      _fileFormatVersion(fileFormatVersion),
      _fileHeaderLength(fileHeaderLength) {}

STWReader::~STWReader() {
  Dispose();
}

void STWReader::Dispose() {
  if (_storage) _storage->Dispose();
}

std::unique_ptr<STWReader> STWReader::Create(const STWSettings& settings) {
  return Create(settings, 0);
}

std::unique_ptr<STWReader> STWReader::Create(const STWSettings& settings, std::size_t copy) {
  std::unique_ptr<STWStorage> storage = STWStorage::Create(settings);
  if (!storage) throw STWException("No storage for this save location");
  // Null means that this copy does not exist, which ends the loop in ReadFirstClean; failures are
  // thrown instead.
  if (!storage->OpenForReading(copy)) return nullptr;
  return Create(std::move(storage));
}

std::unique_ptr<STWReader> STWReader::Create(std::unique_ptr<STWStorage> openedStorage) {
  if (!openedStorage || !openedStorage->Stream()) throw STWException("The storage is not open");
  STWMemoryStream& stream = *openedStorage->Stream();
  stream.Seek(0);
  std::uint8_t magic[4] = {};
  const std::size_t got = stream.Read(magic);
  std::unique_ptr<STWReader> reader;
  if (got == 4 &&
      std::equal(std::begin(magic), std::end(magic), STWWriter::MagicHeaderBytes.begin())) {
    std::uint8_t word[2] = {};
    // Once the magic matches, the data can no longer pass as headerless version 1, so a missing
    // version is an error.
    if (stream.Read(word) != 2) {
      throw STWEndOfDataException("The data ends inside the header (no format version)");
    }
    // Low byte first: the bytes 3, 0 give version 3.
    const auto version = static_cast<std::int16_t>(word[0] | (word[1] << 8));
    if (version >= 4) throw STWVersionNotSupportedException("Version not supported");
    if (version == 3) {
      reader.reset(new STWReader_V3(std::move(openedStorage)));
    } else {
      reader.reset(new STWReader_V2(std::move(openedStorage), version));
    }
  } else {
    reader.reset(new STWReader_V2(std::move(openedStorage), 1));
  }
  // Both calls are virtual and so wait until the derived reader is fully built. Reset undoes the
  // reads above: headerless data returns to offset 0, because the bytes compared with the magic
  // are its own content. Initialize comes second, as it may consume a leading type header.
  reader->Reset();
  reader->Initialize();
  return reader;
}

// Every error names the copy it came from; the first one is raised when no copy reads.
void STWReader::ReadFirstClean(const STWSettings& settings,
                               const std::function<void(STWReader&)>& read) {
  std::exception_ptr firstError;
  std::string firstMessage;
  // Called only from catch handlers, since it raises the current exception again with the copy's
  // name added. The first such error is kept for the end; later ones are just logged.
  auto keep = [&](const std::string& copyName) {
    try {
      STWRethrowWithContext(copyName);
    } catch (const std::exception& e) {
      if (!firstError) {
        firstError = std::current_exception();
        firstMessage = e.what();
      } else {
        Logger().LogWarning(std::string("Another copy could not be read either: ") + e.what());
      }
    }
  };
  // The copy number has no upper limit here: the loop ends by a null reader, a clean read or a
  // rethrow.
  for (std::size_t copy = 0;; ++copy) {
    std::unique_ptr<STWReader> reader;
    std::string copyName;
    try {
      // Set before the storage is asked, so that an error has a name even when no copy name can be
      // had.
      copyName = settings.Identifier();
      if (auto storage = STWStorage::Create(settings)) copyName = storage->CopyName(copy);
      reader = Create(settings, copy);
    } catch (const std::exception&) {
      if (copy == 0 && !STWStorage::Exists(settings)) throw;  // nothing stored at all
      keep(copyName);
      continue;
    }
    if (!reader) break;
    try {
      // The callback may fail halfway and is then run again with a fresh reader on the next copy,
      // so it must not build on results left by a failed attempt.
      read(*reader);
    } catch (const std::exception&) {
      keep(copyName);
      continue;
    }
    if (firstError) {
      Logger().LogWarning("Read " + settings.Identifier() + " from " + copyName +
                          " because an earlier copy could not be read: " + firstMessage);
    }
    return;
  }
  if (firstError) std::rethrow_exception(firstError);
  throw STWException("No data found for identifier " + settings.Identifier());
}

// Data shorter than six bytes counts as version 1, even if it starts with the magic; Create raises
// an error for that case.
int STWReader::GetFileFormatVersion(STWMemoryStream& stream) {
  const std::size_t saved = stream.Position();
  stream.Seek(0);
  std::uint8_t head[6] = {};
  const std::size_t got = stream.Read(head);
  stream.Seek(saved);
  if (got < 6 || !std::equal(head, head + 4, STWWriter::MagicHeaderBytes.begin())) return 1;
  return head[4] + head[5] * 256;
}

void STWReader::Reset() {
  Seek(static_cast<std::size_t>(_fileHeaderLength));
}

// Comparing with the remaining length avoids a sum of position and n that could overflow. The span
// views the stream's bytes without copying them, so callers that keep data must copy it.
std::span<const std::uint8_t> STWReader::Take(std::size_t n) {
  if (n > _stream->Remaining()) {
    throw STWEndOfDataException("Unable to read beyond the end of the data (offset " +
                                std::to_string(_stream->Position()) + ", " + std::to_string(n) +
                                " bytes needed, " + std::to_string(_stream->Remaining()) +
                                " left)");
  }
  return _stream->Take(n);
}

void STWReader::Skip(std::size_t n) {
  Take(n);
}

// Assembles the value byte by byte, so the host's byte order does not matter: 0x2C, 0x01 gives 44
// + 256 = 300. Each byte is widened before the shift, which reaches 56 bits for an eight-byte
// value.
std::uint64_t STWReader::ReadLittleEndian(int bytes) {
  auto view = Take(static_cast<std::size_t>(bytes));
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(view[i]) << (8 * i);
  return v;
}

std::uint8_t STWReader::ReadByte() {
  return Take(1)[0];
}

float STWReader::ReadSingle() {
  return std::bit_cast<float>(ReadUInt32());
}

double STWReader::ReadDouble() {
  return std::bit_cast<double>(ReadUInt64());
}

Decimal STWReader::ReadDecimal() {
  Decimal d;
  d.lo = ReadUInt32();
  d.mid = ReadUInt32();
  d.hi = ReadUInt32();
  d.flags = ReadUInt32();
  if (!d.IsValid())
    throw STWInvalidDataException("Invalid decimal flags: " + std::to_string(d.flags));
  return d;
}

// Decodes one UTF-8 sequence of one to three bytes into a single UTF-16 unit. For example, E2 82
// AC gives 0x2000 + 0x80 + 0x2C = 0x20AC. Four-byte sequences are refused because their characters
// need two units.
char16_t STWReader::ReadChar() {
  const std::size_t at = Position();
  const std::uint8_t b0 = ReadByte();
  auto bad = [at, b0]() {
    return STWInvalidDataException("Invalid character encoding at offset " + std::to_string(at) +
                                   " (byte " + std::to_string(b0) + ")");
  };
  auto continuation = [&]() -> std::uint32_t {
    const std::uint8_t b = ReadByte();
    if ((b & 0xC0) != 0x80) throw bad();
    return b & 0x3Fu;
  };
  if (b0 < 0x80) return static_cast<char16_t>(b0);
  // Lead bytes C0 and C1 are left out because they could only encode values below 0x80, which have
  // a one-byte form.
  if (b0 >= 0xC2 && b0 <= 0xDF) return static_cast<char16_t>(((b0 & 0x1Fu) << 6) | continuation());
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    // Separate statements fix the read order; inside one expression the two calls could run in
    // either order.
    const std::uint32_t c1 = continuation();
    const std::uint32_t c2 = continuation();
    const std::uint32_t cp = ((b0 & 0x0Fu) << 12) | (c1 << 6) | c2;
    // Refuses three-byte forms of values that fit in fewer bytes, and lone surrogates.
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) throw bad();
    return static_cast<char16_t>(cp);
  }
  throw bad();
}

std::string STWReader::ReadString() {
  // The byte count: 7 bits per byte, low group first, at most five bytes.
  std::uint32_t length = 0;
  int shift = 0;
  for (;;) {
    // The shift reaches 35 after five bytes, so a sixth is never read. As an example of the
    // decoding, AC 02 gives 44 + 2 * 128 = 300.
    if (shift == 35) throw STWInvalidDataException("Too many bytes in a string length");
    const std::uint8_t b = ReadByte();
    length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    shift += 7;
    if ((b & 0x80) == 0) break;
  }
  if (length > 0x7FFFFFFFu) throw STWInvalidDataException("Invalid string length");
  // Take checks the length against the remaining data before the string is allocated. The bytes
  // are copied as they are, with no check of their encoding.
  auto bytes = Take(length);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Color STWReader::ReadColor() {
  Color c;
  c.r = ReadSingle();
  c.g = ReadSingle();
  c.b = ReadSingle();
  c.a = ReadSingle();
  return c;
}

Vector3 STWReader::ReadVector3() {
  Vector3 v;
  v.x = ReadSingle();
  v.y = ReadSingle();
  v.z = ReadSingle();
  return v;
}

std::int32_t STWReader::CheckCount(std::int32_t count, std::size_t minElementSize) const {
  if (count < 0) throw STWInvalidDataException("Invalid count: " + std::to_string(count));
  // The product is formed in 64 bits so that a large count cannot wrap to a small one. An element
  // size of 0 counts as 1, which keeps the count bounded by the remaining bytes.
  const std::uint64_t needed =
      static_cast<std::uint64_t>(count) * std::max<std::size_t>(minElementSize, 1);
  if (needed > _stream->Remaining()) {
    throw STWEndOfDataException("Unable to read beyond the end of the data (count " +
                                std::to_string(count) + " needs at least " +
                                std::to_string(needed) + " bytes, " +
                                std::to_string(_stream->Remaining()) + " left)");
  }
  return count;
}

std::int32_t STWReader::ReadArrayCount(std::size_t minElementSize) {
  return CheckCount(ReadInt32(), minElementSize);
}

std::int32_t STWReader::ReadListCount(std::size_t minElementSize) {
  return CheckCount(ReadInt32(), minElementSize);
}

std::int32_t STWReader::ReadDictionaryCount(std::size_t minEntrySize) {
  return CheckCount(ReadInt32(), minEntrySize);
}

STWValue STWReader::ReadBoxedList(const STWType& valueType) {
  const std::int32_t count = ReadListCount(valueType.MinPayloadSize());
  return valueType.ReadBoxedList(*this, count);
}

STWValue STWReader::ReadBoxedDictionary(const STWType& keyType, const STWType& valueType) {
  const std::int32_t count =
      ReadDictionaryCount(keyType.MinPayloadSize() + valueType.MinPayloadSize());
  STWAnyDictionary dictionary(&keyType, &valueType);
  dictionary.Reserve(STWReserveCount(count));
  for (std::int32_t i = 0; i < count; ++i) {
    STWValue key = keyType.ReadBoxed(*this);
    STWValue value = valueType.ReadBoxed(*this);
    dictionary.Add(std::move(key), std::move(value));
  }
  return STWValue(std::move(dictionary));
}

// Only the outermost scope can open a block; nested values find the depth above 0 and go on
// reading from the stream already in place.
STWReader::ValueScope::ValueScope(STWReader& reader) : _reader(reader) {
  if (_reader._depth++ > 0 || !_reader.ReadsEncryptedBlocks()) return;
  try {
    // A 32-bit byte count, then the XORed bytes of the plain version-1 payload.
    const std::int32_t n = _reader.ReadInt32();
    if (n < 0)
      throw STWInvalidDataException("Invalid encrypted block length: " + std::to_string(n));
    // Moves the outer stream past the whole block, so reading resumes behind it even if the value
    // uses fewer bytes.
    auto bytes = _reader.Take(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> plain(bytes.begin(), bytes.end());
    OCTools::Basic(plain);
    _block = std::make_unique<STWMemoryStream>(std::move(plain));
    _blockSettings = std::make_unique<STWSettings>(*_reader._settings);
    // The copied settings say the block is plain, so code that asks the reader during the value
    // does not treat it as encrypted again.
    _blockSettings->encryptionType = STWSettings::EncryptionType::None;
    _outerStream = _reader._stream;
    _outerSettings = _reader._settings;
    // Switched last, after everything that can throw, so a failure leaves the reader on its outer
    // stream.
    _reader._stream = _block.get();
    _reader._settings = _blockSettings.get();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the depth is restored here.
    --_reader._depth;
    throw;
  }
}

// A null outer stream means nothing was switched. The pointers are put back before the block is
// freed, as members are destroyed after this body.
STWReader::ValueScope::~ValueScope() {
  if (_outerStream) {
    _reader._stream = _outerStream;
    _reader._settings = _outerSettings;
  }
  --_reader._depth;
}

}  // namespace Tamsel::Stowen
