// Puzzle codes: round trips, lenient reading, every typo class refused, the daily seed, and the
// puzzle a key names.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/ByteReader.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/Files.h"

namespace {

using namespace Tamsel::WordSearch;

// The check character that makes `code` (without it) valid, found by trying all 32.
std::string WithValidCheck(std::string data) {
  // A wrong check character is reported as Check ahead of a bad language or version, so any other
  // outcome, even a different error, means that this character fits.
  for (const char c : PuzzleCodeAlphabet)
    if (DecodePuzzleCode(data + c).error != PuzzleCodeError::Check) return data + c;
  return {};
}

// Removes the hyphens, so that an index into the string is the index of a symbol.
std::string Compact(std::string code) {
  std::erase(code, '-');
  return code;
}

TEST(PuzzleCode, RoundTripsEveryField) {
  // Covers the ends of each range: sides of 1 and 256, and the smallest, largest and negative
  // seeds.
  const std::vector<PuzzleKey> keys = {{"de", 1, 1, 0},          {"en", 12, 16, 7},
                                       {"pt", 256, 256, -1},     {"pl", 10, 28, INT32_MIN},
                                       {"nl", 37, 5, INT32_MAX}, {"fr", 12, 12, 123456789}};
  for (const auto& key : keys) {
    const std::string code = EncodePuzzleCode(key);
    // Twelve symbols and two hyphens, in three groups of four.
    ASSERT_EQ(code.size(), PuzzleCodeLength + 2) << code;
    EXPECT_EQ(code[4], '-');
    EXPECT_EQ(code[9], '-');
    const auto back = DecodePuzzleCode(code);
    ASSERT_TRUE(back.key) << code << ": " << back.message;
    EXPECT_EQ(*back.key, key) << code;
  }
  EXPECT_NE(EncodePuzzleCode({"en", 12, 16, 7}), EncodePuzzleCode({"en", 12, 16, 8}));
  // Width and height are separate fields, so swapping them must name another puzzle.
  EXPECT_NE(EncodePuzzleCode({"en", 12, 16, 7}), EncodePuzzleCode({"en", 16, 12, 7}));
}

TEST(PuzzleCode, ReadsRegardlessOfCaseSpacingAndLookAlikes) {
  const PuzzleKey key{"es", 14, 10, 987654};
  const std::string code = Compact(EncodePuzzleCode(key));
  std::string lower = code, spaced;
  // std::tolower is undefined for negative values, hence the cast to unsigned char.
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Puts a space before symbols 0, 3, 6 and 9, so a leading space and groups unlike the printed
  // ones must be accepted too.
  for (std::size_t i = 0; i < code.size(); ++i)
    spaced += std::string(i % 3 == 0 ? " " : "") + code[i];
  std::string lookAlikes = code;
  // Replaces 1 by a lower-case L and 0 by the letter O, which the decoder must read as the digits.
  for (auto& c : lookAlikes) c = c == '1' ? 'l' : c == '0' ? 'O' : c;
  for (const auto& text : {code, lower, spaced, lookAlikes}) {
    const auto r = DecodePuzzleCode(text);
    ASSERT_TRUE(r.key) << text << ": " << r.message;
    EXPECT_EQ(*r.key, key) << text;
  }
}

TEST(PuzzleCode, RefusesEveryTypo) {
  const std::string code = Compact(EncodePuzzleCode({"it", 12, 16, 4242}));
  // Every single substitution and every swap of distinct neighbours.
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (const char c : PuzzleCodeAlphabet) {
      if (c == code[i]) continue;
      std::string typo = code;
      typo[i] = c;
      EXPECT_EQ(DecodePuzzleCode(typo).error, PuzzleCodeError::Check) << typo;
    }
    if (i + 1 < code.size() && code[i] != code[i + 1]) {
      std::string swapped = code;
      std::swap(swapped[i], swapped[i + 1]);
      EXPECT_EQ(DecodePuzzleCode(swapped).error, PuzzleCodeError::Check) << swapped;
    }
  }

  struct Case {
    std::string text;
    PuzzleCodeError error;
  };
  // The first symbol holds the version (2 bits) and the language's top 3 bits ("it" is 4, so its
  // low 2 bits are 0): "2" makes language 8, "9" version 1; each gets a check that fits.
  ASSERT_EQ(code[0], '1');
  // Symbols 1 to 10 are kept and the old check character dropped, leaving 11 symbols for the new
  // check to complete.
  const std::string lang8 = WithValidCheck("2" + code.substr(1, 10));
  const std::string version1 = WithValidCheck("9" + code.substr(1, 10));
  // The two-byte Ä makes that text 13 bytes long, yet it must report Character: a foreign
  // character takes precedence over a wrong length.
  const std::vector<Case> cases = {
      {"", PuzzleCodeError::Length},
      {code.substr(0, 11), PuzzleCodeError::Length},
      {code + "0", PuzzleCodeError::Length},
      {code.substr(0, 5) + "U" + code.substr(6), PuzzleCodeError::Character},
      {code.substr(0, 5) + "*" + code.substr(6), PuzzleCodeError::Character},
      {code.substr(0, 5) + "\xC3\x84" + code.substr(6), PuzzleCodeError::Character},
      {lang8, PuzzleCodeError::Language},
      {version1, PuzzleCodeError::Version},
  };
  for (const auto& c : cases) {
    const auto r = DecodePuzzleCode(c.text);
    EXPECT_FALSE(r.key) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text << ": " << r.message;
    EXPECT_FALSE(r.message.empty()) << c.text;
  }
}

// Sides run from 1 to 256, so 0 and 257 are the first values outside. Encoding throws, whereas
// decoding returns an error.
TEST(PuzzleCode, RefusesKeysNoCodeHolds) {
  EXPECT_THROW(EncodePuzzleCode({"xx", 12, 12, 1}), std::invalid_argument);
  EXPECT_THROW(EncodePuzzleCode({"en", 0, 12, 1}), std::invalid_argument);
  EXPECT_THROW(EncodePuzzleCode({"en", 12, 257, 1}), std::invalid_argument);
}

TEST(DailyPuzzle, SeedIsAFixedFunctionOfDateAndLanguage) {
  // FNV-1a 32 of "2027-01-05:en" and friends, computed independently.
  EXPECT_EQ(DailyPuzzleSeed(2027, 1, 5, "en"), static_cast<std::int32_t>(0x8bd1d329u));
  EXPECT_EQ(DailyPuzzleSeed(2027, 1, 5, "de"), static_cast<std::int32_t>(0x74cf705du));
  EXPECT_EQ(DailyPuzzleSeed(2028, 2, 29, "en"), static_cast<std::int32_t>(0x0fe7327du));
  const auto key = DailyPuzzleKey(2028, 2, 29, "pl");
  EXPECT_EQ(key.width, DailyPuzzleSize);
  EXPECT_EQ(key.height, DailyPuzzleSize);
  EXPECT_EQ(key.language, "pl");
  EXPECT_NE(DailyPuzzleSeed(2027, 1, 6, "en"), DailyPuzzleSeed(2027, 1, 5, "en"));
}

// The key's puzzle is the one a seeded run of the generator on the file's bytes gives.
TEST(SeededPuzzle, EqualsTheSeededGeneratorOnTheFile) {
  const std::string bytes =
      TestSupport::ReadFile((std::filesystem::path(LG_DATA_DIR) / "Lex" / "en").string());
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  const PuzzleKey key{"en", 12, 16, 7};

  // Generation uses two generators, one for reading the lexicon and the shared WSPuzzle::Random
  // for the grid. Both must start from the key's seed.
  Tamsel::Utils::TSRandom permutations(key.seed);
  ByteReader reader(span);
  const WSLex lex(reader, permutations);
  // This generator is shared state that other puzzles also advance, so it is seeded right before
  // Create.
  WSPuzzle::Random().Seed(key.seed);
  WSPuzzle expected(12, 16);
  expected.Create("en", lex);

  WSPuzzle built(12, 16);
  BuildSeededPuzzle(built, WSLexTables::Shared("code-test-en", span), key);
  EXPECT_EQ(built.ToString(), expected.ToString());
  // Equal sizes are required before the loop indexes both lists.
  ASSERT_EQ(built.Words().size(), expected.Words().size());
  for (std::size_t i = 0; i < built.Words().size(); ++i)
    EXPECT_EQ(built.Words()[i]->ToString(), expected.Words()[i]->ToString());

  // The key asks for 12 by 16, so a 12 by 12 grid must be refused rather than filled with another
  // puzzle.
  WSPuzzle wrongSize(12, 12);
  EXPECT_THROW(BuildSeededPuzzle(wrongSize, WSLexTables::Shared("code-test-en", span), key),
               std::invalid_argument);
}

}  // namespace
