// The version-3 layout: golden bytes, primitives, type information, version detection, damage.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "persistence/format/STWData.h"
#include "persistence/format/STWReader_V2.h"
#include "persistence/format/STWReader_V3.h"
#include "persistence/types/STWTypes_Builtin.h"
#include "persistence/types/STWUserTypes.h"
#include "tests/persistence/STWTestSupport.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

// Pins the version-3 layout byte by byte and checks that reading undoes writing. Bytes come from
// WriteMemory and SingleValue or from a hex string, and are compared or handed to ReaderOver and
// ReadSingle. A version-3 file opens with four magic bytes and a two-byte version, which is why 6
// keeps turning up as the offset of the body. Damaged and cut-off input is tested along with good
// input, and there the type of the exception is part of the contract. Shade stands for an
// enumeration of the caller's own: it is stored as its integer, and its name does not reach the
// file.
enum class Shade : std::int32_t { Light = 1, Dark = 7 };

// Writes the whole keyed table to memory, header included, so that tables can be compared, or cut
// short, as bytes.
Bytes Table(const STWData& data) {
  return WriteMemory([&](STWWriter& w) { w.WriteAll(data); });
}

// In the table a=5 the header is followed by the entry count 1, the key length 1 and the key 61,
// the marker 65, the four identifier bytes of the integer type, and then 5, low byte first. A
// value written alone, such as the best times, carries no marker and no identifier.
TEST(STWFormat, GoldenBytesOfTheDocumentedExamples) {
  STWData single;
  single.Add("a", std::int32_t{5});
  // The file holds the full size and not the extents: 0.5 here becomes 1.0 (00 00 80 3F) on disk,
  // and reading has to halve it again.
  Bounds box{{1, 2, 3}, {0.5f, 0.5f, 0.5f}};

  struct Case {
    const char* name;
    Bytes actual;
    Bytes expected;
  } cases[] = {
      {"empty table", Table(STWData{}), Hex("EA 20 03 88 03 00 00 00 00 00")},
      {"table a=5", Table(single),
       Hex("EA 20 03 88 03 00 01 00 00 00 01 61 65 56 08 A8 E2 05 00 00 00")},
      {"best times", SingleValue(std::vector<float>{61.5f, 90.0f}),
       Hex("EA 20 03 88 03 00 02 00 00 00 00 00 76 42 00 00 B4 42")},
      {"gradient key", SingleValue(GradientColorKey{{1, 0.5f, 0.25f, 1}, 0.75f}),
       Hex("EA 20 03 88 03 00 0000803F 0000003F 0000803E 0000803F 0000403F")},
      {"box", SingleValue(box),
       Hex("EA 20 03 88 03 00 0000803F 00000040 00004040 0000803F 0000803F 0000803F")},
      {"enumeration with type information",
       WriteMemory([](STWWriter& w) { w.Write<Shade>(Shade::Dark, true); }),
       Hex("EA 20 03 88 03 00 65 90 00 AE 84 07 00 00 00")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(STWFormat, DocumentedExamplesReadBack) {
  // Read from fixed text and not from the writer's output, so a mistake shared by writer and
  // reader cannot cancel itself out.
  auto table =
      ReaderOver(Hex("EA 20 03 88 03 00 01 00 00 00 01 61 65 56 08 A8 E2 05 00 00 00"))->ReadAll();
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.GetOrDefault<std::int32_t>("a", 0), 5);

  EXPECT_EQ(
      ReadSingle<std::vector<float>>(Hex("EA 20 03 88 03 00 02 00 00 00 00 00 76 42 00 00 B4 42")),
      (std::vector<float>{61.5f, 90.0f}));

  Bounds box = ReadSingle<Bounds>(SingleValue(Bounds{{1, 2, 3}, {0.5f, 0.5f, 0.5f}}));
  EXPECT_EQ(box.center, (Vector3{1, 2, 3}));
  EXPECT_EQ(box.extents, (Vector3{0.5f, 0.5f, 0.5f}));

  // The identifier 90 00 AE 84 is the one common to enumerations, so the file does not say which
  // enumeration it was. The value comes back as a plain integer, and the caller has to ask for
  // Shade by name.
  STWValue shade =
      ReaderOver(Hex("EA 20 03 88 03 00 65 90 00 AE 84 07 00 00 00"))->ReadObjectWithTypeInfo();
  ASSERT_NE(shade.TryGet<std::int32_t>(), nullptr) << "an enumeration reads back as an integer";
  EXPECT_EQ(*shade.TryGet<std::int32_t>(), 7);
  EXPECT_EQ(shade.Get<Shade>(), Shade::Dark);
  EXPECT_EQ(ReadSingle<Shade>(SingleValue(Shade::Dark)), Shade::Dark);
}

TEST(STWFormat, MatrixIsWrittenColumnByColumn) {
  // Each cell gets a number of its own, such as 12 for row 1, column 2, so a transposed matrix
  // cannot pass for the right one.
  Matrix4x4 m;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) m.at(row, col) = static_cast<float>(row * 10 + col);
  Bytes bytes = SingleValue(m);
  // Six header bytes and sixteen floats of four bytes; no count is written, since the size is
  // fixed.
  ASSERT_EQ(bytes.size(), 6u + 64u);
  STWSettings s = MemorySettings();
  // Reads the raw floats in file order. Column by column they start 0, 10, 20, 30; row by row they
  // would start 0, 1, 2, 3.
  auto reader = ReaderOver(bytes);
  // The first four floats are column 0: rows 0..3.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(reader->ReadSingle(), static_cast<float>(row * 10));
  EXPECT_EQ(ReadSingle<Matrix4x4>(bytes), m);
}

// These hashes end up in files as type identifiers, so the numbers are frozen: a change to GetHash
// would leave files already written with identifiers that no longer match.
TEST(STWFormat, IdentifiersOfNames) {
  struct {
    const char* name;
    std::int32_t hash;
  } cases[] = {{"", 0},
               {"a", -889528276},
               {"abc", 2058321224},
               {"SavedGame", 1218764847},
               {"SavedGame_WordData", -583126970}};
  for (const auto& c : cases) EXPECT_EQ(STWType::GetHash(c.name), c.hash) << '"' << c.name << '"';

  // A UTF-8 name is read with one U+FFFD for each maximal ill-formed part, like all other text.
  EXPECT_EQ(STWType::GetHash(std::string_view("\xE0\x80\x80")),
            STWType::GetHash(std::u16string_view(u"\uFFFD\uFFFD\uFFFD")));
  // C3 opens a two-byte sequence that the text cuts off, which makes one replacement. In the case
  // above E0 cannot be followed by 80, so its three bytes are replaced one by one.
  EXPECT_EQ(STWType::GetHash(std::string_view("A\xC3")),
            STWType::GetHash(std::u16string_view(u"A\uFFFD")));
}

TEST(STWFormat, BuiltinAndGameIdentifiersAreTheTableValues) {
  // Each row pairs an identifier with its form in a file, low byte first. For the first row,
  // 916439771 is 0x369FC2DB, hence db c2 9f 36.
  struct {
    const STWType& type;
    std::int32_t id;
    const char* bytes;
  } cases[] = {
      {STWTypes_Builtin::Byte(), 916439771, "db c2 9f 36"},
      {STWTypes_Builtin::Sbyte(), 573011482, "1a 76 27 22"},
      {STWTypes_Builtin::Short(), -1703895623, "b9 9d 70 9a"},
      {STWTypes_Builtin::Ushort(), -890852121, "e7 ac e6 ca"},
      {STWTypes_Builtin::Int(), -492304298, "56 08 a8 e2"},
      {STWTypes_Builtin::Uint(), -388592934, "da 8a d6 e8"},
      {STWTypes_Builtin::Long(), -1151967865, "87 5d 56 bb"},
      {STWTypes_Builtin::Ulong(), 1994391843, "23 01 e0 76"},
      {STWTypes_Builtin::Float(), 1849612139, "6b d7 3e 6e"},
      {STWTypes_Builtin::Double(), 8440354, "22 ca 80 00"},
      {STWTypes_Builtin::Decimal(), 228129374, "5e fa 98 0d"},
      {STWTypes_Builtin::Bool(), -1387430756, "9c 7c 4d ad"},
      {STWTypes_Builtin::Char(), 458751860, "74 ff 57 1b"},
      {STWTypes_Builtin::String(), -34999826, "ee f1 e9 fd"},
      {STWTypes_Builtin::DateTime(), 1825620515, "23 c2 d0 6c"},
      {STWTypes_Builtin::Enum(), -2068971376, "90 00 ae 84"},
      {STWTypes_Builtin::Bounds(), 590829927, "67 59 37 23"},
      {STWTypes_Builtin::Color(), 852446001, "31 4b cf 32"},
      {STWTypes_Builtin::Color32(), 1704513340, "3c cf 98 65"},
      {STWTypes_Builtin::Gradient(), 1990723148, "4c 06 a8 76"},
      {STWTypes_Builtin::GradientAlphaKey(), 1714343610, "ba ce 2e 66"},
      {STWTypes_Builtin::GradientColorKey(), -597382374, "1a ab 64 dc"},
      {STWTypes_Builtin::Matrix4X4(), -292611738, "66 19 8f ee"},
      {STWTypes_Builtin::Quaternion(), -375130426, "c6 f6 a3 e9"},
      {STWTypes_Builtin::Rect(), 43317209, "d9 f7 94 02"},
      {STWTypes_Builtin::Vector2(), -1248198443, "d5 00 9a b5"},
      {STWTypes_Builtin::Vector3(), -328803258, "46 dc 66 ec"},
      {STWTypes_Builtin::Vector4(), -124056888, "c8 0a 9b f8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type.Hash(), c.id) << c.type.Name();
    Bytes written = WriteMemory([&](STWWriter& w) { w.Write(c.type.Hash()); });
    // Skips the six header bytes that WriteMemory puts before the number.
    EXPECT_EQ(Bytes(written.begin() + 6, written.end()), Hex(c.bytes)) << c.type.Name();
    // The way back: a reader has only the number from the file and must get from it to the same
    // type.
    EXPECT_EQ(STWTypeManager::GetSTWType(c.id)->Hash(), c.id) << c.type.Name();
  }
  // The first two numbers are the name hashes of SavedGame and SavedGame_WordData tested above, so
  // renaming either type would change its identifier.
  EXPECT_EQ(STWTypeManager::GetSTWTypeFor<SavedGame>()->Hash(), 1218764847);
  EXPECT_EQ(STWTypeManager::GetSTWTypeFor<SavedGame_WordData>()->Hash(), -583126970);
  EXPECT_EQ(STWTypeManager::GetSTWTypeFor<Vector2Int>()->Hash(), 1516911972);
}

TEST(STWFormat, PrimitiveEncodings) {
  struct Case {
    const char* name;
    Bytes actual;
    const char* expected;
  };
  // Takes any writing lambda and drops the six header bytes, leaving just the encoding of the
  // value.
  auto body = [](auto fn) {
    Bytes b = WriteMemory(fn);
    return Bytes(b.begin() + 6, b.end());
  };
  // The last word holds the scale from bit 16 up and the sign in the top bit: 1250 with scale 2 is
  // 12.50, made negative. In the file 1250 (0x04E2) comes first as E2 04, and the word with scale
  // and sign last as 00 00 02 80.
  Decimal d{1250, 0, 0, (2u << 16) | 0x80000000u};  // -12.50
  Case cases[] = {
      {"uint8", body([](STWWriter& w) { w.Write(std::uint8_t{0xAB}); }), "AB"},
      {"int8", body([](STWWriter& w) { w.Write(std::int8_t{-2}); }), "FE"},
      {"int16", body([](STWWriter& w) { w.Write(std::int16_t{-2}); }), "FE FF"},
      {"uint16", body([](STWWriter& w) { w.Write(std::uint16_t{0x1234}); }), "34 12"},
      {"int32", body([](STWWriter& w) { w.Write(std::int32_t{-1}); }), "FF FF FF FF"},
      {"uint32", body([](STWWriter& w) { w.Write(std::uint32_t{0x01020304}); }), "04 03 02 01"},
      {"int64", body([](STWWriter& w) { w.Write(std::int64_t{-2}); }), "FE FF FF FF FF FF FF FF"},
      {"uint64", body([](STWWriter& w) { w.Write(std::uint64_t{0x0102030405060708}); }),
       "08 07 06 05 04 03 02 01"},
      {"float", body([](STWWriter& w) { w.Write(1.0f); }), "00 00 80 3F"},
      {"double", body([](STWWriter& w) { w.Write(1.0); }), "00 00 00 00 00 00 F0 3F"},
      {"decimal", body([&](STWWriter& w) { w.Write(d); }),
       "E2 04 00 00 00 00 00 00 00 00 00 00 00 00 02 80"},
      {"bool", body([](STWWriter& w) {
         w.Write(true);
         w.Write(false);
       }),
       "01 00"},
      {"char ascii", body([](STWWriter& w) { w.Write(u'A'); }), "41"},
      {"char two bytes", body([](STWWriter& w) { w.Write(u'\u00E9'); }), "C3 A9"},
      {"char three bytes", body([](STWWriter& w) { w.Write(u'\u20AC'); }), "E2 82 AC"},
      {"empty string", body([](STWWriter& w) { w.Write(std::string()); }), "00"},
      {"string", body([](STWWriter& w) { w.Write("h\xC3\xA9"); }), "03 68 C3 A9"},
  };
  // A character is written as bare UTF-8 with no length, while a string has a length in front.
  // That length counts bytes and not characters: two characters, one of them two bytes long, give
  // 03.
  for (const auto& c : cases) EXPECT_EQ(c.actual, Hex(c.expected)) << c.name;

  // Length prefixes: 7 bits per byte, low group first.
  for (auto [length, prefix] :
       {std::pair{127, "7F"}, {128, "80 01"}, {300, "AC 02"}, {16384, "80 80 01"}}) {
    // The high bit of a prefix byte says that another follows. For 300 = 2 * 128 + 44 the first
    // byte is 44 + 128 = 0xAC and the second 02; 127 is the last length that fits into one byte.
    const std::size_t size = static_cast<std::size_t>(length);
    Bytes b = body([&](STWWriter& w) { w.Write(std::string(size, 'x')); });
    Bytes expected = Hex(prefix);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected)
        << length;
    EXPECT_EQ(b.size(), expected.size() + static_cast<std::size_t>(length));
  }
  // The scale is kept in the text too, so the final zero is printed.
  EXPECT_EQ(d.ToString(), "-12.50");
}

TEST(STWFormat, PrimitivesReadBack) {
  Decimal d{7, 0, 0, 1u << 16};
  // Nothing between the values tells their types, so the reads below must ask for the same types
  // in the same order.
  Bytes bytes = WriteMemory([&](STWWriter& w) {
    w.Write(std::int16_t{-300});
    w.Write(std::uint64_t{~0ull});
    w.Write(-0.5f);
    w.Write(3.25);
    w.Write(d);
    w.Write(u'\u20AC');
    // Long enough to need a length prefix of two bytes.
    w.Write(std::string(300, 'q'));
  });
  auto r = ReaderOver(bytes);
  EXPECT_EQ(r->ReadInt16(), -300);
  EXPECT_EQ(r->ReadUInt64(), ~0ull);
  EXPECT_EQ(r->ReadSingle(), -0.5f);
  EXPECT_EQ(r->ReadDouble(), 3.25);
  EXPECT_EQ(r->ReadDecimal(), d);
  EXPECT_EQ(r->ReadChar(), u'\u20AC');
  EXPECT_EQ(r->ReadString(), std::string(300, 'q'));
  // The values must use up the data exactly. If one of the reads had taken too few bytes, there
  // would still be something here to read.
  EXPECT_THROW(r->ReadByte(), STWEndOfDataException);
}

TEST(STWFormat, AnyNonZeroByteReadsAsTrue) {
  // The writer produces only 01 for true, but the reader takes any bit as true, the top one
  // included.
  for (std::uint8_t b : {1, 2, 0x80, 0xFF}) {
    EXPECT_TRUE(ReaderOver(Concat({Hex("EA 20 03 88 03 00"), {b}}))->ReadBoolean()) << int(b);
  }
  EXPECT_FALSE(ReaderOver(Hex("EA 20 03 88 03 00 00"))->ReadBoolean());
}

TEST(STWFormat, InvalidPrimitivesAreRefused) {
  // Half of a surrogate pair has no UTF-8 form of its own, so the writer refuses it instead of
  // producing bytes that no reader would accept.
  EXPECT_THROW(WriteMemory([](STWWriter& w) { w.Write(u'\xD800'); }), STWException);
  EXPECT_THROW(WriteMemory([](STWWriter& w) { w.Write(static_cast<const char*>(nullptr)); }),
               STWException);
  // In order: a continuation byte on its own, an overlong zero, a lead byte without its
  // continuation, an encoded surrogate, another overlong form, a character beyond U+FFFF, and a
  // byte that UTF-8 does not use. The sixth is valid UTF-8 but does not fit into the single 16-bit
  // unit that ReadChar returns.
  const char* badChars[] = {"80", "C0 80", "C3 41", "ED A0 80", "E0 80 80", "F0 9F 98 80", "FF"};
  for (const char* hex : badChars) {
    EXPECT_THROW(ReaderOver(Concat({Hex("EA 20 03 88 03 00"), Hex(hex)}))->ReadChar(),
                 STWInvalidDataException)
        << hex;
  }
  // The first length prefix does not end within five bytes, the second sets all 32 bits, which is
  // -1 as a signed length, and the third promises five bytes where two follow.
  const char* badStrings[] = {"FF FF FF FF FF 01", "FF FF FF FF 0F", "05 41 42"};
  for (const char* hex : badStrings) {
    EXPECT_THROW(ReaderOver(Concat({Hex("EA 20 03 88 03 00"), Hex(hex)}))->ReadString(),
                 STWException)
        << hex;
  }
  // The last word reads as 0x00FF0000, which puts 255 where the scale belongs.
  EXPECT_THROW(
      ReaderOver(Hex("EA 20 03 88 03 00 00000000 00000000 00000000 0000FF00"))->ReadDecimal(),
      STWInvalidDataException);
}

TEST(STWFormat, VersionSelectsTheReader) {
  // Data that does not start with all four magic bytes counts as version 1, even when it is empty.
  // That version has no header, so its length is 0 and the first byte is already content.
  struct {
    const char* name;
    Bytes data;
    int version;
    int headerLength;
    bool legacy;
  } cases[] = {
      {"empty", {}, 1, 0, true},
      {"three bytes of magic", Hex("EA 20 03"), 1, 0, true},
      {"no magic", Hex("7E 01 61 00 00 00 00"), 1, 0, true},
      {"version 2", Hex("EA 20 03 88 02 00"), 2, 6, true},
      {"version 3", Hex("EA 20 03 88 03 00"), 3, 6, false},
  };
  for (const auto& c : cases) {
    auto reader = ReaderOver(c.data);
    EXPECT_EQ(reader->FileFormatVersion(), c.version) << c.name;
    EXPECT_EQ(reader->FileHeaderLength(), c.headerLength) << c.name;
    // The cast shows which class was picked: it is non-null for versions 1 and 2, and null for
    // version 3.
    EXPECT_EQ(dynamic_cast<STWReader_V2*>(reader.get()) != nullptr, c.legacy) << c.name;
    EXPECT_EQ(reader->Position(), static_cast<std::size_t>(c.headerLength)) << c.name;
  }
  // Version 4, and then version 256, whose low byte is 0: both bytes of the number have to count.
  for (const char* hex : {"EA 20 03 88 04 00", "EA 20 03 88 00 01"}) {
    try {
      ReaderOver(Hex(hex));
      ADD_FAILURE() << hex;
    } catch (const STWException& e) {
      EXPECT_STREQ(e.what(), "Version not supported");
    }
  }
  // The magic is complete here, so this is no longer taken for version 1. The missing second
  // version byte makes it a file that was cut off.
  EXPECT_THROW(ReaderOver(Hex("EA 20 03 88 03")), STWEndOfDataException);
}

TEST(STWFormat, FileFormatVersionKeepsThePosition) {
  STWMemoryStream s(Hex("EA 20 03 88 02 01 FF"));
  // Starts away from the beginning to show that the version is looked up at the front of the
  // stream wherever it stands, and that the position is put back afterwards.
  s.Seek(5);
  EXPECT_EQ(STWReader::GetFileFormatVersion(s), 2 + 256);
  EXPECT_EQ(s.Position(), 5u);
  STWMemoryStream plain(Hex("01 02"));
  EXPECT_EQ(STWReader::GetFileFormatVersion(plain), 1);
}

TEST(STWFormat, ListsAndArraysReadBackAsListsThroughTypeInformation) {
  Bytes list = WriteMemory([](STWWriter& w) {
    w.Write<std::vector<std::int32_t>>({1, 2, 3}, true);
  });
  Bytes array = WriteMemory([](STWWriter& w) {
    w.Write<std::array<std::int32_t, 3>>({1, 2, 3}, true);
  });
  EXPECT_EQ(list, array);
  // 51 marks a list. The element type's identifier, the count 3 and the three numbers follow.
  // Nothing says whether an array or a vector was written, which is why the read below gives a
  // vector.
  EXPECT_EQ(list, Hex("EA 20 03 88 03 00 51 56 08 A8 E2 03000000 01000000 02000000 03000000"));
  STWValue value = ReaderOver(array)->ReadObjectWithTypeInfo();
  ASSERT_NE(value.TryGet<std::vector<std::int32_t>>(), nullptr);
  EXPECT_EQ(*value.TryGet<std::vector<std::int32_t>>(), (std::vector<std::int32_t>{1, 2, 3}));
  // Read without type information, the exact array type is fine and its length is checked.
  Bytes bare = SingleValue(std::array<std::int32_t, 3>{4, 5, 6});
  EXPECT_EQ((ReadSingle<std::array<std::int32_t, 3>>(bare)),
            (std::array<std::int32_t, 3>{4, 5, 6}));
  // The data says three elements and the array takes two. The read fails instead of dropping the
  // third.
  EXPECT_THROW((ReadSingle<std::array<std::int32_t, 2>>(bare)), STWInvalidDataException);
}

TEST(STWFormat, DictionariesRoundTripThroughTypeInformation) {
  std::map<std::string, float> scores{{"ann", 1.5f}, {"bob", -2}};
  Bytes bytes = WriteMemory([&](STWWriter& w) { w.Write(scores, true); });
  // The marker 52 is followed by the identifier of the value type, float, and only then by that of
  // the key type, string.
  EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 15), Hex("52 6B D7 3E 6E EE F1 E9 FD"));
  STWValue value = ReaderOver(bytes)->ReadObjectWithTypeInfo();
  // The file names the key and value types but no C++ map, so the value is first held as an
  // STWAnyDictionary, and Get turns it into the map asked for.
  ASSERT_NE(value.TryGet<STWAnyDictionary>(), nullptr);
  EXPECT_EQ((value.Get<std::map<std::string, float>>()), scores);
  // The conversion wants the exact value type; float is not widened to double.
  EXPECT_THROW((value.Get<std::map<std::string, double>>()), STWTypeMismatchException);
  // A value read by identifier writes back to the same bytes.
  EXPECT_EQ(WriteMemory([&](STWWriter& w) { w.Write(value, true); }), bytes);
  // Typed reads refuse a repeated key.
  Bytes repeated = Hex("EA 20 03 88 03 00 02000000 01 61 0000803F 01 61 00000040");
  // The key "a" comes twice, with 1 and with 2. The read picks neither and throws.
  EXPECT_THROW((ReadSingle<std::map<std::string, float>>(repeated)), STWInvalidDataException);
}

TEST(STWFormat, TypeInformationErrors) {
  try {
    // The marker is a good one but the identifier is not: 39 30 00 00 is 0x3039, or 12345, which
    // no registered type has.
    ReaderOver(Hex("EA 20 03 88 03 00 65 39 30 00 00 01"))->ReadObjectWithTypeInfo();
    ADD_FAILURE();
  } catch (const STWInvalidDataException& e) {
    EXPECT_STREQ(e.what(), "Invalid hash: 12345");
  }
  // A sound integer value follows each marker, so the marker alone is at fault. One without a name
  // shows up in the message as its number, the others by name.
  struct {
    const char* marker;
    const char* message;
  } markers[] = {{"05", "5"}, {"79", "Obfuscate"}, {"7E", "Tag"}};
  for (const auto& m : markers) {
    try {
      ReaderOver(Concat({Hex("EA 20 03 88 03 00"), Hex(m.marker), Hex("56 08 A8 E2 05 00 00 00")}))
          ->ReadObjectWithTypeInfo();
      ADD_FAILURE() << m.marker;
    } catch (const UnhandledEnumValueException& e) {
      EXPECT_STREQ(e.what(), m.message);
    }
  }
}

TEST(STWFormat, CountsBeyondTheDataFailWithoutAllocating) {
  // The flag says which exception is due. A count the remaining bytes cannot hold is an end of
  // data: three integers need 12 bytes and 8 are left. A negative count (FF FF FF FF is -1) is
  // invalid whatever follows.
  struct {
    const char* name;
    const char* body;
    bool endOfData;
  } cases[] = {
      {"list count above the bytes left", "FF FF FF 7F 01 02 03 04", true},
      {"list count one element short", "03000000 01000000 02000000", true},
      {"negative list count", "FF FF FF FF", false},
  };
  for (const auto& c : cases) {
    Bytes data = Concat({Hex("EA 20 03 88 03 00"), Hex(c.body)});
    try {
      ReadSingle<std::vector<std::int32_t>>(data);
      ADD_FAILURE() << c.name;
    } catch (const STWEndOfDataException&) {
      EXPECT_TRUE(c.endOfData) << c.name;
    } catch (const STWInvalidDataException&) {
      EXPECT_FALSE(c.endOfData) << c.name;
    }
  }
  // A saved game whose word list promises two billion words in a few bytes.
  Bytes game = Hex("EA 20 03 88 03 00 01000000 01000000 02 65 6E FF FF FF 7F 00");
  // The word count comes after two integers and the text "en", with a single byte left behind it.
  // The check therefore has to hold for lists inside an object too.
  EXPECT_THROW(ReadSingle<SavedGame>(game), STWEndOfDataException);
  Bytes table = Hex("EA 20 03 88 03 00 FF FF FF 7F 01 61");
  // The entry count of a table gets the same treatment: it promises 2147483647 entries, and the
  // data ends right after the first key.
  EXPECT_THROW(ReaderOver(table)->ReadAll(), STWEndOfDataException);
}

TEST(STWFormat, EveryTruncationOfAValueFails) {
  STWData data;
  data.Add("int", std::int32_t{5});
  data.Add("list", std::vector<std::string>{"x", "yz"});
  data.Add("map", std::map<std::int32_t, bool>{{1, true}, {2, false}});
  SavedGame game{3, 2, "en", {{{1, 0, 0, 1}, true, {{0, 0}, {1, 0}}}}, "ABCDEF", 12.5f};
  const Bytes files[] = {Table(data), SingleValue(game)};
  // Has to be a reference: the choice of reader below compares addresses with files[0], and a copy
  // would send both files to the SavedGame reader.
  for (const Bytes& full : files) {
    // Starts behind the header, because cuts within it are a different case: with fewer than four
    // bytes the data would count as version 1.
    for (std::size_t n = 6; n < full.size(); ++n) {
      Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(
          {
            auto r = ReaderOver(cut);
            if (&full == &files[0])
              r->ReadAll();
            else
              r->Read<SavedGame>();
          },
          STWEndOfDataException)
          << "cut at " << n;
    }
  }
  // Read back (the map comes back as a dictionary read by identifier) and written again.
  STWData back = ReaderOver(files[0])->ReadAll();
  EXPECT_EQ((back.GetOrDefault<std::map<std::int32_t, bool>>("map", {})),
            (std::map<std::int32_t, bool>{{1, true}, {2, false}}));
  // Values read by identifier, the dictionary among them, must be written again as the same bytes.
  EXPECT_EQ(Table(back), files[0]);
  EXPECT_EQ(ReadSingle<SavedGame>(files[1]), game);
}

TEST(STWFormat, KeyedTableKeepsOrderAndTypes) {
  STWData data;
  data.Add("b", std::int32_t{1});
  data.Add("a", "x");              // text literals are stored as strings
  data.Add("b", std::int64_t{2});  // replaces, keeps the place
  ASSERT_EQ(data.Count(), 2u);
  EXPECT_EQ(data.Entries()[0].first, "b");
  EXPECT_EQ(data.GetOrDefault<std::int64_t>("b", 0), 2);
  EXPECT_EQ(data.GetOrDefault<std::string>("a", ""), "x");
  // The default is for missing keys only. "b" now holds a 64-bit integer, and asking for another
  // type throws instead of giving 0.
  EXPECT_THROW(data.GetOrDefault<std::int32_t>("b", 0), STWTypeMismatchException);
  EXPECT_EQ(data.GetOrDefault<std::int32_t>("missing", 9), 9);
  // Counts how often the callable is run. It can stand in for a plain default, and for a missing
  // key it runs once.
  int calls = 0;
  EXPECT_EQ(data.GetOrDefault<std::string>("none",
                                           [&] {
                                             ++calls;
                                             return std::string("d");
                                           }),
            "d");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(data.Contains("none")) << "a default is not stored";

  STWData back = ReaderOver(Table(data))->ReadAll();
  EXPECT_EQ(back, data);
  // Equal bytes as well as equal tables, so the order of the entries is kept in the file.
  EXPECT_EQ(Table(back), Table(data));
  data.Clear();
  EXPECT_EQ(data.Count(), 0u);
}

TEST(STWFormat, UniversalValuesUseTheirActualType) {
  STWValue v(std::vector<double>{1.0, 2.0});
  // The universal value is written as the type it holds, with nothing in the bytes to show the
  // wrapper.
  Bytes boxed = WriteMemory([&](STWWriter& w) { w.Write(v, true); });
  Bytes typed = WriteMemory([](STWWriter& w) { w.Write<std::vector<double>>({1.0, 2.0}, true); });
  EXPECT_EQ(boxed, typed);
  // Declared inside the test and so known to no type table, which leaves the writer without an
  // identifier for it.
  struct Unregistered {
    int x;
  };
  EXPECT_THROW(WriteMemory([](STWWriter& w) { w.Write(STWValue(Unregistered{1}), true); }),
               STWTypeNotSupportedException);
}

TEST(STWFormat, UnsavedBytesAreDropped) {
  STWWriter writer(MemorySettings());
  writer.Write(std::int32_t{1});
  // Disposes of the writer without saving, so the integer written above must not reach the
  // storage.
  writer.Dispose();
  // Contents() has no value when nothing was stored, which is not the same as stored but empty.
  // The cast relies on MemorySettings() giving the writer a memory storage.
  EXPECT_FALSE(static_cast<STWMemoryStorage&>(writer.Storage()).Contents().has_value());
}

}  // namespace
