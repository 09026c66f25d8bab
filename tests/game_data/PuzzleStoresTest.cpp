// The stores of puzzle codes and daily results: lines, lookups, limits, streaks and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/game_data/DailyRecord.h"
#include "persistence/game_data/PuzzleCodeStore.h"
#include "persistence/game_data/RestoredGame.h"
#include "persistence/storage/STW.h"
#include "puzzle/WSPuzzle.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Tamsel::Stowen::STW;
using Tamsel::WordSearch::PuzzleKey;
using Tamsel::WordSearch::UtcDate;
using TestSupport::LogCapture;
using Lines = std::vector<std::string>;

// A 3 x 2 puzzle in `language` whose letters are `letters`.
std::unique_ptr<Tamsel::WordSearch::WSPuzzle> Puzzle(const std::string& letters,
                                                     const std::string& language = "en") {
  // One word lies across the first three cells and is not yet found. Size and word stay the same
  // for each puzzle made here, so two puzzles differ only by the letters and language passed in.
  SavedGame g;
  g.Width = 3;
  g.Height = 2;
  g.Language = language;
  g.Letters = letters;
  g.Words.push_back({{1, 0, 0, 1}, false, {{0, 0}, {1, 0}, {2, 0}}});
  // The result is a temporary, so its puzzle pointer moves out and the caller becomes the owner.
  return RestoredGame::FromSavedGame(g).puzzle;
}

// The key names "en" and 3 x 2 whatever puzzle it is stored for. Tests tell entries apart by seed
// and daily date alone.
PuzzleCodeEntry Entry(std::int32_t seed, std::optional<UtcDate> daily = std::nullopt) {
  return {PuzzleKey{"en", 3, 2, seed}, daily};
}

class PuzzleStores : public PrefsTest::DataFolderTest {};

TEST_F(PuzzleStores, AGameFindsTheCodeItWasBuiltFromAndNoOther) {
  // Each pair isolates one difference: cat and dog differ only in letters, cat and french only in
  // language.
  const auto cat = Puzzle("CATDOG"), dog = Puzzle("DOGCAT"), french = Puzzle("CATDOG", "fr");
  EXPECT_FALSE(PuzzleCodeStore::Find(*cat)) << "no store: a save from before codes";
  ASSERT_TRUE(PuzzleCodeStore::Remember(*cat, Entry(7)));
  ASSERT_TRUE(PuzzleCodeStore::Remember(*dog, Entry(8, UtcDate{2027, 1, 5})));
  EXPECT_EQ(PuzzleCodeStore::Find(*cat), Entry(7));
  EXPECT_EQ(PuzzleCodeStore::Find(*dog), Entry(8, UtcDate{2027, 1, 5}));
  EXPECT_FALSE(PuzzleCodeStore::Find(*french)) << "the language is part of the fingerprint";
  // The same puzzle again takes its line to the front, once.
  ASSERT_TRUE(PuzzleCodeStore::Remember(*cat, Entry(7)));
  // Find cannot show order or duplicates, so the raw lines are read. Three calls to Remember must
  // leave two lines, with cat's ahead of dog's although dog was added in between.
  const auto lines = STW::Load<Lines>(PuzzleCodeStore::File);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(PuzzleCodeStore::ParseLine(lines[0])->second, Entry(7));
}

TEST_F(PuzzleStores, TheStoreKeepsTheNewestCodesOnly) {
  std::vector<std::unique_ptr<Tamsel::WordSearch::WSPuzzle>> puzzles;
  for (int i = 0; i < 12; ++i) {
    std::string letters = "ABCDEF";
    // Gives twelve distinct puzzles: i = 0 makes GBCDEF and i = 7 makes ANCDEF. A repeated puzzle
    // would reuse its line and the store would not overflow.
    letters[static_cast<std::size_t>(i % 6)] = static_cast<char>('G' + i);
    puzzles.push_back(Puzzle(letters));
    ASSERT_TRUE(PuzzleCodeStore::Remember(*puzzles.back(), Entry(i)));
  }
  // Twelve entries went in, so this and the missing first puzzle below hold only while MaxEntries
  // is under twelve.
  EXPECT_EQ(STW::Load<Lines>(PuzzleCodeStore::File).size(), PuzzleCodeStore::MaxEntries);
  EXPECT_EQ(PuzzleCodeStore::Find(*puzzles.back()), Entry(11));
  EXPECT_FALSE(PuzzleCodeStore::Find(*puzzles.front()));
}

TEST_F(PuzzleStores, LinesThatAreNotCodesAreSkippedAndADamagedStoreIsReplaced) {
  const auto cat = Puzzle("CATDOG");
  // Built from cat's real fingerprint, so a damaged line that were wrongly accepted could match
  // cat in the lookup below.
  const std::string good =
      PuzzleCodeStore::FormatLine(PuzzleCodeStore::Fingerprint(*cat), Entry(3));
  // Each line breaks one rule: no content, too few fields, a code that does not check out, a first
  // character outside the fingerprint's alphabet, a day that February lacks, and a word other than
  // "daily".
  const Lines bad = {"",
                     "0123",
                     good.substr(0, 16) + " " + "08B1-W000-0097",  // a typo in the code
                     "X" + good.substr(1),
                     good + " daily 2027-02-30",
                     good + " weekly 2027-01-05"};
  for (const std::string& line : bad) EXPECT_FALSE(PuzzleCodeStore::ParseLine(line)) << line;
  // The file itself is well formed here, so Find has to reject the entries line by line. The bytes
  // planted further down fail earlier, when the file is read.
  STW::Save(Lines(bad.begin(), bad.end()), PuzzleCodeStore::File);
  EXPECT_FALSE(PuzzleCodeStore::Find(*cat));

  LogCapture log;
  PutFile(PuzzleCodeStore::File, {'n', 'o', 't', ' ', 's', 't', 'w'});
  EXPECT_FALSE(PuzzleCodeStore::Find(*cat));
  EXPECT_GE(log.Count(Engine::LogType::Exception), 1) << "reported, never thrown";
  // Remember has to get past the unreadable file too, or one damaged store would block every later
  // code.
  ASSERT_TRUE(PuzzleCodeStore::Remember(*cat, Entry(3)));
  EXPECT_EQ(PuzzleCodeStore::Find(*cat), Entry(3));
}

TEST(DailyRecordLines, FormatAndParseAgree) {
  // 83.25 has an exact binary form, so both the text and the value read back can be compared for
  // equality.
  const DailyRecord::Result r{{2027, 1, 5}, "pl", 83.25f};
  EXPECT_EQ(DailyRecord::FormatLine(r), "2027-01-05 pl 83.25");
  EXPECT_EQ(DailyRecord::ParseLine(DailyRecord::FormatLine(r)), r);
  // Covers missing fields, month 13, an upper-case language, a negative time, a time that is not a
  // number, trailing characters and a doubled space.
  for (const char* line :
       {"", "2027-01-05", "2027-01-05 pl", "2027-13-05 pl 3", "2027-01-05 PL 3", "2027-01-05 pl -1",
        "2027-01-05 pl nan", "2027-01-05 pl 3x", "2027-01-05  pl 3"})
    EXPECT_FALSE(DailyRecord::ParseLine(line)) << line;
}

TEST(DailyRecordStreaks, CountConsecutiveUtcDays) {
  const struct {
    const char* name;
    Lines lines;
    // The day is passed in rather than read from the clock, so the expected streaks never age.
    UtcDate today;
    int current, best;
  } cases[] = {
      {"none", {}, {2027, 1, 5}, 0, 0},
      {"today only", {"2027-01-05 en 10"}, {2027, 1, 5}, 1, 1},
      {"until yesterday: today may still come",
       {"2027-01-03 en 10", "2027-01-04 fr 9"},
       {2027, 1, 5},
       2,
       2},
      {"a day missed", {"2027-01-02 en 10", "2027-01-04 en 9"}, {2027, 1, 5}, 1, 1},
      {"two languages on one day count once",
       {"2027-01-04 en 1", "2027-01-04 de 2", "2027-01-05 en 3"},
       {2027, 1, 5},
       2,
       2},
      {"across a year and a leap day",
       {"2027-12-31 en 1", "2028-01-01 en 1", "2028-02-28 en 1", "2028-02-29 en 1",
        "2028-03-01 en 1"},
       {2028, 3, 1},
       3,
       3},
      {"an older run was longer",
       {"2026-05-01 en 1", "2026-05-02 en 1", "2026-05-03 en 1", "2027-01-05 en 1"},
       {2027, 1, 5},
       1,
       3},
      {"broken two days ago", {"2027-01-02 en 1", "2027-01-03 en 1"}, {2027, 1, 5}, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A run counts as current if it ends today or yesterday. With today 5 January, a last solve on
    // the 4th still counts, while one on the 3rd gives 0 and leaves only the best streak of 2.
    const DailyRecord record = DailyRecord::FromLines(c.lines);
    EXPECT_EQ(record.CurrentStreak(c.today), c.current);
    EXPECT_EQ(record.BestStreak(), c.best);
  }
}

TEST_F(PuzzleStores, ADailySolveIsKeptOnceWithItsFirstTime) {
  const UtcDate day{2027, 1, 5};
  EXPECT_TRUE(DailyRecord::Load().results().empty());
  ASSERT_TRUE(DailyRecord::Add({day, "en", 61}));
  // A repeated day and language returns true without storing the better time of 30. True means the
  // result is on record, not that something changed.
  ASSERT_TRUE(DailyRecord::Add({day, "en", 30})) << "played again: kept as it was";
  ASSERT_TRUE(DailyRecord::Add({day, "de", 45}));
  ASSERT_TRUE(DailyRecord::Add({{2027, 1, 4}, "en", 70}));
  const DailyRecord record = DailyRecord::Load();
  EXPECT_EQ(record.TimeOn(day, "en"), 61);
  EXPECT_EQ(record.TimeOn(day, "de"), 45);
  EXPECT_FALSE(record.TimeOn({2027, 1, 6}, "en"));
  // The 4th and the 5th make two days; the German solve on the 5th adds none.
  EXPECT_EQ(record.CurrentStreak(day), 2);
  // Lines go by date and then language, not by order of adding: the 4th was added last and comes
  // first.
  EXPECT_EQ(STW::Load<Lines>(DailyRecord::File),
            (Lines{"2027-01-04 en 70", "2027-01-05 de 45", "2027-01-05 en 61"}));

  LogCapture log;
  PutFile(DailyRecord::File, {1, 2, 3});
  EXPECT_TRUE(DailyRecord::Load().results().empty());
  EXPECT_GE(log.Count(Engine::LogType::Exception), 1);
  ASSERT_TRUE(DailyRecord::Add({day, "en", 12})) << "a damaged store is replaced";
  EXPECT_EQ(DailyRecord::Load().TimeOn(day, "en"), 12);
}

}  // namespace
