// The classification of a type: its category and the serializers of its keys and values.
#pragma once

namespace Tamsel::Stowen {

class STWType;

enum class STWTypeCategory {
  Object = 0,      // single value
  Array = 1,       // fixed-length sequence
  Collection = 2,  // growable sequence
  Dictionary = 3,  // map
};

struct STWTypeData {
  STWTypeCategory Category = STWTypeCategory::Object;
  const STWType* KeyType = nullptr;    // dictionaries only
  const STWType* ValueType = nullptr;  // the value, the elements, or a dictionary's values
};

}  // namespace Tamsel::Stowen
