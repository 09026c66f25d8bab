// The reader of version-3 data.
#pragma once

#include "persistence/format/STWReader.h"

namespace Tamsel::Stowen {

class STWReader_V3 final : public STWReader {
 public:
  explicit STWReader_V3(std::unique_ptr<STWStorage> storage)
      : STWReader(std::move(storage), 3, 6) {}

  // Marker, value identifier, key identifier (dictionaries only), then the payload.
  STWValue ReadObjectWithTypeInfo() override;
  // The keyed table: a 32-bit count, then each key and its self-describing value; a repeated
  // key keeps the later value.
  STWData ReadAll() override;
};

}  // namespace Tamsel::Stowen
