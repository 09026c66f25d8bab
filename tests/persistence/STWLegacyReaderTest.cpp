// The legacy reader: type-header grammar, tagged tables and the version 1 and 2 quirks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "persistence/format/OCTools.h"
#include "persistence/format/STWReader_V2.h"
#include "persistence/types/SavedGame.h"
#include "tests/persistence/STWTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

// The version 2 header. Tests that leave it out feed the reader version 1 data.
const Bytes kV2 = Hex("EA 20 03 88 02 00");
// Type identifiers as they stand in a file, low byte first. They are kept as text so that they can
// be joined with other hex in a test.
const char* const kInt = "56 08 A8 E2";
const char* const kString = "EE F1 E9 FD";
const char* const kByte = "DB C2 9F 36";
const char* const kFloat = "6B D7 3E 6E";

// The shifts fix the order as low byte first whatever the host uses. Each cast keeps the low eight
// bits, so -7 becomes F9 FF FF FF.
Bytes Int32(std::int32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// The length is a single byte, which is a valid prefix for texts of up to 127 bytes. Longer ones
// would need the continuation bit.
Bytes Str(const std::string& s) {
  Bytes b;
  b.push_back(static_cast<std::uint8_t>(s.size()));
  for (char c : s) b.push_back(static_cast<std::uint8_t>(c));
  return b;
}

// A tagged record: 126, tag, length of the rest, then header and payload.
Bytes Record(const std::string& tag, const Bytes& rest) {
  // The stored length counts the bytes after the length field, without the marker and tag. For tag
  // "a" holding an integer it is 9: the byte FF, four identifier bytes and four value bytes.
  return Concat({{126}, Str(tag), Int32(static_cast<std::int32_t>(rest.size())), rest});
}

// Gives access to members that the base reader lacks. The reference points into the reader owned
// by the caller's pointer, so it must not outlive it.
STWReader_V2& Legacy(std::unique_ptr<STWReader>& reader) {
  auto* legacy = dynamic_cast<STWReader_V2*>(reader.get());
  if (!legacy) throw std::logic_error("not a legacy reader");
  return *legacy;
}

TEST(STWLegacyReader, TypeHeaderGrammar) {
  const std::int32_t intId = -492304298, stringId = -34999826;
  // Markers run up to the byte FF, and the identifiers follow it. The expected header lists the
  // key identifier before the value identifier, although the file stores the value first.
  struct {
    const char* name;
    Bytes bytes;
    STWHeader expected;
  } cases[] = {
      {"single value", Hex("FF 56 08 A8 E2"), {STWKey::Null, 0, intId}},
      {"list", Hex("51 FF 56 08 A8 E2"), {STWKey::Collection, 0, intId}},
      {"dictionary, value then key",
       Concat({Hex("52 FF"), Hex(kInt), Hex(kString)}),
       {STWKey::Dictionary, stringId, intId}},
      {"dictionary marker kept, identifier is the key",
       Concat({Hex("52 00 FF"), Hex(kString)}),
       {STWKey::Dictionary, stringId, 0}},
      {"skipped tag, obfuscate and terminator bytes",
       Concat({Hex("7E 01 61 05 00 00 00 79 7B 51 FF"), Hex(kInt)}),
       {STWKey::Collection, 0, intId}},
      {"last marker up to 100 wins",
       Concat({Hex("0A 51 2A FF"), Hex(kInt)}),
       {static_cast<STWKey>(42), 0, intId}},
  };
  for (const auto& c : cases) {
    auto reader = ReaderOver(Concat({kV2, c.bytes}));
    // A tag is skipped together with its text and four length bytes. In the last row 0A, 51 and 2A
    // come in turn, and 2A (42) is what remains.
    EXPECT_EQ(Legacy(reader).ReadHeader(), c.expected) << c.name;
    // Nothing may be left over, because the payload starts right behind the header.
    EXPECT_EQ(reader->Remaining(), 0u) << c.name;
  }
  // Bytes that are neither markers nor skipped. 121, 123 and 126 are absent from the list because
  // they are skipped, and 255 because it ends the markers. 101 marks a single value in version 3
  // but is refused here.
  for (int b : {101, 120, 122, 124, 125, 127, 200, 254}) {
    auto reader = ReaderOver(Concat({kV2, {static_cast<std::uint8_t>(b)}}));
    try {
      Legacy(reader).ReadHeader();
      ADD_FAILURE() << b;
    } catch (const STWInvalidDataException& e) {
      EXPECT_EQ(std::string(e.what()), "b >= 101: " + std::to_string(b));
    }
  }
  // The marker and the skipped byte are fine, but no FF follows before the data runs out.
  auto unfinished = ReaderOver(Concat({kV2, Hex("51 79")}));
  EXPECT_THROW(Legacy(unfinished).ReadHeader(), STWEndOfDataException);
}

TEST(STWLegacyReader, TaggedTableWithRepeatedTagsKeepsTheLaterValue) {
  Bytes data = Concat({kV2, Record("a", Concat({Hex("FF"), Hex(kInt), Int32(5)})),
                       Record("s", Concat({Hex("FF"), Hex(kString), Str("hi")})),
                       Record("a", Concat({Hex("FF"), Hex(kInt), Int32(6)}))});
  STWData table = ReaderOver(data)->ReadAll();
  // Three records give two entries, since the second "a" replaces the first. Typed version 3
  // dictionaries refuse a repeated key instead.
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_EQ(table.GetOrDefault<std::int32_t>("a", 0), 6);
  EXPECT_EQ(table.GetOrDefault<std::string>("s", ""), "hi");
}

TEST(STWLegacyReader, TableEnds) {
  Bytes first = Record("a", Concat({Hex("FF"), Hex(kInt), Int32(5)}));
  struct {
    const char* name;
    Bytes data;
    std::size_t count;
  } cases[] = {
      {"version 2 header only", kV2, 0},
      {"version 1, no data", {}, 0},
      {"version 1 table", first, 1},
      {"a 0 byte ends the table", Concat({kV2, first, {0}, Hex("FF FF FF")}), 1},
      {"the next record starts L bytes after the length",
       Concat({kV2, Record("a", Concat({Hex("FF"), Hex(kInt), Int32(5), Hex("AA BB CC")})), first}),
       1},
  };
  // The last row holds two records with the tag "a", so they make one entry. The bytes AA BB CC
  // between them would not pass as a record marker if the reader stopped there.
  for (const auto& c : cases) EXPECT_EQ(ReaderOver(c.data)->ReadAll().Count(), c.count) << c.name;

  // Padding inside a record is skipped, not read as the next record.
  Bytes padded = Concat({kV2, Record("p", Concat({Hex("FF"), Hex(kInt), Int32(1), Hex("7E 7E")})),
                         Record("q", Concat({Hex("FF"), Hex(kInt), Int32(2)}))});
  // The padding is 7E, the same byte that opens a record. A reader that went on from the end of
  // the value, without using the stored length, would try to read a record there.
  STWData table = ReaderOver(padded)->ReadAll();
  EXPECT_EQ(table.GetOrDefault<std::int32_t>("p", 0), 1);
  EXPECT_EQ(table.GetOrDefault<std::int32_t>("q", 0), 2);
}

TEST(STWLegacyReader, RecordErrors) {
  try {
    ReaderOver(Concat({kV2, Hex("05 01 61")}))->ReadAll();
    ADD_FAILURE();
  } catch (const STWInvalidDataException& e) {
    EXPECT_STREQ(e.what(), "Not a tag: 5");
  }
  // A record whose length points back at itself would be read forever.
  Bytes loop = Concat({kV2, {126}, Str("a"), Int32(-7)});
  // The record starts at position 6 and its length field ends at 13. Adding -7 leads back to 6,
  // the start of the same record.
  EXPECT_THROW(ReaderOver(loop)->ReadAll(), STWInvalidDataException);

  // A record that cannot be read is logged and skipped; the others are kept.
  TestSupport::LogCapture log;
  Bytes data = Concat({kV2, Record("bad", Concat({Hex("FF 39 30 00 00"), Int32(1)})),
                       Record("short", Concat({Hex("51 FF"), Hex(kInt), Int32(9)})),
                       Record("good", Concat({Hex("FF"), Hex(kInt), Int32(3)}))});
  // "bad" names an unregistered type, and "short" promises nine elements but has none. Both
  // lengths are correct, so the reader can still find the next record after each failure.
  STWData table = ReaderOver(data)->ReadAll();
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.GetOrDefault<std::int32_t>("good", 0), 3);
  EXPECT_TRUE(log.Contains("Invalid hash: 12345"));
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Failed to read tag entry: bad"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Failed to read tag entry: short"), 1);
}

TEST(STWLegacyReader, Version2ReReadsSuspiciousCounts) {
  // Version 2 estimates four bytes per element whatever the real size. A count above 255 that does
  // not fit this estimate is read again. In the first row the second attempt starts at the byte 02
  // and finds 02 00 00 00, a count of 2, followed by the elements 1 and 2.
  struct {
    const char* name;
    Bytes payload;
    std::vector<std::uint8_t> expected;
  } lists[] = {
      // 556 promises 2224 bytes; two are left, so the count is read again one byte later: 2.
      {"re-read", Hex("2C 02 00 00 00 01 02"), {1, 2}},
      // 300 elements of one byte, with at least 1200 bytes left: read as stored.
      {"enough bytes left", Concat({Hex("2C 01 00 00"), Bytes(1200, 7)}), Bytes(300, 7)},
      {"255 is never re-read", Concat({Hex("FF 00 00 00"), Bytes(255, 9)}), Bytes(255, 9)},
  };
  for (const auto& c : lists) {
    EXPECT_EQ(ReadSingle<std::vector<std::uint8_t>>(Concat({kV2, c.payload})), c.expected)
        << c.name;
  }
  // 255 is not above the threshold, so the count stands although 20 bytes are left, and the read
  // runs out of data.
  EXPECT_THROW(
      ReadSingle<std::vector<std::uint8_t>>(Concat({kV2, Hex("FF 00 00 00"), Bytes(20, 1)})),
      STWEndOfDataException);

  // Dictionaries: threshold 65536, two bytes back.
  Bytes dict = Concat({kV2, Hex("00 00 01 00 00 00"), Str("k"), Int32(4)});
  // The first four bytes make 65536. Starting again two bytes later gives 01 00 00 00, a count of
  // 1, and the entry "k" follows directly.
  EXPECT_EQ((ReadSingle<std::map<std::string, std::int32_t>>(dict)),
            (std::map<std::string, std::int32_t>{{"k", 4}}));
  // 65535 lies just below the threshold, so it is kept as the count and the data ends after the
  // first entry.
  Bytes below = Concat({kV2, Hex("FF FF 00 00"), Str("k"), Int32(4)});
  EXPECT_THROW((ReadSingle<std::map<std::string, std::int32_t>>(below)), STWEndOfDataException);

  // Version 3 has no such quirk.
  EXPECT_THROW(ReadSingle<std::vector<std::uint8_t>>(
                   Concat({Hex("EA 20 03 88 03 00"), Hex("2C 02 00 00 00 01 02")})),
               STWEndOfDataException);
}

TEST(STWLegacyReader, Version1SkipsBytesBeforeListAndDictionaryCounts) {
  // One byte (AA) is skipped before a list count. The dictionary below skips two (AA BB).
  EXPECT_EQ(ReadSingle<std::vector<std::uint8_t>>(Hex("AA 02 00 00 00 01 02")),
            (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ((ReadSingle<std::map<std::string, std::int32_t>>(
                Concat({Hex("AA BB 01 00 00 00"), Str("k"), Int32(4)}))),
            (std::map<std::string, std::int32_t>{{"k", 4}}));
  // Arrays and single values skip nothing.
  EXPECT_EQ((ReadSingle<std::array<std::uint8_t, 2>>(Hex("02 00 00 00 01 02"))),
            (std::array<std::uint8_t, 2>{1, 2}));
  EXPECT_EQ(ReadSingle<std::int32_t>(Int32(77)), 77);
  // Nested lists skip too: a saved game's word list.
  Bytes game =
      Concat({Int32(2), Int32(1), Str("en"), Hex("00 00 00 00 00"), Str("AB"), Hex("00 00 80 3F")});
  // The five zero bytes in the data are the skipped byte and a word count of 0. Without the skip,
  // the letters would be read one byte too early.
  SavedGame g = ReadSingle<SavedGame>(game);
  EXPECT_EQ(g.Width, 2);
  EXPECT_EQ(g.Letters, "AB");
  EXPECT_EQ(g.TimeElapsed, 1.0f);
}

TEST(STWLegacyReader, Version1LegacyCompatModeDropsTheLeadingHeader) {
  Bytes data = Concat({Hex("51 FF"), Hex(kFloat), Hex("00 02 00 00 00 00 00 76 42 00 00 B4 42")});
  STWSettings compat = MemorySettings();
  compat.LegacyCompatMode = true;
  // Compat mode drops six bytes: the list marker, FF and the float identifier. The 00 behind them
  // is the byte that version 1 skips before a list count.
  EXPECT_EQ(ReadSingle<std::vector<float>>(data, compat), (std::vector<float>{61.5f, 90.0f}));
  // Here 51 is taken as the skipped byte, and FF 6B D7 3E becomes a count of over a billion.
  EXPECT_ANY_THROW(ReadSingle<std::vector<float>>(data))
      << "without the flag the header is payload";
  // The flag does nothing for version 2 and 3 data.
  EXPECT_EQ(ReadSingle<std::vector<float>>(
                Hex("EA 20 03 88 03 00 02 00 00 00 00 00 76 42 00 00 B4 42"), compat),
            (std::vector<float>{61.5f, 90.0f}));
}

// An encrypted block: byte count, then the plain bytes XORed with the key pad.
Bytes Block(Bytes plain) {
  // The bytes are changed in place, so the parameter is a copy and the caller's data stays as it
  // was. The length in front is written plain, since the reader needs it to find the end of the
  // block.
  OCTools::Basic(plain);
  return Concat({Int32(static_cast<std::int32_t>(plain.size())), plain});
}

TEST(STWLegacyReader, Version1ObfuscatedBlocks) {
  STWSettings obfuscated = MemorySettings();
  obfuscated.encryptionType = STWSettings::EncryptionType::Obfuscation;

  // A single value: the whole payload, skipped byte included, is one block.
  Bytes list = Block(Hex("00 02 00 00 00 00 00 76 42 00 00 B4 42"));
  EXPECT_EQ(ReadSingle<std::vector<float>>(list, obfuscated), (std::vector<float>{61.5f, 90.0f}));

  // A saved game: only the outer value is a block; its nested lists are plain inside it.
  Bytes game = Block(Concat({Int32(1), Int32(1), Str("de"), Hex("00 01 00 00 00"),
                             Hex("0000803F 00000000 00000000 0000803F 01"), Hex("00 01 00 00 00"),
                             Int32(0), Int32(0), Str("Q"), Hex("00 00 20 41")}));
  SavedGame g = ReadSingle<SavedGame>(game, obfuscated);
  // The word list and the cell list each begin with their own skipped byte inside the block, so
  // the version 1 rule still applies to decoded data.
  ASSERT_EQ(g.Words.size(), 1u);
  EXPECT_TRUE(g.Words[0].Found);
  EXPECT_EQ(g.Words[0].Cells, (std::vector<Vector2Int>{{0, 0}}));
  EXPECT_EQ(g.TimeElapsed, 10.0f);

  // A tagged table: headers are plain, each record's payload is a block.
  Bytes table =
      Concat({Record("n", Concat({Hex("FF"), Hex(kInt), Block(Int32(42))})),
              Record("l", Concat({Hex("51 FF"), Hex(kByte), Block(Hex("00 01 00 00 00 09"))}))});
  // The type header stays readable, so the reader knows the type before it decodes the payload.
  // The list's block still contains the skipped byte, then the count 1 and the element 9.
  STWData data = ReaderOver(table, obfuscated)->ReadAll();
  EXPECT_EQ(data.GetOrDefault<std::int32_t>("n", 0), 42);
  EXPECT_EQ(data.GetOrDefault<std::vector<std::uint8_t>>("l", {}), (std::vector<std::uint8_t>{9}));

  // A block longer than the data, or of negative length, is refused.
  EXPECT_THROW(ReadSingle<std::int32_t>(Concat({Int32(100), Int32(1)}), obfuscated),
               STWEndOfDataException);
  // The length is checked before use. In the case above it is 100 with four bytes left, and here
  // it is -1.
  EXPECT_THROW(ReadSingle<std::int32_t>(Int32(-1), obfuscated), STWInvalidDataException);
}

TEST(STWLegacyReader, ResetReturnsToTheFirstRecord) {
  Bytes data = Concat({kV2, Record("a", Concat({Hex("FF"), Hex(kInt), Int32(5)}))});
  auto reader = ReaderOver(data);
  auto& legacy = Legacy(reader);
  // Next has to succeed before CurrentTag and the value are read: it takes in the tag and leaves
  // the reader at the type header.
  ASSERT_TRUE(legacy.Next());
  EXPECT_EQ(legacy.CurrentTag.tag, "a");
  EXPECT_EQ(legacy.ReadObjectWithTypeInfo().Get<std::int32_t>(), 5);
  EXPECT_FALSE(legacy.Next());
  legacy.Reset();
  // 6 is the length of the version 2 header, so the following Next finds the first record again.
  EXPECT_EQ(legacy.CurrentTag.nextTagPosition, 6);
  ASSERT_TRUE(legacy.Next());
  EXPECT_EQ(legacy.CurrentTag.tag, "a");
}

}  // namespace
