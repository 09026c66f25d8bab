// Exact output of the generator on the committed lexicons: every puzzle of a table of languages,
// sizes and seeds against a checksum of its letters, words, cells and the draws that follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/ByteReader.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/Files.h"

namespace {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::ByteReader;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSLexTables;
using Tamsel::WordSearch::WSPuzzle;

// One row of kCases: the inputs of a puzzle and the sum it must give. Apart from the lexicon file,
// nothing outside the row may influence the sum, so rows can be run in another order or picked
// singly. Keeping the rows of a language together saves reading its lexicon again, and correctness
// does not depend on it.
struct Case {
  // Used three ways by the test: as the lexicon's file name, as the name the shared tables are
  // asked for, and as the language handed to Create. Taking all three from one field keeps them in
  // step within a row.
  const char* language;
  // Width comes before height, as in WSPuzzle's constructor; the table holds both 12, 16 and 16,
  // 12 with different sums, so swapping the two shows. The seed feeds two generators: the puzzle's
  // as it stands, and the lexicon's after PermutationSeed has changed it.
  int width, height, seed;
  std::uint64_t checksum;
};

// FNV-1a over everything a puzzle shows and the generator's position after it.
class Checksum {
 public:
  // Takes the bytes in order and marks no end, so adding "AB" and then "C" gives the same state as
  // adding "ABC". Callers must therefore put in separators themselves wherever two fields could
  // run together. The view is read before the call returns, which lets callers pass temporary
  // strings.
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      // The cast matters for bytes above 0x7F: where char is signed, 0xC4 would widen to
      // 0xFFFFFFFFFFFFFFC4 and flip the upper 56 bits as well, so the sums would differ between
      // platforms. With the cast it flips bits in the low byte alone.
      _h ^= static_cast<unsigned char>(c);
      // Multiplying after the exclusive or is what makes this the 1a variant; the other order
      // would give different sums for the same bytes. The product is meant to overflow: unsigned
      // 64-bit arithmetic drops the high bits in a defined way.
      _h *= 0x100000001B3ull;
    }
  }
  // Numbers go in as decimal text, so neither the width nor the byte order of an integer type
  // affects the sum. The comma keeps neighbours apart: 1 and 12 give "1,12,", while 11 and 2 give
  // "11,2,"; without it both would be "112".
  void Add(std::int64_t v) { Add(std::to_string(v) + ","); }
  // There is no closing step, so reading the value leaves the state as it is and more bytes may
  // follow. Before the first Add it returns the starting value.
  std::uint64_t Value() const { return _h; }

 private:
  // The starting value must not be zero: from zero, leading zero bytes would leave the state at
  // zero and go unnoticed. Changing it, or the multiplier above, would invalidate the whole table
  // of sums.
  std::uint64_t _h = 0xCBF29CE484222325ull;
};

// Reads the whole lexicon of a language into memory and hands the caller its own copy. The file is
// named by the bare language code, such as "en", with no extension.
std::vector<std::uint8_t> LexiconBytes(const std::string& language) {
  const auto path = std::filesystem::path(LG_DATA_DIR) / "Lex" / language;
  const std::string bytes = TestSupport::ReadFile(path.string());
  // Converts byte by byte from char to unsigned: a negative char wraps modulo 256, so -60 becomes
  // 196, the same bit pattern as in the file.
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The lexicon's child order is drawn from its own generator, the puzzle from the shared one; both
// follow from the case's seed.
std::uint64_t PuzzleChecksum(const WSLex& lex, const Case& c) {
  // Seeding has to come before the puzzle is made and filled. The generator is shared by all
  // puzzles, so without this the result would depend on how many draws earlier cases had used, and
  // the second lexicon of a case would not get the same draws as the first.
  WSPuzzle::Random().Seed(c.seed);
  WSPuzzle p(c.width, c.height);
  // The lexicon must be complete by now, with its child order settled; the same seed over a
  // different child order can lead to other words. This is why the caller seeds the lexicon's
  // generator from the case too.
  p.Create(c.language, lex);
  Checksum sum;
  // The letters go in first and without an end mark. The "|" before a word closes them off; a
  // puzzle without words goes straight on to the draws below. The size is not added, since the row
  // already fixes it.
  sum.Add(p.LettersList());
  for (const auto& w : p.Words()) {
    // The marks keep text and numbers apart: CAT on the first three cells of the top row adds
    // "|CAT:0,0,1,0,2,0,". The words go in as the list holds them, so a changed order alters the
    // sum even if the set of words is the same.
    sum.Add("|" + w->ToString() + ":");
    // The cells go in reading order, so position and direction both count. Two placements of a
    // word that leave the same letters in the grid, such as a palindrome read from its other end,
    // still give different sums.
    for (const auto* cell : w->Cells()) {
      sum.Add(cell->X);
      sum.Add(cell->Y);
    }
  }
  // Catches a change in the number of draws that leaves the puzzle itself intact: one extra draw
  // whose result is unused would shift these four values. They must be taken after Create. Using
  // them up does no harm, as the next call seeds the generator again.
  for (int i = 0; i < 4; ++i) sum.Add(WSPuzzle::Random().InternalSample());
  return sum.Value();
}

// Wraps as 32-bit arithmetic does.
int PermutationSeed(const Case& c) {
  // The product is formed unsigned because signed overflow would be undefined. Seed 1 gives 7932
  // and 2024 gives 16028069, but 987654 gives 7821232039, which is 3526264743 modulo 2^32 and so
  // -768702553 as an int. Negative seeds therefore do reach the lexicon's generator.
  return static_cast<int>(static_cast<std::uint32_t>(c.seed) * 7919u + 13u);
}

// The cases (tests/puzzle/WSPuzzleExactOutputCases.inc, shared with the WebAssembly build's check)
// were taken from the generator as it was before the lexicon tables were shared and the shortened
// runs counted once, over the lexicons as committed: any change to what a puzzle holds or to the
// order of draws shows here (a rebuilt lexicon needs new sums, taken from the generator before a
// change).
const Case kCases[] = {
#include "tests/puzzle/WSPuzzleExactOutputCases.inc"
};

// Runs each row twice, over a lexicon read from the bytes and over one built on the shared tables,
// and holds both to the same sum. That ties the two ways of building a lexicon to each other as
// well as to the recorded results.
TEST(WSPuzzleExactOutput, EveryLanguageSizeAndSeed) {
  std::string language;
  std::vector<std::uint8_t> bytes;
  int mismatches = 0;
  for (const Case& c : kCases) {
    // Compares the text, not the pointers, so it does not matter whether equal language names in
    // the table share storage. The lexicon file is read again just when the language changes from
    // one row to the next.
    if (language != c.language) {
      // Name and bytes must change together. With only one of them updated, the shared tables
      // would be asked for under one language with the bytes of another.
      language = c.language;
      bytes = LexiconBytes(language);
    }
    // Read from the bytes, and over the tables shared by every lexicon of the language.
    TSRandom permutations(PermutationSeed(c)), sharedPermutations(PermutationSeed(c));
    // Made anew for each row, so that no reading position carries over from the row before. It
    // works on the cached bytes, which stay unchanged while the rows of one language run.
    ByteReader reader(bytes);
    // Draws from its own generator. Were one generator passed to both lexicons, the second would
    // get the draws that follow the first's, its child order would differ, and the two could not
    // be held to one sum.
    const WSLex read(reader, permutations);
    // Asked for on every row, so later rows of a language also test that earlier lexicons left the
    // shared tables as they were: a lexicon that altered them would make a following row miss its
    // sum.
    const WSLex shared(WSLexTables::Shared(language, bytes), sharedPermutations);
    // Pointers rather than copies, so that the failure message can tell by address which of the
    // two lexicons is at hand.
    for (const WSLex* lex : {&read, &shared}) {
      const std::uint64_t sum = PuzzleChecksum(*lex, c);
      if (sum == c.checksum) continue;
      ++mismatches;
      // Room for the longest row: with a two-letter language and three ints of 11 characters the
      // text takes 69 characters and the closing zero, and snprintf would cut off anything longer
      // rather than overrun.
      char line[96];
      // Prints the row in the form kCases uses, so that it can be compared with the table or put
      // in its place. The padding to 16 digits keeps leading zeros, as in 0x0002BF7444A5FD32. The
      // cast matches the ll in the format, since std::uint64_t may be a plain unsigned long.
      std::snprintf(line, sizeof line, "{\"%s\", %d, %d, %d, 0x%016llXull},", c.language, c.width,
                    c.height, c.seed, static_cast<unsigned long long>(sum));
      // Does not stop the test, so one run lists all rows that differ. If both labels show the
      // same new sum for a row, look at what the two lexicons have in common, such as the
      // generator or the data; if just one label appears, look at that way of building the
      // lexicon.
      ADD_FAILURE() << (lex == &read ? "read: " : "shared: ") << line;
    }
  }
  // Counts lexicons, not rows, so a row can add two. The failures above already fail the test;
  // this closes the listing with a total.
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
