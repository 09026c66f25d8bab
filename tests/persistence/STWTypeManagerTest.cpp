// The serializer registry: classification, lookups, replacement and initialization.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/types/STWTypes_Builtin.h"
#include "persistence/types/STWUserTypes.h"
#include "tests/persistence/STWTestSupport.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

// Checks the process-wide serializer registry through its static lookups, its classification of
// container types and the bytes its serializers write. The tests share this one registry, so the
// fixture drops the loader and resets the registry after each test, which keeps a replaced
// serializer from reaching the next one. The types declared first supply the special cases: an
// enumeration, a type without a serializer, a second int serializer and a serializer that can only
// write.
enum class Mood : std::int32_t { Calm = 3 };
// Never registered, so a lookup that needs its serializer has to fail and name it.
struct Unregistered {
  int v = 0;
};

// Restores the process-wide registry after a test that changes it.
class STWTypeManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The loader of the initialization test is a local of the test body and is already gone here,
    // so the registry must not keep a pointer to it.
    STWTypeManager::SetLoader(nullptr);
    STWTypeManager::ResetForTesting();
  }
};

// An int serializer with its own identifier, to observe replacement.
class OtherInt final : public STWTypeOf<std::int32_t> {
 public:
  explicit OtherInt(std::int32_t hash) : STWTypeOf<std::int32_t>("OtherInt", hash) {}
  // Writes each number one higher and Read takes the one off again, so the bytes show which
  // serializer ran while a round trip still returns the original value.
  void Write(const std::int32_t& data, STWWriter& writer) const override { writer.Write(data + 1); }
  std::int32_t Read(STWReader& reader) const override { return reader.ReadInt32() - 1; }
};

struct Tagged {
  int v = 0;
};
// Overrides Write alone and leaves both forms of Read to the base class, whose error texts the
// last test compares.
class WriteOnly final : public STWTypeOf<Tagged> {
 public:
  WriteOnly() : STWTypeOf<Tagged>("WriteOnlyType") {}
  void Write(const Tagged& data, STWWriter& writer) const override {
    writer.Write(std::int32_t{data.v});
  }
};

// Turns the outcome of a lookup into text: the message of the expected exception, or a marker when
// the lookup succeeds, so a missing error shows as a readable difference.
template <class T>
std::string NotSupportedMessage() {
  try {
    STWTypeManager::GetTypeData<T>();
  } catch (const STWTypeNotSupportedException& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(STWTypeManagerTest, Classification) {
  auto list = STWTypeManager::GetTypeData<std::vector<std::int32_t>>();
  EXPECT_EQ(list.Category, STWTypeCategory::Collection);
  EXPECT_EQ(list.ValueType->Hash(), STWType_Int::Identifier_);
  EXPECT_EQ(list.KeyType, nullptr);

  auto array = STWTypeManager::GetTypeData<std::array<GradientColorKey, 2>>();
  // A fixed-size std::array is an Array and a std::vector a Collection; in both, ValueType is the
  // serializer of the element.
  EXPECT_EQ(array.Category, STWTypeCategory::Array);
  EXPECT_EQ(array.ValueType->Hash(), STWType_GradientColorKey::Identifier_);

  auto map = STWTypeManager::GetTypeData<std::map<std::string, float>>();
  EXPECT_EQ(map.Category, STWTypeCategory::Dictionary);
  EXPECT_EQ(map.KeyType->Hash(), STWType_String::Identifier_);
  EXPECT_EQ(map.ValueType->Hash(), STWType_Float::Identifier_);

  auto single = STWTypeManager::GetTypeData<SavedGame>();
  EXPECT_EQ(single.Category, STWTypeCategory::Object);
  EXPECT_EQ(single.ValueType->Name(), "SavedGame");

  // Enumerations share one serializer, which the templated lookups can choose because they know
  // the static type.
  EXPECT_EQ((STWTypeManager::GetTypeData<std::unordered_map<std::int32_t, Mood>>().ValueType),
            STWTypeManager::EnumType());
  EXPECT_EQ(STWTypeManager::GetSTWTypeFor<Mood>(), STWTypeManager::EnumType());
  // A type_info does not tell that its type is an enumeration, so this lookup finds no entry for
  // Mood and returns null.
  EXPECT_EQ(STWTypeManager::GetSTWType(typeid(Mood)), nullptr);
}

TEST_F(STWTypeManagerTest, MissingSerializersAreNamed) {
  const std::string name = "(anonymous namespace)::Unregistered";
  EXPECT_EQ(NotSupportedMessage<Unregistered>(), "Type " + name + " not supported");
  // For a container the message names the element that lacks a serializer, not the container; a
  // dictionary also says whether its key or its value is meant.
  EXPECT_EQ(NotSupportedMessage<std::vector<Unregistered>>(), "Type " + name + " not supported");
  EXPECT_EQ((NotSupportedMessage<std::array<Unregistered, 1>>()),
            "Type " + name + " not supported");
  EXPECT_EQ((NotSupportedMessage<std::map<Unregistered, int>>()),
            "Dict key type " + name + " has no STWType");
  EXPECT_EQ((NotSupportedMessage<std::map<int, Unregistered>>()),
            "Dict value type " + name + " has no STWType");
  EXPECT_EQ((NotSupportedMessage<std::pair<int, int>>()),
            "Generic type std::pair<int, int> not handled");
  // A search with rfind from position 0 can match only at the start, so 0 means the message begins
  // with this text; the rest of the vector's name is left open.
  EXPECT_EQ(NotSupportedMessage<std::vector<std::vector<int>>>().rfind("Type std::vector<int", 0),
            0u)
      << "collections nest only through serializers";
}

TEST_F(STWTypeManagerTest, LookupByIdentifierScansInRegistrationOrder) {
  auto types = STWTypeManager::RegisteredTypes();
  // The built-ins plus the five game types listed below. A new built-in changes only this number,
  // a new game type also needs its identifier in the list.
  ASSERT_EQ(types.size(), 33u);
  std::vector<std::int32_t> expected;
  for (const STWType* t : STWTypes_Builtin::All()) expected.push_back(t->Hash());
  // The game's: saved game, its words, cells, then the statistics and their groups.
  for (std::int32_t h : {1218764847, -583126970, 1516911972, 1605230587, -1242795475})
    expected.push_back(h);
  std::vector<std::int32_t> actual;
  for (const STWType* t : types) actual.push_back(t->Hash());
  EXPECT_EQ(actual, expected) << "the game's loader replaces the built-ins in place";
  EXPECT_EQ(STWTypeManager::GetSTWType(12345), nullptr);
}

TEST_F(STWTypeManagerTest, ReplacingKeepsThePlaceAndUpdatesClassifications) {
  const auto before = STWTypeManager::RegisteredTypes();
  // This lookup comes before the replacement, so a remembered classification would show up further
  // down as the old element serializer.
  const auto listData = STWTypeManager::GetTypeData<std::vector<std::int32_t>>();
  EXPECT_EQ(listData.ValueType->Name(), "Int");

  // A second serializer with the identifier of Float: Float is found first.
  struct Twin {};
  class FloatTwin final : public STWTypeOf<Twin> {
   public:
    FloatTwin() : STWTypeOf<Twin>("Twin", STWType_Float::Identifier_) {}
    void Write(const Twin&, STWWriter&) const override {}
    Twin Read(STWReader&) const override { return {}; }
  };
  STWTypeManager::AddType(std::make_unique<FloatTwin>());
  EXPECT_EQ(STWTypeManager::GetSTWType(STWType_Float::Identifier_)->Name(), "Float");

  STWTypeManager::AddType(std::make_unique<OtherInt>(777));
  const auto after = STWTypeManager::RegisteredTypes();
  // Only FloatTwin adds an entry, as Twin had no serializer before; OtherInt takes over the place
  // of Int.
  ASSERT_EQ(after.size(), before.size() + 1);
  for (std::size_t i = 0; i < before.size(); ++i) {
    // The earlier list still points to the replaced int serializer and asks it for its type, so
    // the registry has to keep replaced serializers alive.
    if (before[i]->Type() == typeid(std::int32_t)) {
      EXPECT_EQ(after[i]->Name(), "OtherInt") << "same place";
    } else {
      EXPECT_EQ(after[i], before[i]);
    }
  }
  EXPECT_EQ(STWTypeManager::GetSTWType(777)->Name(), "OtherInt");
  // Replacement goes by C++ type, so the identifier of the old serializer disappears with it.
  EXPECT_EQ(STWTypeManager::GetSTWType(STWType_Int::Identifier_), nullptr);
  EXPECT_EQ(STWTypeManager::GetTypeData<std::vector<std::int32_t>>().ValueType->Name(), "OtherInt");
  Bytes bytes = SingleValue(std::vector<std::int32_t>{1});
  // After the six header bytes come the element count 1 and the element as 1 + 1 = 2, which shows
  // that the list was written through OtherInt.
  EXPECT_EQ(bytes, Hex("EA 20 03 88 03 00 01000000 02000000"));
  EXPECT_EQ(ReadSingle<std::vector<std::int32_t>>(bytes), (std::vector<std::int32_t>{1}));
}

TEST_F(STWTypeManagerTest, InitializationRetriesAFailedLoaderAndRunsOnce) {
  struct Loader : STWTypeManager::ILoader {
    int calls = 0;
    void LoadUserTypes() override {
      if (++calls == 1) throw std::runtime_error("loader not ready");
      STWUserTypes::RegisterTypes();
    }
  } loader;
  // Puts the registry back to its uninitialized state, so that the lookups below are what runs the
  // loader.
  STWTypeManager::ResetForTesting();
  STWTypeManager::SetLoader(&loader);
  EXPECT_THROW(STWTypeManager::GetSTWType(typeid(float)), std::runtime_error);
  // The failed attempt must not count as initialization: the same lookup calls the loader again
  // and now succeeds.
  EXPECT_NE(STWTypeManager::GetSTWType(typeid(float)), nullptr);
  EXPECT_NE(STWTypeManager::GetSTWType(typeid(SavedGame)), nullptr);
  STWTypeManager::GetSTWType(typeid(double));
  // One failed call and one that worked; the lookups of SavedGame and double add none.
  EXPECT_EQ(loader.calls, 2);
}

TEST_F(STWTypeManagerTest, SerializerChecksAndBaseReadErrors) {
  Bytes bytes = WriteMemory([](STWWriter& w) {
    EXPECT_THROW(STWTypes_Builtin::Int().WriteBoxed(STWValue(std::string("x")), w),
                 STWTypeMismatchException);
    STWTypes_Builtin::Int().WriteBoxed(STWValue(Mood::Calm), w);  // an enumeration as its number
  });
  // The refused string leaves no bytes behind: after the header there is only the 3 of Mood::Calm.
  EXPECT_EQ(bytes, Hex("EA 20 03 88 03 00 03 00 00 00"));

  WriteOnly writeOnly;
  auto reader = ReaderOver(bytes);
  try {
    writeOnly.Read(*reader);
    ADD_FAILURE();
  } catch (const STWException& e) {
    EXPECT_STREQ(
        e.what(),
        "This Load method is not supported on Types of WriteOnlyType. Try a self-assigning "
        "Load method instead");
  }
  Tagged target;
  try {
    writeOnly.Read(*reader, target);
    ADD_FAILURE();
  } catch (const STWException& e) {
    EXPECT_STREQ(
        e.what(),
        "Self-Assigning Load is not supported on Types of WriteOnlyType.\nType must not be a "
        "value type, and must have a parameterless constructor.");
  }
}

}  // namespace
