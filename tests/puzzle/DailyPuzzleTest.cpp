// The daily puzzle of fixed dates in two languages, from the real lexicons, and the UTC calendar
// that names the day.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/UtcDate.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/Files.h"

namespace {

using namespace Tamsel::WordSearch;

// Pins daily puzzles to stored grids and checks the calendar type behind their dates. Tables reads
// a lexicon file from the data directory and turns it into shared tables. The grid test takes each
// date and language through key, code and finished grid, so a change in seeding, encoding, lexicon
// data or generation shows up there. The two UtcDate tests need no files.
std::shared_ptr<const WSLexTables> Tables(const std::string& language) {
  // The span below only views this string, so the string must stay alive until Shared has
  // returned.
  const std::string bytes =
      TestSupport::ReadFile((std::filesystem::path(LG_DATA_DIR) / "Lex" / language).string());
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  // The language is part of the name, so the English and French tables are requested under
  // different names.
  return WSLexTables::Shared("daily-test-" + language, span);
}

// The grid rows (y = 0 first), as `wsgen --code` prints them.
TEST(DailyPuzzle, TwoDatesInTwoLanguagesGiveTheseGrids) {
  const struct {
    UtcDate date;
    const char* language;
    const char* code;
    std::vector<std::string> rows;
    // Checked apart from the rows, because the letters alone do not tell how many words were
    // recorded as hidden.
    std::size_t words;
  } cases[] = {
      {{2027, 1, 5},
       "en",
       "08B1-E5X3-MS9B",
       {"SRETRAUQDAEH", "ACNYSECUNRBG", "LSALANRSEENK", "EHDTLIGHTING", "AAPOEUTRNSMZ",
        "DMRARGAAISUG", "EPODCYOGUEST", "ROFUERKRSRCB", "SOODGLECYDLK", "HTURKEYONDER",
        "IINCHESAHASO", "PADSHFKILLED"},
       28},
      {{2027, 1, 5},
       "fr",
       "0RB1-DTWN-X62T",
       {"EGEEOWEDIRER", "NCAATPPZAELE", "THFLPLOCDYAG", "HAXLAEUEMOMI", "OMQESUVCIFRL",
        "UPARSRACRIOB", "SIIGAENMEDNO", "IODIGZTIRELP", "ANEQEAASPGLJ", "SNNUROBETATS",
        "TATESTLRCTLZ", "ETCASNEEISGE"},
       26},
      {{2028, 2, 29},
       "en",
       "08B1-C7YE-CKXG",
       {"ANVSDDCSNAIL", "GNICNEIREPXE", "IVSFSAVUAMMB", "NBIFFZKIQDAZ", "DETSEUQERVLN",
        "IEOXIEMNURSE", "CPRAWTTBGJAH", "AISOTRIANGLE", "TNFSCPWNXPES", "EGNUNSRAGING",
        "DECREIPNPLAN", "CHEERLEADERS"},
       28},
      {{2028, 2, 29},
       "fr",
       "0RB1-CGY1-4RE0",
       {"SARDNEIVERTB", "EESAPSESOERZ", "TELOTSIPOSEE", "EPHINAERJIFC", "NCDQVNOMRVFN",
        "NWUOUCEDEROA", "OZCCERURRESR", "HAHOMODOISLU", "TOAFVCNPBEJS", "CQRECHEFLICS",
        "NIMAGEVVIVRA", "QAEJURIDIQUE"},
       32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.ToString() + " " + c.language);
    const PuzzleKey key = DailyPuzzleKey(c.date.year, c.date.month, c.date.day, c.language);
    EXPECT_EQ(EncodePuzzleCode(key), c.code);
    // The grid must have the size held in the key; BuildSeededPuzzle throws std::invalid_argument
    // when they differ.
    WSPuzzle puzzle(DailyPuzzleSize, DailyPuzzleSize);
    BuildSeededPuzzle(puzzle, Tables(c.language), key);
    std::string expected;
    // ToString ends each row with a newline, the last one included, so 12 rows of 12 letters make
    // 156 characters.
    for (const std::string& row : c.rows) expected += row + "\n";
    EXPECT_EQ(puzzle.ToString(), expected);
    EXPECT_EQ(puzzle.Words().size(), c.words);
  }
}

// Second 86399 is still day one and 86400 is the next. Second -1 must round down to 1969-12-31; a
// division truncating toward zero would give 1970-01-01.
TEST(UtcDate, UnixSecondsNameTheirUtcDay) {
  const struct {
    std::int64_t seconds;
    UtcDate date;
  } cases[] = {
      {0, {1970, 1, 1}},
      {86399, {1970, 1, 1}},
      {86400, {1970, 1, 2}},
      {-1, {1969, 12, 31}},
      {951782400, {2000, 2, 29}},
      {1799150400, {2027, 1, 5}},
      {1830297599, {2027, 12, 31}},
      {1835395200, {2028, 2, 29}},
      {4102444800, {2100, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(UtcDate::FromUnixSeconds(c.seconds), c.date);
    EXPECT_EQ(UtcDate::FromDayNumber(c.date.DayNumber()), c.date);
    // Parse yields an optional, and an empty one never equals a date, so a refused string fails
    // here too.
    EXPECT_EQ(UtcDate::Parse(c.date.ToString()), c.date);
  }
  // Steps through 1605 day numbers, about 2190 years either side of day 0; the odd stride lands on
  // varying days and months.
  for (std::int64_t day = -800000; day <= 800000; day += 997)
    EXPECT_EQ(UtcDate::FromDayNumber(day).DayNumber(), day);
}

// A century year is a leap year only when divisible by 400, so 2100-02-29 is refused and
// 2000-02-29 accepted. The form is strict as well: zero-padded fields, hyphens and nothing after
// the day.
TEST(UtcDate, ParsesOnlyRealDates) {
  for (const char* text : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-01-32",
                           "0000-01-01", "2027-1-05", "2027/01/05", "2027-01-05x", "abcd-ef-gh"})
    EXPECT_FALSE(UtcDate::Parse(text)) << text;
  EXPECT_EQ(UtcDate::Parse("2000-02-29"), (UtcDate{2000, 2, 29}));
  EXPECT_EQ(UtcDate::Parse("2027-01-05")->ToString(), "2027-01-05");
}

}  // namespace
