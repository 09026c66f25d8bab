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

struct Case {
  const char* language;
  int width, height, seed;
  std::uint64_t checksum;
};

// FNV-1a over everything a puzzle shows and the generator's position after it.
class Checksum {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      _h ^= static_cast<unsigned char>(c);
      _h *= 0x100000001B3ull;
    }
  }
  void Add(std::int64_t v) { Add(std::to_string(v) + ","); }
  std::uint64_t Value() const { return _h; }

 private:
  std::uint64_t _h = 0xCBF29CE484222325ull;
};

std::vector<std::uint8_t> LexiconBytes(const std::string& language) {
  const auto path = std::filesystem::path(LG_DATA_DIR) / "Lex" / language;
  const std::string bytes = TestSupport::ReadFile(path.string());
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The lexicon's child order is drawn from its own generator, the puzzle from the shared one; both
// follow from the case's seed.
std::uint64_t PuzzleChecksum(const WSLex& lex, const Case& c) {
  WSPuzzle::Random().Seed(c.seed);
  WSPuzzle p(c.width, c.height);
  p.Create(c.language, lex);
  Checksum sum;
  sum.Add(p.LettersList());
  for (const auto& w : p.Words()) {
    sum.Add("|" + w->ToString() + ":");
    for (const auto* cell : w->Cells()) {
      sum.Add(cell->X);
      sum.Add(cell->Y);
    }
  }
  for (int i = 0; i < 4; ++i) sum.Add(WSPuzzle::Random().InternalSample());
  return sum.Value();
}

// Wraps as 32-bit arithmetic does.
int PermutationSeed(const Case& c) {
  return static_cast<int>(static_cast<std::uint32_t>(c.seed) * 7919u + 13u);
}

// Taken from the generator as it was before the lexicon tables were shared and the shortened runs
// counted once, over the lexicons as committed: any change to what a puzzle holds or to the order
// of draws shows here (a rebuilt lexicon needs new sums, taken from the generator before a change).
const Case kCases[] = {
    {"en", 3, 3, 1, 0x44C61AD2D41B9599ull},        {"en", 3, 3, 2024, 0x80E81CFE1F54FBFCull},
    {"en", 3, 3, 987654, 0x4802997480C45C58ull},   {"en", 4, 4, 1, 0x0BF1CA7B9351FC61ull},
    {"en", 4, 4, 2024, 0x3C0AF677C0C4E631ull},     {"en", 4, 4, 987654, 0x982C5C0981B6ED42ull},
    {"en", 5, 7, 1, 0xC59CB485DA8F4C2Cull},        {"en", 5, 7, 2024, 0x11B9B774BD624621ull},
    {"en", 5, 7, 987654, 0xB5CD88E19A2A0E9Dull},   {"en", 6, 6, 1, 0x157AA14C1253C0BEull},
    {"en", 6, 6, 2024, 0x73FE8F4AFC5C5940ull},     {"en", 6, 6, 987654, 0x9957D7584B44EF6Full},
    {"en", 8, 8, 1, 0x1BC735BB3821E674ull},        {"en", 8, 8, 2024, 0x5CB08CE6E779D6DCull},
    {"en", 8, 8, 987654, 0xD43A5FAFFB19086Dull},   {"en", 9, 12, 1, 0xD6171D6E267E5B31ull},
    {"en", 9, 12, 2024, 0xD3F2DDBC3BFA4BFEull},    {"en", 9, 12, 987654, 0x9BACECA173FA2489ull},
    {"en", 10, 10, 1, 0x976BAF83E5ED1D5Full},      {"en", 10, 10, 2024, 0x628186322FC2FBC3ull},
    {"en", 10, 10, 987654, 0xA4517AE28292646Cull}, {"en", 12, 16, 1, 0xE91BF533C44446C3ull},
    {"en", 12, 16, 2024, 0x1EF05A2173D8CB39ull},   {"en", 12, 16, 987654, 0xBB4037E2BEDBB8B0ull},
    {"en", 15, 15, 1, 0x60EAEE8CD5DE18E1ull},      {"en", 15, 15, 2024, 0x82FD6365706AD9FDull},
    {"en", 15, 15, 987654, 0x32F63593C67462B7ull}, {"en", 16, 12, 1, 0x3D7E56294CDA1285ull},
    {"en", 16, 12, 2024, 0xE9C37419D3F3B29Dull},   {"en", 16, 12, 987654, 0x724F50C4A6075BFFull},
    {"en", 20, 20, 1, 0x45867804EBB288EDull},      {"en", 20, 20, 2024, 0xC3AD4F1AB4B27160ull},
    {"en", 20, 20, 987654, 0x95A90D564B91C662ull}, {"en", 3, 20, 1, 0x21C67EF93269DDD2ull},
    {"en", 3, 20, 2024, 0x0715C3C3BAC17C61ull},    {"en", 3, 20, 987654, 0x5DCD818E7D3CA0F0ull},
    {"en", 20, 3, 1, 0x810F691EE4BD7666ull},       {"en", 20, 3, 2024, 0x714A8EF4B50831F8ull},
    {"en", 20, 3, 987654, 0xA96D4A82F686B7AAull},  {"en", 11, 17, 1, 0x97B47C3F4B5D4898ull},
    {"en", 11, 17, 2024, 0xEFD20220BC10DB52ull},   {"en", 11, 17, 987654, 0xE89D041C6EB9C835ull},
    {"fr", 3, 3, 1, 0x6DDC778415ACCC6Bull},        {"fr", 3, 3, 2024, 0xCD5F0A5169A15E40ull},
    {"fr", 3, 3, 987654, 0x21C4914BD270A6D6ull},   {"fr", 4, 4, 1, 0x23352E93FB9EDB38ull},
    {"fr", 4, 4, 2024, 0x37409D1EB0438386ull},     {"fr", 4, 4, 987654, 0x60F5A0CCE6EEF03Aull},
    {"fr", 5, 7, 1, 0x0715A48890A9FC82ull},        {"fr", 5, 7, 2024, 0x6981735D95843704ull},
    {"fr", 5, 7, 987654, 0x47E3E50BCFC695A1ull},   {"fr", 6, 6, 1, 0x894DAFDFB5BBCF66ull},
    {"fr", 6, 6, 2024, 0x60B26BEBB3BA7971ull},     {"fr", 6, 6, 987654, 0xC281E3276C37AD40ull},
    {"fr", 8, 8, 1, 0x8AFB24417D5BBF83ull},        {"fr", 8, 8, 2024, 0xE58598552453F280ull},
    {"fr", 8, 8, 987654, 0x606DC054E5375D04ull},   {"fr", 9, 12, 1, 0x41BFA1BC89DEFA94ull},
    {"fr", 9, 12, 2024, 0x5B8AF4EEF6283EB0ull},    {"fr", 9, 12, 987654, 0x3F3911ACAFA0D833ull},
    {"fr", 10, 10, 1, 0x40F14F69C5C8CDC8ull},      {"fr", 10, 10, 2024, 0xC3E92792033B2EC6ull},
    {"fr", 10, 10, 987654, 0x7E44226AD51064CDull}, {"fr", 12, 16, 1, 0xACE3A32048A21273ull},
    {"fr", 12, 16, 2024, 0x71E7DA0BA25904E8ull},   {"fr", 12, 16, 987654, 0xAFB340D389EBAF13ull},
    {"fr", 15, 15, 1, 0xAEDADEF60EDB1625ull},      {"fr", 15, 15, 2024, 0xBE26233B96DDCFF7ull},
    {"fr", 15, 15, 987654, 0xE3197DD851B46FFFull}, {"fr", 16, 12, 1, 0x8B2B3291D4963F50ull},
    {"fr", 16, 12, 2024, 0xAB86C15CEF1E670Full},   {"fr", 16, 12, 987654, 0xE2EFC4D9C0A3EF18ull},
    {"fr", 20, 20, 1, 0x4CB8A4D95BC7620Aull},      {"fr", 20, 20, 2024, 0xBB71422305A65E4Dull},
    {"fr", 20, 20, 987654, 0xAC97B6DA5D22C06Full}, {"fr", 3, 20, 1, 0xB554E29762D400E7ull},
    {"fr", 3, 20, 2024, 0xC6DE40B67275AF33ull},    {"fr", 3, 20, 987654, 0xAAEF340D88967A4Aull},
    {"fr", 20, 3, 1, 0xC0A79591C89BF4CAull},       {"fr", 20, 3, 2024, 0xB8BC7AA92DFD4C81ull},
    {"fr", 20, 3, 987654, 0xE2B9D74C98DADA62ull},  {"fr", 11, 17, 1, 0xC7CE747748F176FAull},
    {"fr", 11, 17, 2024, 0xF6397DCCA851BE66ull},   {"fr", 11, 17, 987654, 0x9F7DF65F7C28EF85ull},
    {"de", 3, 3, 1, 0xC60FC537392D794Full},        {"de", 3, 3, 2024, 0x116B7295BF2988B0ull},
    {"de", 3, 3, 987654, 0xFE544DCD6FD6F0DFull},   {"de", 4, 4, 1, 0x80A30BA0C5F8E260ull},
    {"de", 4, 4, 2024, 0xDCF9D6E3F17E1321ull},     {"de", 4, 4, 987654, 0x8660CF076744D2D6ull},
    {"de", 5, 7, 1, 0xC87DD84ACEA9B800ull},        {"de", 5, 7, 2024, 0x58696EA9ED86CC41ull},
    {"de", 5, 7, 987654, 0x8ED9DF94A14DCD11ull},   {"de", 6, 6, 1, 0xE7D6F6309540BAFBull},
    {"de", 6, 6, 2024, 0xABDDC21BF4688DB2ull},     {"de", 6, 6, 987654, 0xE835C19908FC1785ull},
    {"de", 8, 8, 1, 0xA1D542BF6E6778E5ull},        {"de", 8, 8, 2024, 0x787FB9102FBFA77Cull},
    {"de", 8, 8, 987654, 0x497FE5DE7230EF32ull},   {"de", 9, 12, 1, 0xAAD26D75253D75A3ull},
    {"de", 9, 12, 2024, 0xA376201F22E73E27ull},    {"de", 9, 12, 987654, 0x72490EE4219BF4C0ull},
    {"de", 10, 10, 1, 0x153D03851773BCECull},      {"de", 10, 10, 2024, 0xD46DB8C737B8912Dull},
    {"de", 10, 10, 987654, 0x7FFE6AF8CE4B2808ull}, {"de", 12, 16, 1, 0xF9E680381C5AC377ull},
    {"de", 12, 16, 2024, 0xA0435CF72187C291ull},   {"de", 12, 16, 987654, 0xB8DD683ADCF62F4Dull},
    {"de", 15, 15, 1, 0xD0683D48DF281785ull},      {"de", 15, 15, 2024, 0xC492FB92751B3C27ull},
    {"de", 15, 15, 987654, 0x6A433241358F9D5Eull}, {"de", 16, 12, 1, 0x9E3C024155BDBDE2ull},
    {"de", 16, 12, 2024, 0x607B03D19A671C07ull},   {"de", 16, 12, 987654, 0x5502C44CA39191E2ull},
    {"de", 20, 20, 1, 0x2437AECCB6C7E18Eull},      {"de", 20, 20, 2024, 0xC419D41E0A1DB3C3ull},
    {"de", 20, 20, 987654, 0x8EDB6CB0F8C451A3ull}, {"de", 3, 20, 1, 0xD4BC7488A7E98EA3ull},
    {"de", 3, 20, 2024, 0x349174036B32811Aull},    {"de", 3, 20, 987654, 0xD89296439E8B0CFEull},
    {"de", 20, 3, 1, 0xCEBE0484388821CCull},       {"de", 20, 3, 2024, 0xF66FF5361A3513D1ull},
    {"de", 20, 3, 987654, 0xC8FBB133CABAEF90ull},  {"de", 11, 17, 1, 0x85CFC8331F809FE4ull},
    {"de", 11, 17, 2024, 0x7147B975EFA4C82Cull},   {"de", 11, 17, 987654, 0xDA64BDAA72415583ull},
    {"es", 3, 3, 1, 0xE194D5C60D5377C2ull},        {"es", 3, 3, 2024, 0x5236643466F2D185ull},
    {"es", 3, 3, 987654, 0x11396FDF2BC722D8ull},   {"es", 4, 4, 1, 0xCEC93B26B11244F9ull},
    {"es", 4, 4, 2024, 0x5E52678AC352D352ull},     {"es", 4, 4, 987654, 0xC05BFB04A8BB44CDull},
    {"es", 5, 7, 1, 0xBDE03452AA02754Cull},        {"es", 5, 7, 2024, 0x4ACA6D054EA5772Dull},
    {"es", 5, 7, 987654, 0x8883326A6F5E133Cull},   {"es", 6, 6, 1, 0xA241111084711E7Eull},
    {"es", 6, 6, 2024, 0xE9C43D77A5C08E73ull},     {"es", 6, 6, 987654, 0xF2564624ECF4FD2Cull},
    {"es", 8, 8, 1, 0x926EEA7112FF8A72ull},        {"es", 8, 8, 2024, 0x4F3247F1CF0B6393ull},
    {"es", 8, 8, 987654, 0xA0442AB1AFD81263ull},   {"es", 9, 12, 1, 0x8EF8ECCFE84E1391ull},
    {"es", 9, 12, 2024, 0xBCE52D2AC6C06866ull},    {"es", 9, 12, 987654, 0xF39DDA81455C73B3ull},
    {"es", 10, 10, 1, 0xCD4D9D83E9C6146Dull},      {"es", 10, 10, 2024, 0x175F7BBA9E433D09ull},
    {"es", 10, 10, 987654, 0x144215E75687FD93ull}, {"es", 12, 16, 1, 0x011A952817AC0AEFull},
    {"es", 12, 16, 2024, 0xBDF34D18F097EA79ull},   {"es", 12, 16, 987654, 0x4BD28DACB9AFC2C1ull},
    {"es", 15, 15, 1, 0xBB3D0C69282F52DBull},      {"es", 15, 15, 2024, 0xEBE07A1DB3F559B4ull},
    {"es", 15, 15, 987654, 0x445BC7E61631B6D6ull}, {"es", 16, 12, 1, 0xD3BA1D1C34FD05A1ull},
    {"es", 16, 12, 2024, 0xE0A96862DB595E3Aull},   {"es", 16, 12, 987654, 0xA59E48CAC4FA50ADull},
    {"es", 20, 20, 1, 0x1F0AADB52F80D795ull},      {"es", 20, 20, 2024, 0xF48A8332C06BF328ull},
    {"es", 20, 20, 987654, 0xCC5368103D9002FCull}, {"es", 3, 20, 1, 0x6C339BECF654954Cull},
    {"es", 3, 20, 2024, 0xF7DDE6A03EE40310ull},    {"es", 3, 20, 987654, 0x6F6BFCFDDF41D7B5ull},
    {"es", 20, 3, 1, 0xC03240F4841DF35Full},       {"es", 20, 3, 2024, 0xB00C78A755A6CAFBull},
    {"es", 20, 3, 987654, 0xEE23C420B8CCEEBCull},  {"es", 11, 17, 1, 0x2C2051781135F4F8ull},
    {"es", 11, 17, 2024, 0x9E0A31BEA650EB86ull},   {"es", 11, 17, 987654, 0xD4317135DA00CE00ull},
    {"it", 3, 3, 1, 0x0F131241805C0FFEull},        {"it", 3, 3, 2024, 0xF7A2E447B89B3038ull},
    {"it", 3, 3, 987654, 0xA2BB8021A4214CF3ull},   {"it", 4, 4, 1, 0xBEAA32184522FC03ull},
    {"it", 4, 4, 2024, 0x7C66FB98D9C6A494ull},     {"it", 4, 4, 987654, 0x31AA3A7DCA4F238Aull},
    {"it", 5, 7, 1, 0x453A468D3E252BBEull},        {"it", 5, 7, 2024, 0xDD6A5DA749D01D52ull},
    {"it", 5, 7, 987654, 0x2F8A32D87E0D2E54ull},   {"it", 6, 6, 1, 0x2BE3968B4F104D88ull},
    {"it", 6, 6, 2024, 0x5B6FC386FB3F2E6Dull},     {"it", 6, 6, 987654, 0x278248563698C8F3ull},
    {"it", 8, 8, 1, 0xBC80D2A59D1F3DA9ull},        {"it", 8, 8, 2024, 0x2417A97B98D67E5Aull},
    {"it", 8, 8, 987654, 0x3B11412F77AABEF5ull},   {"it", 9, 12, 1, 0x007FC9B426B898B2ull},
    {"it", 9, 12, 2024, 0x5CA6096D7B2AC97Bull},    {"it", 9, 12, 987654, 0x7436E24AFD279568ull},
    {"it", 10, 10, 1, 0xF80B98946D172F70ull},      {"it", 10, 10, 2024, 0x9AE21E1D26857718ull},
    {"it", 10, 10, 987654, 0x3FB6622F126A76E8ull}, {"it", 12, 16, 1, 0xDBD04156B26E04BFull},
    {"it", 12, 16, 2024, 0x6FA8F8A02E02EDACull},   {"it", 12, 16, 987654, 0x127F0D21F7B3A0D0ull},
    {"it", 15, 15, 1, 0x7ED408BB0C97C7F6ull},      {"it", 15, 15, 2024, 0xB7889246493F37F7ull},
    {"it", 15, 15, 987654, 0x240ABB3F8DDBA910ull}, {"it", 16, 12, 1, 0x89F6E78B87C00F98ull},
    {"it", 16, 12, 2024, 0xEB890F9BA7BB3526ull},   {"it", 16, 12, 987654, 0x25641875A4A26B77ull},
    {"it", 20, 20, 1, 0x9E90BA3393897969ull},      {"it", 20, 20, 2024, 0x8B1FBBA24B464E42ull},
    {"it", 20, 20, 987654, 0xE3D88E8168BD8967ull}, {"it", 3, 20, 1, 0xC5C64271F2B552CAull},
    {"it", 3, 20, 2024, 0xB49A67D939E86C7Bull},    {"it", 3, 20, 987654, 0x1A0E28E2BAD6E869ull},
    {"it", 20, 3, 1, 0xF412EEF0C89202E1ull},       {"it", 20, 3, 2024, 0x25D1FB787EB138C1ull},
    {"it", 20, 3, 987654, 0x603C22E6B5A162A5ull},  {"it", 11, 17, 1, 0xE67D13799FC5B725ull},
    {"it", 11, 17, 2024, 0x2FEA52BBB326600Cull},   {"it", 11, 17, 987654, 0x186CCF6073436BD2ull},
    {"pt", 3, 3, 1, 0x1F2CEB047DBD1025ull},        {"pt", 3, 3, 2024, 0x13E31D04B24CDF31ull},
    {"pt", 3, 3, 987654, 0x105F7ABD022060ECull},   {"pt", 4, 4, 1, 0xED2E316168FE6004ull},
    {"pt", 4, 4, 2024, 0xA67D0876FE8DE32Bull},     {"pt", 4, 4, 987654, 0x65C71C446F89F9B6ull},
    {"pt", 5, 7, 1, 0xB43997416F38842Eull},        {"pt", 5, 7, 2024, 0xA5F51EA13E13F60Bull},
    {"pt", 5, 7, 987654, 0x84F7423E53580AE3ull},   {"pt", 6, 6, 1, 0x7C8B3B2F9B2E225Eull},
    {"pt", 6, 6, 2024, 0x917AACF8E6DD2689ull},     {"pt", 6, 6, 987654, 0xB33A03E50B0DEECCull},
    {"pt", 8, 8, 1, 0x53626D8A59977CC8ull},        {"pt", 8, 8, 2024, 0x3CE5BE007C283C35ull},
    {"pt", 8, 8, 987654, 0xA8D145403D08E587ull},   {"pt", 9, 12, 1, 0xBF0AC48EAD4DCF55ull},
    {"pt", 9, 12, 2024, 0x0621AA890C35BA88ull},    {"pt", 9, 12, 987654, 0xD4AEFB45A08FDF0Cull},
    {"pt", 10, 10, 1, 0xC863CD09EC43B4C4ull},      {"pt", 10, 10, 2024, 0x43E2F6D4AE6BC737ull},
    {"pt", 10, 10, 987654, 0x07633053F4048845ull}, {"pt", 12, 16, 1, 0xDFFA1A5B655B6F3Eull},
    {"pt", 12, 16, 2024, 0x0A5F75B46EEE8EB7ull},   {"pt", 12, 16, 987654, 0x0A0DFDB688E341E5ull},
    {"pt", 15, 15, 1, 0xFED5D09AC3BA95C3ull},      {"pt", 15, 15, 2024, 0x245F93E5A2AE140Dull},
    {"pt", 15, 15, 987654, 0xA79EF4D3464C5CB7ull}, {"pt", 16, 12, 1, 0x775D1B0C94E8467Dull},
    {"pt", 16, 12, 2024, 0xB355D669CB89FDF5ull},   {"pt", 16, 12, 987654, 0xAF6FB5050F584119ull},
    {"pt", 20, 20, 1, 0x4D5162E0A506DCA7ull},      {"pt", 20, 20, 2024, 0xD2B91B58508ED0E6ull},
    {"pt", 20, 20, 987654, 0x4F0F5024E373D3B6ull}, {"pt", 3, 20, 1, 0x86FE68E6525052C0ull},
    {"pt", 3, 20, 2024, 0x0869C12FE6F5D7B6ull},    {"pt", 3, 20, 987654, 0x2AADB1694AEDDA7Bull},
    {"pt", 20, 3, 1, 0x24CE663FB1941EADull},       {"pt", 20, 3, 2024, 0x7F8384C3D55C7F48ull},
    {"pt", 20, 3, 987654, 0xC29710ED5724F4E4ull},  {"pt", 11, 17, 1, 0xAEAF82E275A13273ull},
    {"pt", 11, 17, 2024, 0x09BD06B6108D51FBull},   {"pt", 11, 17, 987654, 0x0002BF7444A5FD32ull},
    {"nl", 3, 3, 1, 0x10C200F65F4E8AF7ull},        {"nl", 3, 3, 2024, 0x17B1E244DBD7696Eull},
    {"nl", 3, 3, 987654, 0xFEB0FB3690461090ull},   {"nl", 4, 4, 1, 0x8A9D8A278CB7B0F7ull},
    {"nl", 4, 4, 2024, 0x58F3C24BFAB33C3Bull},     {"nl", 4, 4, 987654, 0x63DD36F6E6354C27ull},
    {"nl", 5, 7, 1, 0x6043F5A3ADC576FCull},        {"nl", 5, 7, 2024, 0xFDA9BA8EC822C7D9ull},
    {"nl", 5, 7, 987654, 0xFBD037732EF87ED9ull},   {"nl", 6, 6, 1, 0xB2C85D2AB4F3FC99ull},
    {"nl", 6, 6, 2024, 0xEEBB498F499DF4AAull},     {"nl", 6, 6, 987654, 0x3B3370537006E235ull},
    {"nl", 8, 8, 1, 0x89029F4C506BEE23ull},        {"nl", 8, 8, 2024, 0xC0FA2830FDC175CFull},
    {"nl", 8, 8, 987654, 0x12F9EBEBE3AC6D0Cull},   {"nl", 9, 12, 1, 0xE16E3D37A3207FD6ull},
    {"nl", 9, 12, 2024, 0x33F5B8221D43455Cull},    {"nl", 9, 12, 987654, 0x14D6482FA1AD4B18ull},
    {"nl", 10, 10, 1, 0xD8C1EE4E341742C0ull},      {"nl", 10, 10, 2024, 0x03BBE4900DB8F286ull},
    {"nl", 10, 10, 987654, 0xC11CFA126C7EC7B8ull}, {"nl", 12, 16, 1, 0x7118162ABC6657F6ull},
    {"nl", 12, 16, 2024, 0x542ED9D04075C591ull},   {"nl", 12, 16, 987654, 0x1CD9F580550875E7ull},
    {"nl", 15, 15, 1, 0x3638E23B680ABF6Full},      {"nl", 15, 15, 2024, 0xB2A3108CB09321D2ull},
    {"nl", 15, 15, 987654, 0xBF7F9B07FBD5ED9Dull}, {"nl", 16, 12, 1, 0xF0C6E03B644A9CC2ull},
    {"nl", 16, 12, 2024, 0xB5D8D774E7483230ull},   {"nl", 16, 12, 987654, 0x6A2BD611EC5982A6ull},
    {"nl", 20, 20, 1, 0xB91E8BA3DBF255AAull},      {"nl", 20, 20, 2024, 0x76D9309EAF6A6A5Aull},
    {"nl", 20, 20, 987654, 0x2F540F3F4DE33495ull}, {"nl", 3, 20, 1, 0x166A3102CE407402ull},
    {"nl", 3, 20, 2024, 0x3280C9550B07E458ull},    {"nl", 3, 20, 987654, 0x5E5B2EC35F72507Cull},
    {"nl", 20, 3, 1, 0x3C833974753D5C6Eull},       {"nl", 20, 3, 2024, 0x9D9118CC414DE996ull},
    {"nl", 20, 3, 987654, 0x5F8F9FE1FC339F57ull},  {"nl", 11, 17, 1, 0x0D6550B912B5CBCCull},
    {"nl", 11, 17, 2024, 0x774F1E24AE6E1D4Dull},   {"nl", 11, 17, 987654, 0xD787CEE7E21701BEull},
    {"pl", 3, 3, 1, 0xE6C83F7DA63704D5ull},        {"pl", 3, 3, 2024, 0x0CF1C1E634B4D59Full},
    {"pl", 3, 3, 987654, 0x362A1D2DDB218E02ull},   {"pl", 4, 4, 1, 0x3FE35596F5ECEFAAull},
    {"pl", 4, 4, 2024, 0x4A55C14690EE7C49ull},     {"pl", 4, 4, 987654, 0x48164A5B19E4DF51ull},
    {"pl", 5, 7, 1, 0x337E4CC14FB6AE9Bull},        {"pl", 5, 7, 2024, 0xDEA880CCB1D71776ull},
    {"pl", 5, 7, 987654, 0xFF54952FE3B1D0DEull},   {"pl", 6, 6, 1, 0xF38E45DBCB0E1F32ull},
    {"pl", 6, 6, 2024, 0x1F9D875C6D1DED9Eull},     {"pl", 6, 6, 987654, 0x6CE8F16FD8371303ull},
    {"pl", 8, 8, 1, 0xB626682A20E5E1CAull},        {"pl", 8, 8, 2024, 0x394B15406433F9FFull},
    {"pl", 8, 8, 987654, 0xF34001D200229D65ull},   {"pl", 9, 12, 1, 0x2D74DAF79A96F082ull},
    {"pl", 9, 12, 2024, 0x78C11DEEDDFB64A1ull},    {"pl", 9, 12, 987654, 0x3B6F7D04B0C8FD45ull},
    {"pl", 10, 10, 1, 0x9350BEF339831BC2ull},      {"pl", 10, 10, 2024, 0xCECD5DA5A571213Bull},
    {"pl", 10, 10, 987654, 0x4A6D068107BF0537ull}, {"pl", 12, 16, 1, 0x7C586D177CE8DFCCull},
    {"pl", 12, 16, 2024, 0x568DFEAA1F0FADBAull},   {"pl", 12, 16, 987654, 0xB0A35E9EAF41945Eull},
    {"pl", 15, 15, 1, 0x560D22EC3C1EE5E2ull},      {"pl", 15, 15, 2024, 0x683B71C059CD7AFFull},
    {"pl", 15, 15, 987654, 0xF829577750A7CD2Eull}, {"pl", 16, 12, 1, 0x101AC929CE5F725Eull},
    {"pl", 16, 12, 2024, 0xE9BBB31B3C538190ull},   {"pl", 16, 12, 987654, 0xA29EE9419F42E4DCull},
    {"pl", 20, 20, 1, 0x6529F987A83E5C94ull},      {"pl", 20, 20, 2024, 0x05F8267BB6F3F589ull},
    {"pl", 20, 20, 987654, 0xD2CA2D1F939CCF27ull}, {"pl", 3, 20, 1, 0xBD6E708BF95148F6ull},
    {"pl", 3, 20, 2024, 0x171E7EB2E1BFFC3Cull},    {"pl", 3, 20, 987654, 0xECA5319785A6DC94ull},
    {"pl", 20, 3, 1, 0xA9768D65334A74AAull},       {"pl", 20, 3, 2024, 0x36185753951D4C92ull},
    {"pl", 20, 3, 987654, 0xEA4106D0930C9E4Eull},  {"pl", 11, 17, 1, 0x821D3C2D01E4C588ull},
    {"pl", 11, 17, 2024, 0x40656786A9EAB775ull},   {"pl", 11, 17, 987654, 0x6BEA19AA98624FECull},
};

TEST(WSPuzzleExactOutput, EveryLanguageSizeAndSeed) {
  std::string language;
  std::vector<std::uint8_t> bytes;
  int mismatches = 0;
  for (const Case& c : kCases) {
    if (language != c.language) {
      language = c.language;
      bytes = LexiconBytes(language);
    }
    // Read from the bytes, and over the tables shared by every lexicon of the language.
    TSRandom permutations(PermutationSeed(c)), sharedPermutations(PermutationSeed(c));
    ByteReader reader(bytes);
    const WSLex read(reader, permutations);
    const WSLex shared(WSLexTables::Shared(language, bytes), sharedPermutations);
    for (const WSLex* lex : {&read, &shared}) {
      const std::uint64_t sum = PuzzleChecksum(*lex, c);
      if (sum == c.checksum) continue;
      ++mismatches;
      char line[96];
      std::snprintf(line, sizeof line, "{\"%s\", %d, %d, %d, 0x%016llXull},", c.language, c.width,
                    c.height, c.seed, static_cast<unsigned long long>(sum));
      ADD_FAILURE() << (lex == &read ? "read: " : "shared: ") << line;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
