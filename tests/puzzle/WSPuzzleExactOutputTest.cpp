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
// counted once: any change to what a puzzle holds or to the order of draws shows here.
const Case kCases[] = {
    {"en", 3, 3, 1, 0xDF54E3CE6E54B25Cull},
    {"en", 3, 3, 2024, 0x80E81CFE1F54FBFCull},
    {"en", 3, 3, 987654, 0x4802997480C45C58ull},
    {"en", 4, 4, 1, 0xD179323A62129A9Dull},
    {"en", 4, 4, 2024, 0x9E603E6080BA9942ull},
    {"en", 4, 4, 987654, 0x3EBBB4162B6AA796ull},
    {"en", 5, 7, 1, 0xDDF23965CA3AC5C1ull},
    {"en", 5, 7, 2024, 0x6735D9781DFB4D46ull},
    {"en", 5, 7, 987654, 0x89B64953D58DE817ull},
    {"en", 6, 6, 1, 0xA986A02C49D8A9E6ull},
    {"en", 6, 6, 2024, 0x282DC00B24FA7A6Aull},
    {"en", 6, 6, 987654, 0x0DE809D6D89FD002ull},
    {"en", 8, 8, 1, 0xFB5FB5ED3AC19A3Bull},
    {"en", 8, 8, 2024, 0x23461245E5D60654ull},
    {"en", 8, 8, 987654, 0xE36B788748A11818ull},
    {"en", 9, 12, 1, 0x7F83EC2ED5EA6D23ull},
    {"en", 9, 12, 2024, 0xAB1AB1D48E56290Cull},
    {"en", 9, 12, 987654, 0x2382359F9B95FC62ull},
    {"en", 10, 10, 1, 0x23E0509AF632D581ull},
    {"en", 10, 10, 2024, 0x52D2093A8FCAA7FDull},
    {"en", 10, 10, 987654, 0x6182A48B56765557ull},
    {"en", 12, 16, 1, 0xAEB2D609B76CF2FAull},
    {"en", 12, 16, 2024, 0x301CEFA01A4238B5ull},
    {"en", 12, 16, 987654, 0x1E09A6FDDD35D411ull},
    {"en", 15, 15, 1, 0x30F08F58EE1120A7ull},
    {"en", 15, 15, 2024, 0x6FA1D1687B9398DCull},
    {"en", 15, 15, 987654, 0x33852C9BC3CAA3B2ull},
    {"en", 16, 12, 1, 0x17B58D18B8D30DB3ull},
    {"en", 16, 12, 2024, 0xEF53A317ECC3224Full},
    {"en", 16, 12, 987654, 0x9114C38A2DE3FA54ull},
    {"en", 20, 20, 1, 0xACF92359281CC580ull},
    {"en", 20, 20, 2024, 0x6DF48F146660F3ECull},
    {"en", 20, 20, 987654, 0x0F019040329ED204ull},
    {"en", 3, 20, 1, 0x7F098D801E00F136ull},
    {"en", 3, 20, 2024, 0x6EECACDEEC3D455Aull},
    {"en", 3, 20, 987654, 0x86906DC64A63D6CBull},
    {"en", 20, 3, 1, 0x4A147D7817AFC4B3ull},
    {"en", 20, 3, 2024, 0x62D32C2BE5EBAEBCull},
    {"en", 20, 3, 987654, 0x96D1921CFFE5B992ull},
    {"en", 11, 17, 1, 0xB0D52BA9A2AF1CA2ull},
    {"en", 11, 17, 2024, 0x3091AC18977F2DE3ull},
    {"en", 11, 17, 987654, 0xAE795B562281DB7Cull},
    {"fr", 3, 3, 1, 0x921F0C9B8834C5B1ull},
    {"fr", 3, 3, 2024, 0x8EBAE51B89F07F0Aull},
    {"fr", 3, 3, 987654, 0xA3B4E7B378931618ull},
    {"fr", 4, 4, 1, 0xBB4E381773B84FACull},
    {"fr", 4, 4, 2024, 0x55E0AF4C67094695ull},
    {"fr", 4, 4, 987654, 0x6107C57BE255B871ull},
    {"fr", 5, 7, 1, 0x53378C8BD191AA97ull},
    {"fr", 5, 7, 2024, 0x3CA85D8787841407ull},
    {"fr", 5, 7, 987654, 0x0E11EDF2B151C318ull},
    {"fr", 6, 6, 1, 0xEE3F10B40B7D7BB9ull},
    {"fr", 6, 6, 2024, 0xAA9E2F4F4BED2D52ull},
    {"fr", 6, 6, 987654, 0xFEB7C2F70A191E14ull},
    {"fr", 8, 8, 1, 0x6BE442642EAFA77Bull},
    {"fr", 8, 8, 2024, 0x1776A7EB215093AEull},
    {"fr", 8, 8, 987654, 0x0EDAA03946AF3855ull},
    {"fr", 9, 12, 1, 0x4BEFCD07F5BC0D61ull},
    {"fr", 9, 12, 2024, 0xA95D7C90A7E70132ull},
    {"fr", 9, 12, 987654, 0xFCF5ACA0F3AD1296ull},
    {"fr", 10, 10, 1, 0xF6E8FF05BD6ED734ull},
    {"fr", 10, 10, 2024, 0x56D3B6A5BB87CAD2ull},
    {"fr", 10, 10, 987654, 0xD67336CFB4C5DA89ull},
    {"fr", 12, 16, 1, 0x9B680900F51AFCA6ull},
    {"fr", 12, 16, 2024, 0x9E0CB58723EC692Dull},
    {"fr", 12, 16, 987654, 0x76FB2F16F5CA6D94ull},
    {"fr", 15, 15, 1, 0x5FFB9B07F278CC47ull},
    {"fr", 15, 15, 2024, 0xFE86D8CB21BBA220ull},
    {"fr", 15, 15, 987654, 0xB50070E27A4C4453ull},
    {"fr", 16, 12, 1, 0x8F1B0C62852B5A0Eull},
    {"fr", 16, 12, 2024, 0x3A5FE4909CD6EA6Aull},
    {"fr", 16, 12, 987654, 0xF5B102A186A401C4ull},
    {"fr", 20, 20, 1, 0x953CAA382250B02Dull},
    {"fr", 20, 20, 2024, 0x9FB24ED3A1DA3207ull},
    {"fr", 20, 20, 987654, 0xEE1BDB1F61CA776Cull},
    {"fr", 3, 20, 1, 0xA6B7C2BD862718F9ull},
    {"fr", 3, 20, 2024, 0x65AF823E8F26BFAAull},
    {"fr", 3, 20, 987654, 0x8345DBE8EB47A2FAull},
    {"fr", 20, 3, 1, 0xFF2BBB809C95A78Dull},
    {"fr", 20, 3, 2024, 0x603C9710FC033E11ull},
    {"fr", 20, 3, 987654, 0x19A453047CF93AC4ull},
    {"fr", 11, 17, 1, 0x1EBDC4E157B144B7ull},
    {"fr", 11, 17, 2024, 0xC6BE30AB0EAF8149ull},
    {"fr", 11, 17, 987654, 0x165B570D5312722Bull},
    {"de", 3, 3, 1, 0xC60FC537392D794Full},
    {"de", 3, 3, 2024, 0x116B7295BF2988B0ull},
    {"de", 3, 3, 987654, 0xFE544DCD6FD6F0DFull},
    {"de", 4, 4, 1, 0x80A30BA0C5F8E260ull},
    {"de", 4, 4, 2024, 0xDCF9D6E3F17E1321ull},
    {"de", 4, 4, 987654, 0x8660CF076744D2D6ull},
    {"de", 5, 7, 1, 0x6AA070A45A02D742ull},
    {"de", 5, 7, 2024, 0xFC022FBDD562956Eull},
    {"de", 5, 7, 987654, 0x99E4052D64C6EAC3ull},
    {"de", 6, 6, 1, 0xE7D6F6309540BAFBull},
    {"de", 6, 6, 2024, 0xA3AAE25E2E61A59Full},
    {"de", 6, 6, 987654, 0xE835C19908FC1785ull},
    {"de", 8, 8, 1, 0x070D360C4723A2D3ull},
    {"de", 8, 8, 2024, 0x58F913AA821DFCFBull},
    {"de", 8, 8, 987654, 0x99BFA8529ECD76B3ull},
    {"de", 9, 12, 1, 0x6198CADDA1AA90DAull},
    {"de", 9, 12, 2024, 0x5E9E0399A09CD3F4ull},
    {"de", 9, 12, 987654, 0xDB17A84000CEBDF7ull},
    {"de", 10, 10, 1, 0x96E32057B0F5977Eull},
    {"de", 10, 10, 2024, 0x9B84F201F9292B17ull},
    {"de", 10, 10, 987654, 0xD990EF11EB8A0321ull},
    {"de", 12, 16, 1, 0xD01242879FD90B01ull},
    {"de", 12, 16, 2024, 0x2AC8D311BB3F896Eull},
    {"de", 12, 16, 987654, 0x9D75A994124FFC0Dull},
    {"de", 15, 15, 1, 0xB4FF6369371BC7A2ull},
    {"de", 15, 15, 2024, 0x528E0D81E95B887Eull},
    {"de", 15, 15, 987654, 0xB4B7225045531480ull},
    {"de", 16, 12, 1, 0xB5960C4F5B0C30E7ull},
    {"de", 16, 12, 2024, 0xB6DBCE27AEBFF522ull},
    {"de", 16, 12, 987654, 0x3492C8F17A6EFABCull},
    {"de", 20, 20, 1, 0x1E7EA343F7EDE5EFull},
    {"de", 20, 20, 2024, 0xA8339D70351C5E61ull},
    {"de", 20, 20, 987654, 0x84E256A7D6064DBEull},
    {"de", 3, 20, 1, 0x29E72724A2039475ull},
    {"de", 3, 20, 2024, 0xDC1B21E592948D6Aull},
    {"de", 3, 20, 987654, 0xEA5F2E87AA6CCA84ull},
    {"de", 20, 3, 1, 0xC5835F23477A03E4ull},
    {"de", 20, 3, 2024, 0xF746E5996EBFDEA4ull},
    {"de", 20, 3, 987654, 0x51EAE4553A907BC0ull},
    {"de", 11, 17, 1, 0xCBEF796E6E488E9Bull},
    {"de", 11, 17, 2024, 0x3DE4D1545490F603ull},
    {"de", 11, 17, 987654, 0x3FD3E93C019EEE4Dull},
    {"es", 3, 3, 1, 0x14BEBD75EDBEA40Cull},
    {"es", 3, 3, 2024, 0x57E4419A302B7EFDull},
    {"es", 3, 3, 987654, 0x11396FDF2BC722D8ull},
    {"es", 4, 4, 1, 0xEB63AB25C66E5E10ull},
    {"es", 4, 4, 2024, 0x1E15D65486D884C0ull},
    {"es", 4, 4, 987654, 0xC05BFB04A8BB44CDull},
    {"es", 5, 7, 1, 0x67C68AB142881D18ull},
    {"es", 5, 7, 2024, 0x4EDD35BC3129251Bull},
    {"es", 5, 7, 987654, 0xE9AF5BE9D49EBB81ull},
    {"es", 6, 6, 1, 0x1CA3EA25FEA7CE70ull},
    {"es", 6, 6, 2024, 0xA32BD1433316104Dull},
    {"es", 6, 6, 987654, 0xDAEA8E616CE4CFB0ull},
    {"es", 8, 8, 1, 0x4AE481ADC9D6D6CDull},
    {"es", 8, 8, 2024, 0x77690D4F592FFC33ull},
    {"es", 8, 8, 987654, 0xD047EDE083A714CCull},
    {"es", 9, 12, 1, 0x65A645D63F1214E9ull},
    {"es", 9, 12, 2024, 0xCFDCF020F451984Cull},
    {"es", 9, 12, 987654, 0xB5450A963949690Aull},
    {"es", 10, 10, 1, 0x48509984980B570Bull},
    {"es", 10, 10, 2024, 0x43196742576FA096ull},
    {"es", 10, 10, 987654, 0xAD73597F6F1B3FA6ull},
    {"es", 12, 16, 1, 0x628112DBDE17C6FFull},
    {"es", 12, 16, 2024, 0x19E35701E56EC23Bull},
    {"es", 12, 16, 987654, 0x736896F0F3A31B98ull},
    {"es", 15, 15, 1, 0x3647ECA2ECD5F9C7ull},
    {"es", 15, 15, 2024, 0x936914B4BB6B304Cull},
    {"es", 15, 15, 987654, 0x826B5CC58F7813D5ull},
    {"es", 16, 12, 1, 0x58FEBF0E25132817ull},
    {"es", 16, 12, 2024, 0xB5DE6FECD35B9F0Bull},
    {"es", 16, 12, 987654, 0xBD3C6AC30E711437ull},
    {"es", 20, 20, 1, 0x5E9B6488876E7AC4ull},
    {"es", 20, 20, 2024, 0x6EEC17C650F87EF5ull},
    {"es", 20, 20, 987654, 0x172923456426C4FBull},
    {"es", 3, 20, 1, 0xE440B3EDC0EC9556ull},
    {"es", 3, 20, 2024, 0x81458AB6931F3797ull},
    {"es", 3, 20, 987654, 0xB191504AA0E5A35Dull},
    {"es", 20, 3, 1, 0xD3E45C5F28911F47ull},
    {"es", 20, 3, 2024, 0x0318D6D25AA80BFCull},
    {"es", 20, 3, 987654, 0x2607B1206574A6A8ull},
    {"es", 11, 17, 1, 0x660F738CA65CDADFull},
    {"es", 11, 17, 2024, 0x3384EA91AF4EE7C3ull},
    {"es", 11, 17, 987654, 0xD784A41D20C18DEBull},
    {"it", 3, 3, 1, 0x0F131241805C0FFEull},
    {"it", 3, 3, 2024, 0xF7A2E447B89B3038ull},
    {"it", 3, 3, 987654, 0xA2BB8021A4214CF3ull},
    {"it", 4, 4, 1, 0xBEAA32184522FC03ull},
    {"it", 4, 4, 2024, 0x55396E18C1D2DD78ull},
    {"it", 4, 4, 987654, 0x79806EACFB6C4854ull},
    {"it", 5, 7, 1, 0xE1237074E9D9EA4Eull},
    {"it", 5, 7, 2024, 0x505E55956C4F3E8Eull},
    {"it", 5, 7, 987654, 0xEAB880E6C0B3F963ull},
    {"it", 6, 6, 1, 0x9D1CC0E45771BCB7ull},
    {"it", 6, 6, 2024, 0x5B6FC386FB3F2E6Dull},
    {"it", 6, 6, 987654, 0x10F11D77283CCBF6ull},
    {"it", 8, 8, 1, 0x36F9CA306F80036Cull},
    {"it", 8, 8, 2024, 0x956D040F387CF60Cull},
    {"it", 8, 8, 987654, 0x1EC0DCD43EE02B08ull},
    {"it", 9, 12, 1, 0x57FF60AA43A36708ull},
    {"it", 9, 12, 2024, 0x54B223CD91C4703Full},
    {"it", 9, 12, 987654, 0x7C523A47638DAD61ull},
    {"it", 10, 10, 1, 0xAC4B0F36EA56E8B8ull},
    {"it", 10, 10, 2024, 0x19426C87C308AB39ull},
    {"it", 10, 10, 987654, 0x4B343769C04D8F9Aull},
    {"it", 12, 16, 1, 0xA570AFB18D626063ull},
    {"it", 12, 16, 2024, 0x79F001C0DAF8F5CFull},
    {"it", 12, 16, 987654, 0x094AA8C14460C139ull},
    {"it", 15, 15, 1, 0x3CF6D78C88FED299ull},
    {"it", 15, 15, 2024, 0x4CDF6679AC0D55AEull},
    {"it", 15, 15, 987654, 0xA49ABA59B33E55D3ull},
    {"it", 16, 12, 1, 0x5903BCCBA9FC4ACBull},
    {"it", 16, 12, 2024, 0x60F10406D86BC791ull},
    {"it", 16, 12, 987654, 0x6780308ABB942EB5ull},
    {"it", 20, 20, 1, 0x9642B6EEC8168D62ull},
    {"it", 20, 20, 2024, 0x759429D0D0C50F6Cull},
    {"it", 20, 20, 987654, 0x4E7E33BD37CCCD87ull},
    {"it", 3, 20, 1, 0xAE1DFDD09C1A7201ull},
    {"it", 3, 20, 2024, 0xEAB7AFDA8E062984ull},
    {"it", 3, 20, 987654, 0x737A40E8DF7F6087ull},
    {"it", 20, 3, 1, 0x073B75787120A83Eull},
    {"it", 20, 3, 2024, 0x4F4BA9DF5A138A8Dull},
    {"it", 20, 3, 987654, 0xC253B93999FC502Eull},
    {"it", 11, 17, 1, 0x08B3CC27B7419023ull},
    {"it", 11, 17, 2024, 0x75E6A47B4ADE4F0Dull},
    {"it", 11, 17, 987654, 0xE1DBAD5CDE9833A1ull},
    {"pt", 3, 3, 1, 0x2E36532C7CC62C77ull},
    {"pt", 3, 3, 2024, 0x13E31D04B24CDF31ull},
    {"pt", 3, 3, 987654, 0x105F7ABD022060ECull},
    {"pt", 4, 4, 1, 0x55F56C16A0923C1Bull},
    {"pt", 4, 4, 2024, 0xA67D0876FE8DE32Bull},
    {"pt", 4, 4, 987654, 0xFE4F34FB74284C0Bull},
    {"pt", 5, 7, 1, 0xA9833B1C32C36A47ull},
    {"pt", 5, 7, 2024, 0x8D7E8AF8D85A11A0ull},
    {"pt", 5, 7, 987654, 0x84F7423E53580AE3ull},
    {"pt", 6, 6, 1, 0x1E0CAA84049F98E7ull},
    {"pt", 6, 6, 2024, 0x917AACF8E6DD2689ull},
    {"pt", 6, 6, 987654, 0xD2F090D0A2D5EC9Cull},
    {"pt", 8, 8, 1, 0x51C965927CF29822ull},
    {"pt", 8, 8, 2024, 0x1D6E1C46F584CF6Cull},
    {"pt", 8, 8, 987654, 0xCF7AA60019591C18ull},
    {"pt", 9, 12, 1, 0xC41F780E9ED4B738ull},
    {"pt", 9, 12, 2024, 0x32AD1F14A0252542ull},
    {"pt", 9, 12, 987654, 0x7D06B95898D7962Full},
    {"pt", 10, 10, 1, 0xC3E280D55D6C6658ull},
    {"pt", 10, 10, 2024, 0x66129E83BEDAF4F2ull},
    {"pt", 10, 10, 987654, 0x283045BB5F73EC59ull},
    {"pt", 12, 16, 1, 0xA8157FB4BE21A5F2ull},
    {"pt", 12, 16, 2024, 0x0E16BCAA9338130Full},
    {"pt", 12, 16, 987654, 0x56B97B24EC5A3A6Eull},
    {"pt", 15, 15, 1, 0x2A9A538C62BED2FCull},
    {"pt", 15, 15, 2024, 0x2178A26590D3E766ull},
    {"pt", 15, 15, 987654, 0x261D7E9B89BE8CEBull},
    {"pt", 16, 12, 1, 0x4F2CACFC887D6ABEull},
    {"pt", 16, 12, 2024, 0x5335B0E3B2963262ull},
    {"pt", 16, 12, 987654, 0x1481D45EDB811382ull},
    {"pt", 20, 20, 1, 0xF1B74B5650946642ull},
    {"pt", 20, 20, 2024, 0x0C593C76371BC6FBull},
    {"pt", 20, 20, 987654, 0xCB028FB96F0EC3ABull},
    {"pt", 3, 20, 1, 0x9F37AB9766ABC8D8ull},
    {"pt", 3, 20, 2024, 0x320FBD685021423Bull},
    {"pt", 3, 20, 987654, 0xB9F10052AA05FA88ull},
    {"pt", 20, 3, 1, 0xE83A69ACB822638Dull},
    {"pt", 20, 3, 2024, 0xA054E273C70DD0E1ull},
    {"pt", 20, 3, 987654, 0xDC296D3716F85BB5ull},
    {"pt", 11, 17, 1, 0x81E83324FCE90DA2ull},
    {"pt", 11, 17, 2024, 0x7E11C38D0603384Eull},
    {"pt", 11, 17, 987654, 0x0B493CFF588AAA16ull},
    {"nl", 3, 3, 1, 0x10C200F65F4E8AF7ull},
    {"nl", 3, 3, 2024, 0x17B1E244DBD7696Eull},
    {"nl", 3, 3, 987654, 0xFEB0FB3690461090ull},
    {"nl", 4, 4, 1, 0x1E5273A7B5C55BEFull},
    {"nl", 4, 4, 2024, 0x58F3C24BFAB33C3Bull},
    {"nl", 4, 4, 987654, 0xE80E4805CEA464BFull},
    {"nl", 5, 7, 1, 0x57C00C4AC64B1F0Dull},
    {"nl", 5, 7, 2024, 0xFEDB8B69728F0804ull},
    {"nl", 5, 7, 987654, 0xC25E97CF2817B51Aull},
    {"nl", 6, 6, 1, 0xD82112611548C619ull},
    {"nl", 6, 6, 2024, 0x40FE46CCE1801BC2ull},
    {"nl", 6, 6, 987654, 0x25EB4E7221AA8C49ull},
    {"nl", 8, 8, 1, 0x74923DCADAFB65B7ull},
    {"nl", 8, 8, 2024, 0x620D184F3105BD10ull},
    {"nl", 8, 8, 987654, 0xFA737F082319FB6Dull},
    {"nl", 9, 12, 1, 0x6A22BF989F677EF1ull},
    {"nl", 9, 12, 2024, 0xBA96525C4FD50AB2ull},
    {"nl", 9, 12, 987654, 0x6989EEC6544B6F0Eull},
    {"nl", 10, 10, 1, 0x91E3DC9C774D1D1Eull},
    {"nl", 10, 10, 2024, 0x73091B444ED46E0Eull},
    {"nl", 10, 10, 987654, 0xC9E6A9299F16F5D9ull},
    {"nl", 12, 16, 1, 0xF88B2AEAE9522FD9ull},
    {"nl", 12, 16, 2024, 0x84ED5F94EAEBBEE9ull},
    {"nl", 12, 16, 987654, 0x16F711C799C79D1Cull},
    {"nl", 15, 15, 1, 0x26CAB096830C2F4Bull},
    {"nl", 15, 15, 2024, 0x23F9980E15D99AC0ull},
    {"nl", 15, 15, 987654, 0xDB33F7F9EE1C9C7Eull},
    {"nl", 16, 12, 1, 0x51FE766417D3423Aull},
    {"nl", 16, 12, 2024, 0xB1603B9F9FA8D184ull},
    {"nl", 16, 12, 987654, 0x6B703ADF26D84B84ull},
    {"nl", 20, 20, 1, 0x625F9005310F8638ull},
    {"nl", 20, 20, 2024, 0xA5A0F6DDAFE30057ull},
    {"nl", 20, 20, 987654, 0x32A599B8651ECD61ull},
    {"nl", 3, 20, 1, 0x89FEECC6BF964E98ull},
    {"nl", 3, 20, 2024, 0xFCEDFC3408EDFFA0ull},
    {"nl", 3, 20, 987654, 0x04298659DE04DA61ull},
    {"nl", 20, 3, 1, 0xC29091018C05CA9Eull},
    {"nl", 20, 3, 2024, 0x63AF3C861E9BACA2ull},
    {"nl", 20, 3, 987654, 0xE78EFF9D9B36D6B4ull},
    {"nl", 11, 17, 1, 0xDB38687BECF29C7Bull},
    {"nl", 11, 17, 2024, 0xC462769139A088EAull},
    {"nl", 11, 17, 987654, 0xFCDE250B0DEA3CF6ull},
    {"pl", 3, 3, 1, 0xFBEBBD7EB1979CA7ull},
    {"pl", 3, 3, 2024, 0x27E1BD5C6E394A36ull},
    {"pl", 3, 3, 987654, 0x362A1D2DDB218E02ull},
    {"pl", 4, 4, 1, 0x00B5A6E5A9347DD7ull},
    {"pl", 4, 4, 2024, 0xBE2CDE123339870Dull},
    {"pl", 4, 4, 987654, 0x3D7BB0C38BDA9438ull},
    {"pl", 5, 7, 1, 0x052CAA2AA492DA4Aull},
    {"pl", 5, 7, 2024, 0x89AD8A0CD3B43B31ull},
    {"pl", 5, 7, 987654, 0xFF54952FE3B1D0DEull},
    {"pl", 6, 6, 1, 0x35E4747BAB508183ull},
    {"pl", 6, 6, 2024, 0xCE37B82DCF0C2943ull},
    {"pl", 6, 6, 987654, 0x6CE8F16FD8371303ull},
    {"pl", 8, 8, 1, 0x2CC55596508AB00Bull},
    {"pl", 8, 8, 2024, 0xB157A6D65DF48BAEull},
    {"pl", 8, 8, 987654, 0xB5D3FC0916DDE95Bull},
    {"pl", 9, 12, 1, 0xCA0121B84ECF57C5ull},
    {"pl", 9, 12, 2024, 0x6BBD62DD0F443046ull},
    {"pl", 9, 12, 987654, 0x84320801870980ECull},
    {"pl", 10, 10, 1, 0x7FE3DADD390AF077ull},
    {"pl", 10, 10, 2024, 0x865C2997693EB816ull},
    {"pl", 10, 10, 987654, 0x6ABDDB53AE599333ull},
    {"pl", 12, 16, 1, 0xB8ED572071E04972ull},
    {"pl", 12, 16, 2024, 0x05C0C8D832CBE189ull},
    {"pl", 12, 16, 987654, 0xFFA76662C04104E3ull},
    {"pl", 15, 15, 1, 0xABB7E2306154F2B6ull},
    {"pl", 15, 15, 2024, 0x620E569879C1123Eull},
    {"pl", 15, 15, 987654, 0xDABF58BC9EB32260ull},
    {"pl", 16, 12, 1, 0xBB15FC4E704B8824ull},
    {"pl", 16, 12, 2024, 0x6A3619C11FB77EABull},
    {"pl", 16, 12, 987654, 0x7E835C4446B705CCull},
    {"pl", 20, 20, 1, 0xC2F6659AA159911Full},
    {"pl", 20, 20, 2024, 0x21BA75A0D48029C6ull},
    {"pl", 20, 20, 987654, 0x4352DA13550FC67Cull},
    {"pl", 3, 20, 1, 0xD656CB37FF83D2EFull},
    {"pl", 3, 20, 2024, 0xBFADBB7C95706F53ull},
    {"pl", 3, 20, 987654, 0xB6F9C8C41B496EC0ull},
    {"pl", 20, 3, 1, 0x925B2546418512DEull},
    {"pl", 20, 3, 2024, 0x7DC03A35CE25ACB4ull},
    {"pl", 20, 3, 987654, 0xD5CD8ED823DE7B66ull},
    {"pl", 11, 17, 1, 0x4E93C2678054FE6Full},
    {"pl", 11, 17, 2024, 0xF8FAFEA8DE5393D7ull},
    {"pl", 11, 17, 987654, 0x8A1EEB866AF9136Eull},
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
