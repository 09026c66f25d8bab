// The reader of legacy data (versions 1 and 2): tagged tables, type headers and their quirks.
#pragma once

#include "persistence/format/STWHeader.h"
#include "persistence/format/STWReader.h"

namespace Tamsel::Stowen {

class STWReader_V2 final : public STWReader {
 public:
  // Version 1 data has no header; versions 2 and up have the 6-byte header.
  STWReader_V2(std::unique_ptr<STWStorage> storage, int fileFormatVersion)
      : STWReader(std::move(storage), fileFormatVersion, fileFormatVersion > 1 ? 6 : 0) {}

  STWTag CurrentTag;

  // The whole tagged table. A record whose value cannot be read is logged and skipped.
  STWData ReadAll() override;
  // Advances to the next tagged record; false at the end of the data or at a 0 byte.
  bool Next();
  // One legacy type header.
  STWHeader ReadHeader();
  // A legacy type header, then the value it describes.
  STWValue ReadObjectWithTypeInfo() override;
  void Reset() override;

 protected:
  // Version 1 with LegacyCompatMode: the single value's leading type header is dropped.
  void Initialize() override;
  // Version 1 skips one byte before a list count; version 2 re-reads a suspicious one.
  std::int32_t ReadListCount(std::size_t minElementSize) override;
  // Version 1 skips two bytes before a dictionary count; version 2 re-reads a suspicious one.
  std::int32_t ReadDictionaryCount(std::size_t minEntrySize) override;
  bool ReadsEncryptedBlocks() const override;

 private:
  // The version-2 re-read: a count at or above `threshold` that promises more than four bytes
  // per element of what is left is read again `back` bytes before the end of its field.
  std::int32_t ReReadSuspiciousCount(std::int32_t count, std::int32_t threshold, std::size_t back);
};

}  // namespace Tamsel::Stowen
