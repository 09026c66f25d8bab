// The serializers' payloads: every built-in and game type round trip, and the exact layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "persistence/format/STWData.h"
#include "persistence/types/STWTypes_Builtin.h"
#include "persistence/types/STWUserTypes.h"
#include "tests/persistence/STWTestSupport.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

// Checks what serializers write and read back. Most types pass through ExpectRoundTrip, once as a
// bare value and once as an entry of a keyed table, which has to find the serializer again from
// the stored data. The layout tests compare complete byte sequences, because a symmetrical change
// in writing and reading would survive a round trip yet make existing saves unreadable. The game
// built here gives 3 by 2 cells six letters, one of them two bytes long in UTF-8.
SavedGame SampleGame() {
  SavedGame g;
  g.Width = 3;
  g.Height = 2;
  g.Language = "pl";
  // The literal is split because a hex escape takes in as many hex digits as follow, and the
  // letters A to E would be read as part of it.
  g.Letters =
      "\xC5\xBB"
      "ABCDE";  // Polish Z with dot above, then five letters
  g.TimeElapsed = 42.5f;
  g.Words.push_back({{0.25f, 0.5f, 0.75f, 1}, true, {{0, 0}, {1, 0}, {2, 0}}});
  g.Words.push_back({{}, false, {{0, 1}, {1, 1}}});
  return g;
}

// Writes a value alone and inside a keyed table, and reads both back.
template <class T>
void ExpectRoundTrip(const T& value, const char* name) {
  EXPECT_EQ(ReadSingle<T>(SingleValue(value)), value) << name;
  STWData data;
  data.Add("v", value);
  Bytes table = WriteMemory([&](STWWriter& w) { w.WriteAll(data); });
  STWData back = ReaderOver(table)->ReadAll();
  // A lost entry or one of the wrong type comes back as T{}, so a sample equal to T{} would pass
  // unnoticed. Pick samples that differ from it.
  EXPECT_EQ(back.GetOrDefault<T>("v", T{}), value) << name;
}

TEST(STWTypes, EveryBuiltinAndGameTypeRoundTrips) {
  Gradient gradient{{{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0.5f, 1}}};
  Matrix4x4 matrix;
  // Sixteen different values from -7.5 to 7.5, for example -1.5 at row 1, column 2 for i = 6.
  // Swapped rows and columns would show, and each value is exact as a float.
  for (int i = 0; i < 16; ++i) matrix.m[i / 4][i % 4] = static_cast<float>(i) - 7.5f;
  ExpectRoundTrip(std::uint8_t{255}, "byte");
  ExpectRoundTrip(std::int8_t{-128}, "sbyte");
  ExpectRoundTrip(std::int16_t{-32768}, "short");
  ExpectRoundTrip(std::uint16_t{65535}, "ushort");
  ExpectRoundTrip(std::numeric_limits<std::int32_t>::min(), "int");
  ExpectRoundTrip(std::uint32_t{4000000000u}, "uint");
  ExpectRoundTrip(std::numeric_limits<std::int64_t>::min(), "long");
  ExpectRoundTrip(std::numeric_limits<std::uint64_t>::max(), "ulong");
  ExpectRoundTrip(-1.5e-30f, "float");
  ExpectRoundTrip(6.02214076e23, "double");
  // The largest 96-bit number with scale 28, which sits in the fourth word from bit 16 up.
  ExpectRoundTrip(Decimal{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 28u << 16}, "decimal");
  ExpectRoundTrip(true, "bool");
  ExpectRoundTrip(u'\uFFFD', "char");
  ExpectRoundTrip(std::string("caf\xC3\xA9 \xF0\x9F\x98\x80"), "string");
  // The kind is not stored, so a Utc date would come back Unspecified; this sample starts out that
  // way.
  ExpectRoundTrip(DateTime::FromUnixSeconds(1700000000, DateTime::Kind::Unspecified), "date");
  ExpectRoundTrip(Bounds{{-1, 0, 1}, {2, 3, 4}}, "box");
  ExpectRoundTrip(Color{0.1f, 0.2f, 0.3f, 0.4f}, "colour");
  ExpectRoundTrip(Color32{1, 2, 3, 4}, "colour32");
  ExpectRoundTrip(gradient, "gradient");
  ExpectRoundTrip(GradientAlphaKey{0.5f, 0.25f}, "alpha key");
  ExpectRoundTrip(GradientColorKey{{1, 1, 0, 1}, 0.5f}, "colour key");
  ExpectRoundTrip(matrix, "matrix");
  ExpectRoundTrip(Quaternion{0, 0.7071f, 0, 0.7071f}, "quaternion");
  ExpectRoundTrip(Rect{1, 2, 30, 40}, "rect");
  ExpectRoundTrip(Vector2{1, -1}, "vector2");
  ExpectRoundTrip(Vector3{1, 2, 3}, "vector3");
  ExpectRoundTrip(Vector4{1, 2, 3, 4}, "vector4");
  ExpectRoundTrip(Vector2Int{-3, 9}, "cell");
  ExpectRoundTrip(SampleGame(), "saved game");
  ExpectRoundTrip(SampleGame().Words[0], "word");
  ExpectRoundTrip(std::vector<std::string>{"", "a", std::string(200, 'b')}, "string list");
  // std::vector<bool> packs its elements into bits and hands out proxies instead of references, so
  // it needs its own check beside other lists.
  ExpectRoundTrip(std::vector<bool>{true, false, true}, "bool list");
}

TEST(STWTypes, SavedGameLayout) {
  SavedGame g;
  g.Width = 2;
  g.Height = 1;
  g.Language = "en";
  g.Letters = "HI";
  g.TimeElapsed = 1.0f;
  g.Words.push_back({{1, 0, 0, 1}, true, {{0, 0}, {1, 0}}});
  // Fields follow one another without names or types: width, height, language, words, letters,
  // time. Letters are written after the words. Strings start with their length, and numbers are
  // little-endian, so 1.0 (3F800000) appears as 0000803F.
  EXPECT_EQ(SingleValue(g), Hex("EA 20 03 88 03 00"
                                "02000000 01000000 02 65 6E"
                                "01000000"                                      // one word
                                "0000803F 00000000 00000000 0000803F 01"        // colour, found
                                "02000000 00000000 00000000 01000000 00000000"  // two cells
                                "02 48 49 0000803F"));
}

TEST(STWTypes, GradientLayoutIsTwoArrayPayloads) {
  Gradient g{{{{1, 1, 1, 1}, 0.5f}}, {{1, 0}, {0, 1}}};
  // One colour key comes first, as count 1, four colour floats and the time 0.5. Two alpha keys
  // follow, as count 2 and the pairs (1, 0) and (0, 1). Nothing marks the border between the
  // arrays except the counts.
  EXPECT_EQ(SingleValue(g),
            Hex("EA 20 03 88 03 00 01000000 0000803F 0000803F 0000803F 0000803F 0000003F"
                "02000000 0000803F 00000000 00000000 0000803F"));
}

TEST(STWTypes, WordDataFillsAnExistingRecord) {
  SavedGame_WordData word{{0, 1, 0, 1}, true, {{4, 5}}};
  Bytes bytes = SingleValue(word);
  // Each field starts with something else, and the target has two cells where the stored word has
  // one. Equality afterwards shows that the list is replaced and not appended to.
  SavedGame_WordData target{{9, 9, 9, 9}, false, {{7, 7}, {8, 8}}};
  auto reader = ReaderOver(bytes);
  STWUserType_SavedGame_WordData().Read(*reader, target);
  EXPECT_EQ(target, word);
}

TEST(STWTypes, DatesLoseTheirKindAndRefuseImpossibleTicks) {
  // 86400 seconds are one day, so the text below must show 2 January 1970. The ticks survive and
  // the kind does not.
  DateTime utc = DateTime::FromUnixSeconds(86400, DateTime::Kind::Utc);
  DateTime back = ReadSingle<DateTime>(SingleValue(utc));
  EXPECT_EQ(back.ticks, utc.ticks);
  EXPECT_EQ(back.kind, DateTime::Kind::Unspecified);
  EXPECT_EQ(back.ToIsoString(), "1970-01-02T00:00:00.0000000");
  EXPECT_EQ((DateTime{0}.ToIsoString()), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ((DateTime{DateTime::MaxTicks}.ToIsoString()), "9999-12-31T23:59:59.9999999");
  // Eight FF bytes lie outside 0 to MaxTicks whether they are read as signed or unsigned, so the
  // date must be refused instead of built.
  EXPECT_THROW(ReadSingle<DateTime>(Hex("EA 20 03 88 03 00 FF FF FF FF FF FF FF FF")),
               STWInvalidDataException);
}

TEST(STWTypes, EnumerationsInTablesReadBackAsNumbers) {
  enum class Level : std::int32_t { Hard = 2 };
  STWData data;
  data.Add("level", Level::Hard);
  Bytes table = WriteMemory([&](STWWriter& w) { w.WriteAll(data); });
  // The first 16 bytes are skipped; the last four of the rest are the number 2 of Level::Hard.
  EXPECT_EQ(Bytes(table.begin() + 16, table.end()), Hex("65 90 00 AE 84 02 00 00 00"));
  STWData back = ReaderOver(table)->ReadAll();
  // The table does not remember the enumeration: the entry comes back as an int32, and
  // GetOrDefault converts it when Level is asked for. The last check goes the other way, reading
  // the number from an entry that still holds a Level.
  EXPECT_NE(back.Find("level")->TryGet<std::int32_t>(), nullptr);
  EXPECT_EQ(back.GetOrDefault<Level>("level", Level{}), Level::Hard);
  EXPECT_EQ(data.GetOrDefault<std::int32_t>("level", 0), 2);
}

TEST(STWTypes, DecimalText) {
  // The first word is the lowest. The fourth holds the scale from bit 16 up and the sign in its
  // top bit: 5 with scale 3 gives 0.005, and 123456 with scale 2 and the sign gives -1234.56. The
  // last case is 2^96 - 1.
  struct {
    Decimal d;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 0}, "0"},
      {{5, 0, 0, 3u << 16}, "0.005"},
      {{123456, 0, 0, (2u << 16) | 0x80000000u}, "-1234.56"},
      {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}, "79228162514264337593543950335"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.d.ToString(), c.text);
}

}  // namespace
