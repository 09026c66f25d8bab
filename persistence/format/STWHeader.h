// Records of the legacy layouts: a parsed type header and the current tagged record.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/format/STWKey.h"

namespace Tamsel::Stowen {

// A legacy type header. collectionType is the last marker byte seen (any value up to 100, or
// Null when there was none).
struct STWHeader {
  STWKey collectionType = STWKey::Null;
  std::int32_t keyType = 0;
  std::int32_t valueType = 0;
  bool operator==(const STWHeader&) const = default;
};

// The legacy record being read: its tag and where the next record starts.
struct STWTag {
  std::string tag;
  std::int64_t nextTagPosition = 0;
};

}  // namespace Tamsel::Stowen
