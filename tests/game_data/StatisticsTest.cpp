// The statistics store: totals, best and median per language and size, a hinted solve kept out
// of the times, the figures across a restart, and a damaged file; the hint counts per puzzle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/game_data/DataManager.h"
#include "persistence/game_data/GameHints.h"
#include "persistence/game_data/GameStatistics.h"
#include "persistence/storage/STW.h"
#include "platform/engine/Scene.h"
#include "puzzle/WSPuzzle.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Tamsel::Stowen::STW;
using TestSupport::LogCapture;

class Statistics : public PrefsTest::DataFolderTest {};

TEST(StatisticsMedian, OddCountsTakeTheMiddleTimeEvenCountsTheMeanOfTheTwoMiddleOnes) {
  // Times may come unsorted, as {90, 30, 60} does, and an empty list has no median rather than a
  // median of 0.
  const struct {
    std::vector<float> times;
    std::optional<float> median;
  } cases[] = {
      {{}, std::nullopt},
      {{42}, 42.0f},
      {{90, 30, 60}, 60.0f},
      {{40, 10, 30, 20}, 25.0f},  // even: (20 + 30) / 2
      {{5, 5}, 5.0f},
      // Two times whose sum would not fit in a float still have a median.
      {{std::ldexp(1.5f, 127), std::ldexp(1.0f, 127)}, std::ldexp(1.25f, 127)},
  };
  // In the last case the sum is 2.5 x 2^127, beyond the float range of just under 2 x 2^127, so
  // adding the two times as floats before halving would give infinity. Their mean, 1.25 x 2^127,
  // fits.
  for (const auto& c : cases) EXPECT_EQ(GameStatistics::Median(c.times), c.median);
}

TEST_F(Statistics, SolvesAreGroupedByLanguageAndSizeAndHintedSolvesGiveNoTime) {
  {
    GameStatistics stats;
    // Fields are language, width, height, time and hints. The totals count hinted solves as well:
    // seven solves, and 2 + 1 = 3 hints.
    const SolvedPuzzle solves[] = {
        {"en", 12, 16, 100, 0}, {"en", 12, 16, 80, 0}, {"en", 12, 16, 300, 2},
        {"en", 12, 16, 95, 0},  {"en", 12, 16, 61, 0}, {"fr", 10, 10, 50.5f, 0},
        {"de", 12, 12, 70, 1},
    };
    for (const SolvedPuzzle& s : solves) ASSERT_TRUE(stats.Record(s));
  }
  GameStatistics reread;  // a new run reads the file
  EXPECT_EQ(reread.Data().PuzzlesSolved, 7);
  EXPECT_EQ(reread.Data().HintsUsed, 3);
  const std::vector<GameStatistics::Row> rows = reread.Rows();
  // Stops the test here on a wrong count, since the checks below index three rows.
  ASSERT_EQ(rows.size(), 3u);
  // Sorted by language.
  EXPECT_EQ(rows[0].language, "de");
  EXPECT_EQ(rows[0].solved, 1);
  EXPECT_FALSE(rows[0].best) << "its only solve used a hint";
  EXPECT_FALSE(rows[0].median);
  EXPECT_EQ(rows[1].language, "en");
  EXPECT_EQ(rows[1].width, 12);
  EXPECT_EQ(rows[1].height, 16);
  // The hinted solve of 300 counts here but not in the times.
  EXPECT_EQ(rows[1].solved, 5);
  EXPECT_EQ(rows[1].best, 61.0f);
  // Had the hinted 300 been let in, the middle of 61, 80, 95, 100 and 300 would be 95 instead.
  EXPECT_EQ(rows[1].median, 87.5f) << "80, 95 in the middle of four unhinted times";
  EXPECT_EQ(rows[2].language, "fr");
  EXPECT_EQ(rows[2].best, 50.5f);
  EXPECT_EQ(rows[2].median, 50.5f);
}

TEST_F(Statistics, TheFileIsOneVersion3ValueOfTotalsAndGroups) {
  ASSERT_TRUE(GameStatistics().Record({"en", 10, 12, 30, 0}));
  // Pins the layout byte for byte, since a changed field order or width would make files already
  // on disk unreadable. Numbers are little-endian, so 00 00 F0 41 is the float 0x41F00000, which
  // is 30. Width and height differ so that swapping them would show.
  const PrefsTest::Bytes expected = {
      0xEA, 0x20, 0x03, 0x88, 0x03, 0x00,              // header, version 3
      0x01, 0x00, 0x00, 0x00,                          // puzzles solved
      0x00, 0x00, 0x00, 0x00,                          // hints used
      0x01, 0x00, 0x00, 0x00,                          // one group
      0x02, 'e',  'n',                                 // its language
      0x0A, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00,  // 10 x 12
      0x01, 0x00, 0x00, 0x00,                          // solved once
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x41,  // one time: 30 s
  };
  EXPECT_EQ(FileBytes("statistics"), expected);
}

TEST_F(Statistics, ADamagedFileIsReportedOnceAndReplacedAndNeverStopsTheGame) {
  // This value and the next are saved in the proper format, so only a check of the figures after
  // reading can turn them down.
  SolveStatistics negative;
  negative.PuzzlesSolved = -3;
  SolveStatistics badTime;
  badTime.PuzzlesSolved = 1;
  // The solved counts agree with each other, which leaves the time of -5 as the one thing wrong.
  badTime.Groups.push_back({"en", 10, 10, 1, {-5}});
  const struct {
    const char* name;
    // Overwrites the file that the previous case left behind, so the cases can share one folder.
    std::function<void()> plant;
  } cases[] = {
      {"bytes that are no save file",
       [this] {
         PutFile("statistics", {1, 2, 3, 4, 5});
       }},
      {"another value's file",
       [] {
         STW::Save(std::vector<float>{1, 2}, "statistics");
       }},
      {"a negative count", [&negative] { STW::Save(negative, "statistics"); }},
      {"a time that is no duration", [&badTime] { STW::Save(badTime, "statistics"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant();
    LogCapture log;
    GameStatistics stats;
    EXPECT_EQ(stats.Data().PuzzlesSolved, 0);
    EXPECT_TRUE(stats.Rows().empty());
    EXPECT_TRUE(stats.Record({"en", 10, 10, 30, 0}));
    // Exactly one warning over Data, Rows and Record together: the file must not be reported again
    // on each call.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "cannot be read"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    GameStatistics reread;
    EXPECT_EQ(reread.Data().PuzzlesSolved, 1) << "the damaged file was replaced";
    // at() throws on an empty list, where indexing would be undefined behaviour.
    EXPECT_EQ(reread.Rows().at(0).best, 30.0f);
  }
}

// Builds a new 3 x 1 English puzzle on each call, so letters must hold three characters. Hints
// found again through a second call prove that counts follow the puzzle's content, not the object.
Tamsel::WordSearch::WSPuzzle PuzzleOf(const std::string& letters) {
  Tamsel::WordSearch::WSPuzzle puzzle(3, 1);
  puzzle.LoadExisting("en", letters);
  return puzzle;
}

TEST_F(Statistics, HintsAreCountedPerPuzzleAcrossRunsAndForgottenWithTheirPuzzle) {
  const auto cat = PuzzleOf("CAT");
  const auto dog = PuzzleOf("DOG");
  {
    GameHints hints;
    EXPECT_TRUE(hints.Add(cat));
    EXPECT_TRUE(hints.Add(cat));
    EXPECT_TRUE(hints.Add(dog));
  }
  GameHints next;
  EXPECT_EQ(next.UsedIn(cat), 2);
  EXPECT_EQ(next.UsedIn(dog), 1);
  next.Forget(cat);
  // A fresh GameHints knows only what is on disk, so this shows that Forget wrote its change at
  // once and left dog's count alone.
  EXPECT_EQ(GameHints().UsedIn(cat), 0);
  EXPECT_EQ(GameHints().UsedIn(dog), 1);
  next.Forget(dog);
  EXPECT_FALSE(OnDisk("game_hints")) << "no count left, no file";
  // A damaged file loses the counts, with one line, and is replaced by the next hint.
  PutFile("game_hints", {9, 9, 9});
  LogCapture log;
  GameHints damaged;
  EXPECT_EQ(damaged.UsedIn(cat), 0);
  EXPECT_TRUE(damaged.Add(cat));
  // UsedIn and Add both ran on the damaged file, yet it is reported once.
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "cannot be read"), 1);
  EXPECT_EQ(GameHints().UsedIn(cat), 1);
}

TEST_F(Statistics, HintCountsStayBoundedAndTheLatestPuzzleKeepsItsCount) {
  GameHints hints;
  const std::string letters[] = {"AAA", "BBB", "CCC", "DDD", "EEE",
                                 "FFF", "GGG", "HHH", "III", "JJJ"};
  for (const std::string& l : letters) ASSERT_TRUE(hints.Add(PuzzleOf(l)));
  GameHints reread;
  int kept = 0;
  // Each puzzle took one hint, so the sum of the counts equals the number of puzzles still
  // remembered. This needs MaxGames to be no more than ten.
  for (const std::string& l : letters) kept += reread.UsedIn(PuzzleOf(l));
  EXPECT_EQ(kept, static_cast<int>(GameHints::MaxGames));
  EXPECT_EQ(reread.UsedIn(PuzzleOf("JJJ")), 1);
}

}  // namespace
