// The serializer registry and its caches.
#include "persistence/types/STWTypeManager.h"

#include "persistence/format/STWValue.h"
#include "persistence/types/STWTypes_Builtin.h"
#include "persistence/types/STWUserTypes.h"
#include "platform/diagnostics/TypeName.h"

namespace Tamsel::Stowen {
namespace {

// State shared by all the static methods of STWTypeManager. Lookups change it too, since they move
// cachedType.
struct Registry {
  // Scan order; a replaced serializer keeps its place.
  std::vector<const STWType*> types;
  // Positions in types, which stay valid because entries are replaced in place and never removed
  // singly.
  std::unordered_map<std::type_index, std::size_t> indexByType;
  std::unordered_map<std::type_index, STWTypeData> cachedTypesData;
  // The last serializer found, shared by the lookups by type and by identifier.
  const STWType* cachedType = nullptr;
  bool initialized = false;
  // Set while the loader runs, so that lookups it makes don't start initialization again.
  bool initializing = false;
  STWTypeManager::ILoader* loader = nullptr;
  // Every serializer handed to AddType stays alive for the run: values read earlier keep
  // pointing at the serializer that read them.
  std::vector<std::unique_ptr<STWType>> owned;
};

Registry& State() {
  static Registry* registry = new Registry();  // never destroyed: used during exit
  return *registry;
}

// Stores the bare pointer; ownership is the caller's concern. Registering a type twice leaves one
// entry, held by the later serializer.
void Register(Registry& r, const STWType* serializer) {
  const std::type_index key(serializer->Type());
  auto it = r.indexByType.find(key);
  if (it == r.indexByType.end()) {
    // The size before push_back is the index the new entry is about to get.
    r.indexByType.emplace(key, r.types.size());
    r.types.push_back(serializer);
    return;
  }
  const STWType* old = r.types[it->second];
  r.types[it->second] = serializer;
  // Otherwise the next lookup of this type would still return the replaced serializer.
  if (r.cachedType == old) r.cachedType = nullptr;
  // Classifications made with the replaced serializer are made again with the new one.
  for (auto c = r.cachedTypesData.begin(); c != r.cachedTypesData.end();) {
    if (c->second.ValueType == old || c->second.KeyType == old) {
      c = r.cachedTypesData.erase(c);
    } else {
      ++c;
    }
  }
}

}  // namespace

// Takes effect only if called before initialization, or before the next one after ResetForTesting.
void STWTypeManager::SetLoader(ILoader* loader) {
  State().loader = loader;
}

void STWTypeManager::EnsureInitialized() {
  Registry& r = State();
  // During loading this returns early, and lookups see what has been registered so far.
  if (r.initialized || r.initializing) return;
  r.initializing = true;
  try {
    // Built-ins go first so that a user serializer for the same type replaces the built-in one,
    // not the reverse.
    for (const STWType* builtin : STWTypes_Builtin::All()) Register(r, builtin);
    ILoader* loader = r.loader ? r.loader : &STWUserTypesLoader::Instance();
    loader->LoadUserTypes();
  } catch (...) {
    // Lets the next lookup try again. Entries already made stay and are overwritten in place, so
    // the retry adds no duplicates.
    r.initializing = false;
    throw;
  }
  r.initializing = false;
  r.initialized = true;
}

const STWType* STWTypeManager::GetSTWType(const std::type_info& type) {
  EnsureInitialized();
  Registry& r = State();
  if (r.cachedType && r.cachedType->Type() == type) return r.cachedType;
  auto it = r.indexByType.find(std::type_index(type));
  // A miss clears the cache, and the next call searches again.
  r.cachedType = it == r.indexByType.end() ? nullptr : r.types[it->second];
  return r.cachedType;
}

const STWType* STWTypeManager::GetSTWType(std::int32_t hash) {
  EnsureInitialized();
  Registry& r = State();
  if (r.cachedType && r.cachedType->Hash() == hash) return r.cachedType;
  // Linear scan, as there is no index by identifier; the cache above spares it for runs of the
  // same type.
  for (const STWType* type : r.types) {
    if (type->Hash() == hash) {
      r.cachedType = type;
      return type;
    }
  }
  return nullptr;
}

const STWType* STWTypeManager::EnumType() {
  return &STWTypes_Builtin::Enum();
}

// Does not initialize the registry, so a loader can call it while loading. Null is ignored.
void STWTypeManager::AddType(std::unique_ptr<STWType> serializer) {
  if (!serializer) return;
  Registry& r = State();
  Register(r, serializer.get());
  r.owned.push_back(std::move(serializer));
}

// Works on the caller's list alone and leaves the registry untouched. Existing keys keep their
// position and new ones are appended.
void STWTypeManager::AddBuiltinTypesToDictionary(
    std::vector<std::pair<std::type_index, const STWType*>>& map) {
  for (const STWType* builtin : STWTypes_Builtin::All()) {
    const std::type_index key(builtin->Type());
    bool replaced = false;
    for (auto& entry : map) {
      if (entry.first == key) {
        entry.second = builtin;
        replaced = true;
      }
    }
    if (!replaced) map.emplace_back(key, builtin);
  }
}

// With only type information, an uncached type is classified as a single value. Containers resolve
// here only if GetTypeData<T> cached them before, or if they have a serializer of their own.
STWTypeData STWTypeManager::GetTypeData(const std::type_info& type) {
  if (const STWTypeData* cached = FindCachedTypeData(type)) return *cached;
  STWTypeData data;
  data.ValueType = Require(GetSTWType(type), type);
  CacheTypeData(type, data);
  return data;
}

// Not cached: key and value serializers come from this particular dictionary object.
STWTypeData STWTypeManager::GetTypeData(const STWAnyDictionary& dictionary) {
  return {STWTypeCategory::Dictionary, dictionary.KeyType(), dictionary.ValueType()};
}

const STWTypeData* STWTypeManager::FindCachedTypeData(const std::type_info& type) {
  Registry& r = State();
  auto it = r.cachedTypesData.find(std::type_index(type));
  return it == r.cachedTypesData.end() ? nullptr : &it->second;
}

void STWTypeManager::CacheTypeData(const std::type_info& type, const STWTypeData& data) {
  State().cachedTypesData[std::type_index(type)] = data;
}

void STWTypeManager::ThrowUnhandledGeneric(const std::type_info& type) {
  throw STWTypeNotSupportedException("Generic type " + FullTypeName(type) + " not handled");
}

void STWTypeManager::ThrowDictKey(const std::type_info& type) {
  throw STWTypeNotSupportedException("Dict key type " + FullTypeName(type) + " has no STWType");
}

void STWTypeManager::ThrowDictValue(const std::type_info& type) {
  throw STWTypeNotSupportedException("Dict value type " + FullTypeName(type) + " has no STWType");
}

// Returns a copy, so later registrations don't alter the caller's list.
std::vector<const STWType*> STWTypeManager::RegisteredTypes() {
  EnsureInitialized();
  return State().types;
}

// Keeps the loader and the owned serializers: the loader runs again at the next lookup, and
// pointers handed out earlier remain valid.
void STWTypeManager::ResetForTesting() {
  Registry& r = State();
  r.types.clear();
  r.indexByType.clear();
  r.cachedTypesData.clear();
  r.cachedType = nullptr;
  r.initialized = false;
  r.initializing = false;
}

}  // namespace Tamsel::Stowen
