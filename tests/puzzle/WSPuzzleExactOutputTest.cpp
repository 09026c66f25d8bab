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

// Taken from the generator as it was before the lexicon tables were shared and the shortened runs
// counted once, over the lexicons as committed: any change to what a puzzle holds or to the order
// of draws shows here (a rebuilt lexicon needs new sums, taken from the generator before a change).
const Case kCases[] = {
    {"en", 3, 3, 1, 0xDF54E3CE6E54B25Cull},        {"en", 3, 3, 2024, 0x80E81CFE1F54FBFCull},
    {"en", 3, 3, 987654, 0x4802997480C45C58ull},   {"en", 4, 4, 1, 0xD179323A62129A9Dull},
    {"en", 4, 4, 2024, 0xD72807E064399F3Cull},     {"en", 4, 4, 987654, 0x982C5C0981B6ED42ull},
    {"en", 5, 7, 1, 0x3424639BEBC76366ull},        {"en", 5, 7, 2024, 0x67A2FF196FCFACC2ull},
    {"en", 5, 7, 987654, 0x89B64953D58DE817ull},   {"en", 6, 6, 1, 0x30A6EBD50A121696ull},
    {"en", 6, 6, 2024, 0x282DC00B24FA7A6Aull},     {"en", 6, 6, 987654, 0x4620111F18E5876Eull},
    {"en", 8, 8, 1, 0xACF0AA1754E33E31ull},        {"en", 8, 8, 2024, 0x5FC8696FB88C3EFCull},
    {"en", 8, 8, 987654, 0x7867481BD5B24857ull},   {"en", 9, 12, 1, 0x6FC62B6B78D84DFFull},
    {"en", 9, 12, 2024, 0x71725C0D1ADE2DD1ull},    {"en", 9, 12, 987654, 0xAFF48E4A1C1C1EBCull},
    {"en", 10, 10, 1, 0xFAEE780E9ACEE63Aull},      {"en", 10, 10, 2024, 0x716E5799EA99E51Dull},
    {"en", 10, 10, 987654, 0x2BDDA0D39564C635ull}, {"en", 12, 16, 1, 0x3412B1638326A113ull},
    {"en", 12, 16, 2024, 0x23913BEA6EB59226ull},   {"en", 12, 16, 987654, 0xF4DDCD2EB3A0E04Dull},
    {"en", 15, 15, 1, 0xB86415935B80CCC7ull},      {"en", 15, 15, 2024, 0xC870FDD17C1294F4ull},
    {"en", 15, 15, 987654, 0xBF1823064996FB3Bull}, {"en", 16, 12, 1, 0xE5E47DF118DC0069ull},
    {"en", 16, 12, 2024, 0x223BF8D14C6476F2ull},   {"en", 16, 12, 987654, 0x45121E3F74B40FE4ull},
    {"en", 20, 20, 1, 0x771A834B0AE7CCD4ull},      {"en", 20, 20, 2024, 0x3658743A1DA3F66Full},
    {"en", 20, 20, 987654, 0x9485933F01C86074ull}, {"en", 3, 20, 1, 0x5DA7F133094CB288ull},
    {"en", 3, 20, 2024, 0x23A1041059876EF1ull},    {"en", 3, 20, 987654, 0x3E7AE8B9974CD448ull},
    {"en", 20, 3, 1, 0x3F4CCCB0319817F9ull},       {"en", 20, 3, 2024, 0xE6DC2D0610451188ull},
    {"en", 20, 3, 987654, 0x9E947DDD6EDC2A14ull},  {"en", 11, 17, 1, 0xDF1D0C03337461C4ull},
    {"en", 11, 17, 2024, 0xABB0CEA3515ADC97ull},   {"en", 11, 17, 987654, 0xD368259994B86FC3ull},
    {"fr", 3, 3, 1, 0x9AE106CCE4198F57ull},        {"fr", 3, 3, 2024, 0xCD5F0A5169A15E40ull},
    {"fr", 3, 3, 987654, 0xCCCA49DC1D293DC6ull},   {"fr", 4, 4, 1, 0x23352E93FB9EDB38ull},
    {"fr", 4, 4, 2024, 0x37409D1EB0438386ull},     {"fr", 4, 4, 987654, 0x08E01FD6EE88E906ull},
    {"fr", 5, 7, 1, 0xE5B8C2FDBF469BD3ull},        {"fr", 5, 7, 2024, 0xC832B4B36C96BBC1ull},
    {"fr", 5, 7, 987654, 0x10812216B211C3CBull},   {"fr", 6, 6, 1, 0xEEB9A8AC76E4D52Eull},
    {"fr", 6, 6, 2024, 0x60B26BEBB3BA7971ull},     {"fr", 6, 6, 987654, 0x88F544020A874E63ull},
    {"fr", 8, 8, 1, 0x643BD7530070A7F2ull},        {"fr", 8, 8, 2024, 0xC79A9D0EC14B6C31ull},
    {"fr", 8, 8, 987654, 0x0D5A665FAFE84908ull},   {"fr", 9, 12, 1, 0x02D50291B098A0B6ull},
    {"fr", 9, 12, 2024, 0x57F4799E0D9DC39Aull},    {"fr", 9, 12, 987654, 0x1DA138DC820E9B76ull},
    {"fr", 10, 10, 1, 0x91E2529E29ABD87Dull},      {"fr", 10, 10, 2024, 0x1EB8916A2E166841ull},
    {"fr", 10, 10, 987654, 0x6D1E1D5E7EB7FA61ull}, {"fr", 12, 16, 1, 0x05D76B73A3819D1Bull},
    {"fr", 12, 16, 2024, 0x4BA70B4BB02E447Eull},   {"fr", 12, 16, 987654, 0xA7530BF63F6C7E68ull},
    {"fr", 15, 15, 1, 0x68E8E87E7F7D016Dull},      {"fr", 15, 15, 2024, 0x1C47425D66145BE6ull},
    {"fr", 15, 15, 987654, 0x6E52C2E034CC6D83ull}, {"fr", 16, 12, 1, 0x73A729B85285106Dull},
    {"fr", 16, 12, 2024, 0x70C41677E7908B18ull},   {"fr", 16, 12, 987654, 0x898AD2408FF46530ull},
    {"fr", 20, 20, 1, 0x39D2104E2B616E37ull},      {"fr", 20, 20, 2024, 0x6C3895270ED93F8Dull},
    {"fr", 20, 20, 987654, 0xF430EEB50DBC36A4ull}, {"fr", 3, 20, 1, 0xA0EF6809C18DED7Full},
    {"fr", 3, 20, 2024, 0x32591DE0ED09F98Aull},    {"fr", 3, 20, 987654, 0xD8ADF5C4D5283F45ull},
    {"fr", 20, 3, 1, 0x46E08682B2E8F467ull},       {"fr", 20, 3, 2024, 0xC152FB497D0D2188ull},
    {"fr", 20, 3, 987654, 0xCB5F26C017B43B94ull},  {"fr", 11, 17, 1, 0x6AA261080E2716D9ull},
    {"fr", 11, 17, 2024, 0x99D217FC87B7FEF3ull},   {"fr", 11, 17, 987654, 0xF0DDB4715E939480ull},
    {"de", 3, 3, 1, 0xC60FC537392D794Full},        {"de", 3, 3, 2024, 0x116B7295BF2988B0ull},
    {"de", 3, 3, 987654, 0xFE544DCD6FD6F0DFull},   {"de", 4, 4, 1, 0x80A30BA0C5F8E260ull},
    {"de", 4, 4, 2024, 0xDCF9D6E3F17E1321ull},     {"de", 4, 4, 987654, 0x8660CF076744D2D6ull},
    {"de", 5, 7, 1, 0xC87DD84ACEA9B800ull},        {"de", 5, 7, 2024, 0x70464F7B2C65D027ull},
    {"de", 5, 7, 987654, 0xC535A2C5FEAC18DCull},   {"de", 6, 6, 1, 0xE7D6F6309540BAFBull},
    {"de", 6, 6, 2024, 0x69445AA276568773ull},     {"de", 6, 6, 987654, 0xE835C19908FC1785ull},
    {"de", 8, 8, 1, 0xA1D542BF6E6778E5ull},        {"de", 8, 8, 2024, 0x787FB9102FBFA77Cull},
    {"de", 8, 8, 987654, 0x497FE5DE7230EF32ull},   {"de", 9, 12, 1, 0xD3A19B4E5E165349ull},
    {"de", 9, 12, 2024, 0x9BC2BA5C2C4459B1ull},    {"de", 9, 12, 987654, 0x72490EE4219BF4C0ull},
    {"de", 10, 10, 1, 0x153D03851773BCECull},      {"de", 10, 10, 2024, 0xD46DB8C737B8912Dull},
    {"de", 10, 10, 987654, 0x7FFE6AF8CE4B2808ull}, {"de", 12, 16, 1, 0xCD894CE35409A165ull},
    {"de", 12, 16, 2024, 0x5621DBB8B0DF6210ull},   {"de", 12, 16, 987654, 0xD1E50B1EE8293502ull},
    {"de", 15, 15, 1, 0x2468B465D561430Full},      {"de", 15, 15, 2024, 0x602899E12260CA03ull},
    {"de", 15, 15, 987654, 0x913B145F6B1FE9CDull}, {"de", 16, 12, 1, 0x9E3C024155BDBDE2ull},
    {"de", 16, 12, 2024, 0x109A53FE7EDEC6BDull},   {"de", 16, 12, 987654, 0x824AD17A54CC553Bull},
    {"de", 20, 20, 1, 0x69254B52F085259Eull},      {"de", 20, 20, 2024, 0x4D089B3CDE215D5Dull},
    {"de", 20, 20, 987654, 0x6201BE3A0345F859ull}, {"de", 3, 20, 1, 0xD4BC7488A7E98EA3ull},
    {"de", 3, 20, 2024, 0x7155ABB23422C3FBull},    {"de", 3, 20, 987654, 0xBAE861782D70C4DFull},
    {"de", 20, 3, 1, 0xCEBE0484388821CCull},       {"de", 20, 3, 2024, 0xC32BE1FA6F5ABD6Full},
    {"de", 20, 3, 987654, 0x5A57072389D08D11ull},  {"de", 11, 17, 1, 0xADD0F5D4A645E027ull},
    {"de", 11, 17, 2024, 0x65C4D18DDFE03527ull},   {"de", 11, 17, 987654, 0x747B560841EA5DF4ull},
    {"es", 3, 3, 1, 0xE194D5C60D5377C2ull},        {"es", 3, 3, 2024, 0x5236643466F2D185ull},
    {"es", 3, 3, 987654, 0x11396FDF2BC722D8ull},   {"es", 4, 4, 1, 0xEB63AB25C66E5E10ull},
    {"es", 4, 4, 2024, 0x1E15D65486D884C0ull},     {"es", 4, 4, 987654, 0xC05BFB04A8BB44CDull},
    {"es", 5, 7, 1, 0x0513F55063624000ull},        {"es", 5, 7, 2024, 0x5737DAB14D1F095Aull},
    {"es", 5, 7, 987654, 0xE9AF5BE9D49EBB81ull},   {"es", 6, 6, 1, 0xA241111084711E7Eull},
    {"es", 6, 6, 2024, 0x4FB1D898C9A986A3ull},     {"es", 6, 6, 987654, 0xAFB4D5F5103F0547ull},
    {"es", 8, 8, 1, 0x4AE481ADC9D6D6CDull},        {"es", 8, 8, 2024, 0x96A7964506F42668ull},
    {"es", 8, 8, 987654, 0xDF9661CD585DC6A8ull},   {"es", 9, 12, 1, 0x0ACD06EEC0D84EBFull},
    {"es", 9, 12, 2024, 0x674B598795F9462Aull},    {"es", 9, 12, 987654, 0xE3BA6029DA301F86ull},
    {"es", 10, 10, 1, 0xE8771022CC60D913ull},      {"es", 10, 10, 2024, 0xBA1D5B56C829CFC2ull},
    {"es", 10, 10, 987654, 0x63B06A9A6ECCEC3Eull}, {"es", 12, 16, 1, 0xD88F210611C788F8ull},
    {"es", 12, 16, 2024, 0xABA498ABF419B7E7ull},   {"es", 12, 16, 987654, 0x8F21B9CB1250AC02ull},
    {"es", 15, 15, 1, 0xBED505F1BA91D92Dull},      {"es", 15, 15, 2024, 0xB627EB1CEA3D6E2Eull},
    {"es", 15, 15, 987654, 0xC8BA7B742626CB48ull}, {"es", 16, 12, 1, 0xA021FC2EC4EC1EBAull},
    {"es", 16, 12, 2024, 0x62E2B331A3B0330Cull},   {"es", 16, 12, 987654, 0x98148367B7AC3B65ull},
    {"es", 20, 20, 1, 0x984D4A6CCBAA6BEFull},      {"es", 20, 20, 2024, 0x08EB9C6FAFCE0956ull},
    {"es", 20, 20, 987654, 0x833BEAA300E9DB21ull}, {"es", 3, 20, 1, 0x7B884AACA601B9FAull},
    {"es", 3, 20, 2024, 0x9222EF3B39B1986Bull},    {"es", 3, 20, 987654, 0x3FB4290707D69868ull},
    {"es", 20, 3, 1, 0xC210902FA4F4EF32ull},       {"es", 20, 3, 2024, 0xC4C536DC36B23557ull},
    {"es", 20, 3, 987654, 0xA5679627B25CD915ull},  {"es", 11, 17, 1, 0x2671C6C1DBB3326Eull},
    {"es", 11, 17, 2024, 0x35062CD11C9C8341ull},   {"es", 11, 17, 987654, 0x8C28A3CA0BFB4846ull},
    {"it", 3, 3, 1, 0x0F131241805C0FFEull},        {"it", 3, 3, 2024, 0xF7A2E447B89B3038ull},
    {"it", 3, 3, 987654, 0xA2BB8021A4214CF3ull},   {"it", 4, 4, 1, 0xBEAA32184522FC03ull},
    {"it", 4, 4, 2024, 0x7C66FB98D9C6A494ull},     {"it", 4, 4, 987654, 0x31AA3A7DCA4F238Aull},
    {"it", 5, 7, 1, 0x453A468D3E252BBEull},        {"it", 5, 7, 2024, 0xDD6A5DA749D01D52ull},
    {"it", 5, 7, 987654, 0x2F8A32D87E0D2E54ull},   {"it", 6, 6, 1, 0x2BE3968B4F104D88ull},
    {"it", 6, 6, 2024, 0x5B6FC386FB3F2E6Dull},     {"it", 6, 6, 987654, 0x278248563698C8F3ull},
    {"it", 8, 8, 1, 0xA5B90189012813A3ull},        {"it", 8, 8, 2024, 0x2417A97B98D67E5Aull},
    {"it", 8, 8, 987654, 0x3B11412F77AABEF5ull},   {"it", 9, 12, 1, 0x201DF20F9EA4BC6Full},
    {"it", 9, 12, 2024, 0x5CA6096D7B2AC97Bull},    {"it", 9, 12, 987654, 0x267A6694920E5D38ull},
    {"it", 10, 10, 1, 0xF80B98946D172F70ull},      {"it", 10, 10, 2024, 0x9AE21E1D26857718ull},
    {"it", 10, 10, 987654, 0xF1B6368F49BF7C14ull}, {"it", 12, 16, 1, 0x8FB41EBDA705425Dull},
    {"it", 12, 16, 2024, 0x8F337893A46C0B62ull},   {"it", 12, 16, 987654, 0x9417CC63C0DAA52Dull},
    {"it", 15, 15, 1, 0x54DB2E8C6C0DBED5ull},      {"it", 15, 15, 2024, 0xD14A5C8536D8B08Bull},
    {"it", 15, 15, 987654, 0x9E2BBE2B2E9AED9Aull}, {"it", 16, 12, 1, 0xB3FC5478863925BAull},
    {"it", 16, 12, 2024, 0x6FDADD1711E60815ull},   {"it", 16, 12, 987654, 0x81187F208A4AF1FCull},
    {"it", 20, 20, 1, 0x5720EEE48808E993ull},      {"it", 20, 20, 2024, 0x88297A9501B5646Eull},
    {"it", 20, 20, 987654, 0x9010F0B365CE5EFAull}, {"it", 3, 20, 1, 0xEA93FB9172F76EDEull},
    {"it", 3, 20, 2024, 0x4169FC942385A8D1ull},    {"it", 3, 20, 987654, 0x19E664D20E9E62BCull},
    {"it", 20, 3, 1, 0x458C8F8ED8A6B796ull},       {"it", 20, 3, 2024, 0x25D1FB787EB138C1ull},
    {"it", 20, 3, 987654, 0x5AC0D72A37A79CCBull},  {"it", 11, 17, 1, 0x2FEEAAC2492BA583ull},
    {"it", 11, 17, 2024, 0xFFB2933CA23D8F23ull},   {"it", 11, 17, 987654, 0x0DBAD2ACAA7B1AF2ull},
    {"pt", 3, 3, 1, 0x1F2CEB047DBD1025ull},        {"pt", 3, 3, 2024, 0x13E31D04B24CDF31ull},
    {"pt", 3, 3, 987654, 0x105F7ABD022060ECull},   {"pt", 4, 4, 1, 0xED2E316168FE6004ull},
    {"pt", 4, 4, 2024, 0xA67D0876FE8DE32Bull},     {"pt", 4, 4, 987654, 0x65C71C446F89F9B6ull},
    {"pt", 5, 7, 1, 0xCCD3DE06422D0522ull},        {"pt", 5, 7, 2024, 0xA5F51EA13E13F60Bull},
    {"pt", 5, 7, 987654, 0x84F7423E53580AE3ull},   {"pt", 6, 6, 1, 0x7C8B3B2F9B2E225Eull},
    {"pt", 6, 6, 2024, 0x917AACF8E6DD2689ull},     {"pt", 6, 6, 987654, 0xB33A03E50B0DEECCull},
    {"pt", 8, 8, 1, 0x53626D8A59977CC8ull},        {"pt", 8, 8, 2024, 0x0D6E62BE85BD4CC1ull},
    {"pt", 8, 8, 987654, 0xA8D145403D08E587ull},   {"pt", 9, 12, 1, 0x20A5C791611BF61Eull},
    {"pt", 9, 12, 2024, 0x0621AA890C35BA88ull},    {"pt", 9, 12, 987654, 0x2743CF6A45538DF0ull},
    {"pt", 10, 10, 1, 0xD14EFEC262B29471ull},      {"pt", 10, 10, 2024, 0x94E765B2A401B4EAull},
    {"pt", 10, 10, 987654, 0x966D1FC0F73B20C0ull}, {"pt", 12, 16, 1, 0xA58325B8D5191812ull},
    {"pt", 12, 16, 2024, 0x4746B6D41929C6C4ull},   {"pt", 12, 16, 987654, 0x26E1C195AD8BE640ull},
    {"pt", 15, 15, 1, 0x8D5CDFBA0EA383EBull},      {"pt", 15, 15, 2024, 0xE9E185CDE27BCAD0ull},
    {"pt", 15, 15, 987654, 0xDEB75AA6AECE7CA8ull}, {"pt", 16, 12, 1, 0xD6AAD84E510749F1ull},
    {"pt", 16, 12, 2024, 0x0BBFAFF31F240199ull},   {"pt", 16, 12, 987654, 0x0DA0956D7ED60CB3ull},
    {"pt", 20, 20, 1, 0xEFE370EEC7368531ull},      {"pt", 20, 20, 2024, 0xA60E9DD29CEFC05Full},
    {"pt", 20, 20, 987654, 0xECFF56628CA1EF5Aull}, {"pt", 3, 20, 1, 0x86FE68E6525052C0ull},
    {"pt", 3, 20, 2024, 0x89F607E864914334ull},    {"pt", 3, 20, 987654, 0x71D9C75A36A1CB33ull},
    {"pt", 20, 3, 1, 0x2E6FFEDB00F283A2ull},       {"pt", 20, 3, 2024, 0x289F243E3D0BD4DAull},
    {"pt", 20, 3, 987654, 0xEF989C7C5EEB738Full},  {"pt", 11, 17, 1, 0xF21F754DDC432B42ull},
    {"pt", 11, 17, 2024, 0xC2C4731466019616ull},   {"pt", 11, 17, 987654, 0x0002BF7444A5FD32ull},
    {"nl", 3, 3, 1, 0x10C200F65F4E8AF7ull},        {"nl", 3, 3, 2024, 0x17B1E244DBD7696Eull},
    {"nl", 3, 3, 987654, 0xFEB0FB3690461090ull},   {"nl", 4, 4, 1, 0x8A9D8A278CB7B0F7ull},
    {"nl", 4, 4, 2024, 0x58F3C24BFAB33C3Bull},     {"nl", 4, 4, 987654, 0x63DD36F6E6354C27ull},
    {"nl", 5, 7, 1, 0x6043F5A3ADC576FCull},        {"nl", 5, 7, 2024, 0xFDA9BA8EC822C7D9ull},
    {"nl", 5, 7, 987654, 0xFBD037732EF87ED9ull},   {"nl", 6, 6, 1, 0xB2C85D2AB4F3FC99ull},
    {"nl", 6, 6, 2024, 0x44034A05052C9663ull},     {"nl", 6, 6, 987654, 0xF583A2ED8236F3FEull},
    {"nl", 8, 8, 1, 0xB86796DF47A8B732ull},        {"nl", 8, 8, 2024, 0xC0FA2830FDC175CFull},
    {"nl", 8, 8, 987654, 0x12F9EBEBE3AC6D0Cull},   {"nl", 9, 12, 1, 0x6D2B76D54A300C11ull},
    {"nl", 9, 12, 2024, 0x7DBB0FAC13A7A094ull},    {"nl", 9, 12, 987654, 0xC06BE88BB64E308Aull},
    {"nl", 10, 10, 1, 0x755B176443DEB36Cull},      {"nl", 10, 10, 2024, 0x03BBE4900DB8F286ull},
    {"nl", 10, 10, 987654, 0xD723E34C0A9D0140ull}, {"nl", 12, 16, 1, 0x4D4CD68C0846E6F8ull},
    {"nl", 12, 16, 2024, 0xA90C91616C34E06Cull},   {"nl", 12, 16, 987654, 0xD75887015405A535ull},
    {"nl", 15, 15, 1, 0x66FE09EDCE68E4D6ull},      {"nl", 15, 15, 2024, 0x064602C711CE2377ull},
    {"nl", 15, 15, 987654, 0x86DE4D3A57C1AE64ull}, {"nl", 16, 12, 1, 0xF93BEB067A2A4AA9ull},
    {"nl", 16, 12, 2024, 0xD39CB88D62FD1A2Full},   {"nl", 16, 12, 987654, 0xDCEBF2E9696736ACull},
    {"nl", 20, 20, 1, 0x18468D856CC1D6F7ull},      {"nl", 20, 20, 2024, 0x1CB10340CA7178F3ull},
    {"nl", 20, 20, 987654, 0xF86DE7F210D6B4D8ull}, {"nl", 3, 20, 1, 0x166A3102CE407402ull},
    {"nl", 3, 20, 2024, 0xB38EE3F7985AFB90ull},    {"nl", 3, 20, 987654, 0x0AAE4AD3CD51BE0Cull},
    {"nl", 20, 3, 1, 0x7F317C256854A9C7ull},       {"nl", 20, 3, 2024, 0x0564D9611FB25CB2ull},
    {"nl", 20, 3, 987654, 0xF160D25A45D1AFE0ull},  {"nl", 11, 17, 1, 0x4AA9B98B6D661621ull},
    {"nl", 11, 17, 2024, 0x0BB791437F748077ull},   {"nl", 11, 17, 987654, 0xF29B9EB4C0EE4A22ull},
    {"pl", 3, 3, 1, 0x006D71A06379914Cull},        {"pl", 3, 3, 2024, 0x0CF1C1E634B4D59Full},
    {"pl", 3, 3, 987654, 0x362A1D2DDB218E02ull},   {"pl", 4, 4, 1, 0x3FE35596F5ECEFAAull},
    {"pl", 4, 4, 2024, 0x4A55C14690EE7C49ull},     {"pl", 4, 4, 987654, 0x48164A5B19E4DF51ull},
    {"pl", 5, 7, 1, 0xB48EEA578A9D7F4Dull},        {"pl", 5, 7, 2024, 0x7004994DA6206D2Cull},
    {"pl", 5, 7, 987654, 0xFF54952FE3B1D0DEull},   {"pl", 6, 6, 1, 0x455EAD8BCC50C873ull},
    {"pl", 6, 6, 2024, 0x1F9D875C6D1DED9Eull},     {"pl", 6, 6, 987654, 0x6CE8F16FD8371303ull},
    {"pl", 8, 8, 1, 0xD7E0C80B774156E7ull},        {"pl", 8, 8, 2024, 0xB021C961C98B9FB6ull},
    {"pl", 8, 8, 987654, 0xF2AA792B08F3C538ull},   {"pl", 9, 12, 1, 0x6BB2FF320C72ECFAull},
    {"pl", 9, 12, 2024, 0xD2A833882AE469CFull},    {"pl", 9, 12, 987654, 0xC0DFDFBA341C1806ull},
    {"pl", 10, 10, 1, 0x3DD82721265A51D1ull},      {"pl", 10, 10, 2024, 0x5EFD10C6FADB6700ull},
    {"pl", 10, 10, 987654, 0xB00888A0C931FB00ull}, {"pl", 12, 16, 1, 0xF90B73C0BB2D1260ull},
    {"pl", 12, 16, 2024, 0xA66F62BB2BF76742ull},   {"pl", 12, 16, 987654, 0xC83F8513B474C298ull},
    {"pl", 15, 15, 1, 0xB7DEE7121406AEE8ull},      {"pl", 15, 15, 2024, 0x3E7E0A9540390BE7ull},
    {"pl", 15, 15, 987654, 0xEFAB836F03942B2Full}, {"pl", 16, 12, 1, 0xECBCDBA8A06212CAull},
    {"pl", 16, 12, 2024, 0x01F5CF901F1B4B74ull},   {"pl", 16, 12, 987654, 0x0A7F682D0E2B131Aull},
    {"pl", 20, 20, 1, 0x4F84CDEFAC9735E7ull},      {"pl", 20, 20, 2024, 0x902F568CE3449343ull},
    {"pl", 20, 20, 987654, 0xDCE7087F243AB2CAull}, {"pl", 3, 20, 1, 0x2896FBCFE76A57E6ull},
    {"pl", 3, 20, 2024, 0x10380DFC74195C19ull},    {"pl", 3, 20, 987654, 0x82DCCEC4CCF486EFull},
    {"pl", 20, 3, 1, 0xCAD457D4DF3E9D51ull},       {"pl", 20, 3, 2024, 0x8DBF561E7561AFAAull},
    {"pl", 20, 3, 987654, 0x01700D2653DF4ECCull},  {"pl", 11, 17, 1, 0xFFACEEACD0F591FAull},
    {"pl", 11, 17, 2024, 0xB441CE40468F608Dull},   {"pl", 11, 17, 987654, 0x15DEB05BE226BB1Dull},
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
