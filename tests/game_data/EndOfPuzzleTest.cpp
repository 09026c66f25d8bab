// The end of a puzzle against crashes and unwritable data folders: every file operation from the
// last found word to the end screen is interrupted in turn, and the solve must survive.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/game_data/DailyRecord.h"
#include "persistence/game_data/DataManager.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "tests/persistence/FaultyFileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using StwTest::FaultyFileSystem;
using Tamsel::Stowen::STW;
using Tamsel::Stowen::STWFilenameData;
using TestSupport::LogCapture;
using Times = std::vector<float>;

constexpr float kSolveTime = 42.0f;
constexpr std::int32_t kSolvedBefore = 4;

SavedGame OneWordLeft() {
  SavedGame g;
  g.Width = 3;
  g.Height = 2;
  g.Language = "en";
  g.Letters = "CATDOG";
  g.TimeElapsed = 40.0f;
  g.Words.push_back({{1, 0, 0, 1}, true, {{0, 0}, {1, 0}, {2, 0}}});
  g.Words.push_back({{0, 0, 0, 0}, false, {{0, 1}, {1, 1}, {2, 1}}});
  return g;
}

// One run of the application over the installed file system.
class AppRun {
 public:
  AppRun() {
    _data = &_scene.CreateGameObject("DataManager").AddComponent<DataManager>();
    _data->systemLanguage = [] { return Engine::SystemLanguage::English; };
    _scene.Step(0.0f);
  }
  DataManager& data() { return *_data; }
  // The puzzle on screen: the saved game, restored before the last word is found.
  const Tamsel::WordSearch::WSPuzzle* puzzle() {
    if (!_puzzle)
      if (auto game = _data->LoadSavedGame()) _puzzle = std::move(game->puzzle);
    return _puzzle.get();
  }

 private:
  Engine::Scene _scene;
  DataManager* _data;
  std::shared_ptr<Tamsel::WordSearch::WSPuzzle> _puzzle;
};

// What the player finds at the next launch.
struct Outcome {
  bool gameRestored = false;
  bool timeStored = false;
  std::int32_t solved = 0;
  std::int32_t inStatistics = 0;  // solves the statistics hold
  int hintsOfRestoredGame = 0;
  // Either the puzzle to finish again, or its time, its count and its statistics.
  bool SolveKept() const {
    return gameRestored || (timeStored && solved == kSolvedBefore + 1 && inStatistics == 1);
  }
  // The same for a solve with a hint: the puzzle again with its hint, or its count and its
  // statistics, and never a best time.
  bool HintedSolveKept() const {
    if (timeStored) return false;
    return (gameRestored && hintsOfRestoredGame == 1) ||
           (!gameRestored && solved == kSolvedBefore + 1 && inStatistics == 1);
  }
};

class EndOfPuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SetFileSystem(&_fs);
    STWFilenameData::ResetPersistentPath();
  }
  void TearDown() override {
    Engine::SetFileSystem(nullptr);
    STWFilenameData::ResetPersistentPath();
  }

  // A player with four solves and two best times, in the middle of a puzzle.
  void Prepare() {
    _fs.Disarm();
    _fs.files.clear();
    _fs.folders = {"/", "/data"};
    STW::Save(Times{50, 60}, DataManager::FileBestTimes);
    STW::Save(OneWordLeft(), DataManager::FileSavedGame);
    AppRun setUp;
    setUp.data().totalGridsSolved().SetValue(kSolvedBefore);
  }

  Outcome Relaunch() {
    _fs.Disarm();
    AppRun next;
    Outcome o;
    const auto restored = next.data().LoadSavedGame();
    o.gameRestored = restored.has_value();
    if (restored) o.hintsOfRestoredGame = next.data().hints().UsedIn(*restored->puzzle);
    o.inStatistics = next.data().statistics().Data().PuzzlesSolved;
    const auto& times = next.data().bestTimes();
    o.timeStored = times && std::count(times->begin(), times->end(), kSolveTime) == 1;
    o.solved = next.data().totalGridsSolved().Value();
    return o;
  }

  // The file work of the end of a puzzle: what the grid view and the end screen store.
  static void EndOfAPuzzle(AppRun& run) {
    run.data().RecordSolve(kSolveTime, run.puzzle());
    run.data().RecordEndScreenTime(kSolveTime);
  }
  // The player took a hint in the puzzle in progress.
  static void TakeAHint() {
    AppRun run;
    ASSERT_TRUE(run.puzzle());
    ASSERT_TRUE(run.data().hints().Add(*run.puzzle()));
  }

  // The file operations `end` takes on a player made by Prepare and then `prepare`, run cleanly.
  int CountOperations(const std::function<void()>& prepare,
                      const std::function<void(AppRun&)>& end) {
    Prepare();
    if (prepare) prepare();
    AppRun run;
    run.puzzle();
    _fs.Arm(FaultyFileSystem::Mode::None, -1);
    end(run);
    return _fs.operations;
  }
  // Crashes `end` at each of its `total` operations in turn, on a fresh player each time; a crash
  // point after which `kept` does not hold of the next launch is a failure. Returns how many.
  int CrashAtEveryOperation(int total, const std::function<void()>& prepare,
                            const std::function<void(AppRun&)>& end,
                            const std::function<bool(const Outcome&)>& kept) {
    int lost = 0;
    for (int n = 0; n < total; ++n) {
      Prepare();
      if (prepare) prepare();
      {
        AppRun run;
        run.puzzle();
        _fs.Arm(FaultyFileSystem::Mode::Crash, n);
        end(run);  // from the crash on, every operation fails: nothing may escape
      }
      if (!kept(Relaunch())) {
        ++lost;
        ADD_FAILURE() << "crash at operation " << n << " of " << total;
      }
    }
    return lost;
  }

  FaultyFileSystem _fs;
};

TEST_F(EndOfPuzzle, ACrashAtAnyFileOperationKeepsTheSolve) {
  LogCapture quiet;
  const int total = CountOperations({}, EndOfAPuzzle);
  const Outcome clean = Relaunch();
  EXPECT_FALSE(clean.gameRestored);
  EXPECT_TRUE(clean.timeStored);
  EXPECT_EQ(clean.solved, kSolvedBefore + 1);
  ASSERT_GT(total, 5);

  const int lost = CrashAtEveryOperation(total, {}, EndOfAPuzzle,
                                         [](const Outcome& o) { return o.SolveKept(); });
  std::printf("end-of-puzzle crash points: %d, solves lost: %d\n", total, lost);
  EXPECT_EQ(lost, 0);
}

TEST_F(EndOfPuzzle, AFailedOperationNeverEscapesAndTheNextSolveTriesAgain) {
  LogCapture quiet;
  const int total = CountOperations({}, EndOfAPuzzle);
  for (int n = 0; n < total; ++n) {
    Prepare();
    AppRun run;
    run.puzzle();
    _fs.Arm(FaultyFileSystem::Mode::Fail, n);
    EXPECT_NO_THROW(EndOfAPuzzle(run)) << "failure at " << n;
    _fs.Disarm();
    // The next solve of this run stores both times.
    run.data().RecordSolve(kSolveTime + 1);
    const auto& times = run.data().bestTimes();
    ASSERT_TRUE(times) << n;
    EXPECT_EQ(STW::Load<Times>(DataManager::FileBestTimes), *times) << "failure at " << n;
    EXPECT_EQ(std::count(times->begin(), times->end(), kSolveTime + 1), 1) << n;
  }
}

TEST_F(EndOfPuzzle, ACrashAtAnyFileOperationKeepsAHintedSolveAndItsHintButNeverABestTime) {
  LogCapture quiet;
  const int total = CountOperations(TakeAHint, EndOfAPuzzle);
  const Outcome clean = Relaunch();
  EXPECT_FALSE(clean.gameRestored);
  EXPECT_FALSE(clean.timeStored);
  EXPECT_EQ(clean.solved, kSolvedBefore + 1);
  EXPECT_EQ(clean.inStatistics, 1);
  EXPECT_FALSE(STW::Exists("game_hints")) << "the solved puzzle's count goes";

  EXPECT_EQ(CrashAtEveryOperation(total, TakeAHint, EndOfAPuzzle,
                                  [](const Outcome& o) { return o.HintedSolveKept(); }),
            0);
}

// A daily puzzle's end writes its result first (the game screen does, before the grid view records
// the solve): a crash at any operation leaves the puzzle to finish again, or the daily result with
// the time and the count.
TEST_F(EndOfPuzzle, ACrashAtAnyFileOperationKeepsTheDailyResult) {
  LogCapture quiet;
  const DailyRecord::Result daily{{2027, 1, 5}, "en", kSolveTime};
  auto endOfADailyPuzzle = [&daily](AppRun& run) {
    DailyRecord::Add(daily);
    EndOfAPuzzle(run);
  };
  auto dailyStored = [&daily] {
    return DailyRecord::Load().TimeOn(daily.date, daily.language) == kSolveTime;
  };
  const int total = CountOperations({}, endOfADailyPuzzle);
  EXPECT_TRUE(dailyStored());
  EXPECT_TRUE(Relaunch().SolveKept());
  EXPECT_EQ(CrashAtEveryOperation(total, {}, endOfADailyPuzzle,
                                  [&](const Outcome& o) {
                                    return o.gameRestored || (o.SolveKept() && dailyStored());
                                  }),
            0);
}

// A device that is full at the moment of the solve. The saved game may go only once the time or
// the count is on disk; otherwise the next launch restores the puzzle and records its solve.
TEST_F(EndOfPuzzle, AFullDeviceNeverLosesTheSolve) {
  const struct {
    const char* name;
    std::vector<std::string> full;  // files whose writes find no space
    bool gameRestored;
    bool timeStored;
    std::int32_t solved;
  } cases[] = {
      {"every file",
       {"/data/best_times_tmp", "/data/prefs_tmp", "/data/statistics_tmp"},
       true,
       false,
       kSolvedBefore},
      {"best times only", {"/data/best_times_tmp"}, false, false, kSolvedBefore + 1},
      {"prefs only", {"/data/prefs_tmp"}, false, true, kSolvedBefore},
      {"neither", {}, false, true, kSolvedBefore + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    LogCapture log;
    {
      AppRun run;
      run.puzzle();
      _fs.noSpace = [&c](const std::string& path) {
        return std::find(c.full.begin(), c.full.end(), path) != c.full.end();
      };
      EXPECT_NO_THROW(EndOfAPuzzle(run));
      _fs.noSpace = nullptr;
    }
    EXPECT_EQ(log.Contains("the saved game is kept"), c.gameRestored);
    Outcome after = Relaunch();
    EXPECT_EQ(after.gameRestored, c.gameRestored);
    EXPECT_EQ(after.timeStored, c.timeStored);
    EXPECT_EQ(after.solved, c.solved);
    if (!c.gameRestored) continue;
    // With space again, finishing the restored puzzle records the solve once.
    {
      AppRun again;
      EndOfAPuzzle(again);
    }
    after = Relaunch();
    EXPECT_FALSE(after.gameRestored);
    EXPECT_TRUE(after.timeStored);
    EXPECT_EQ(after.solved, kSolvedBefore + 1);
  }
}

// A real folder that turned read-only (a full or read-only device): the solve ends normally, the
// failure is one line naming the file and the reason, and no missing file is "not deleted".
TEST(EndOfPuzzleReadOnly, TheEndGoesOnWithOneClearLine) {
  TestSupport::TempDir dir("lg-readonly");
  if (::mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "cannot mount a file system here";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount(path.c_str()); }
  } unmount{dir.Path()};
  Engine::PosixFileSystem fs(dir.Path());
  Engine::SetFileSystem(&fs);
  STWFilenameData::ResetPersistentPath();
  STW::Save(OneWordLeft(), DataManager::FileSavedGame);
  {
    AppRun setUp;
    setUp.data().totalGridsSolved().SetValue(kSolvedBefore);
  }
  ASSERT_EQ(::mount("tmpfs", dir.Path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0);

  LogCapture log;
  {
    AppRun run;
    EXPECT_NO_THROW(run.data().RecordSolve(kSolveTime));
    run.data().RecordEndScreenTime(kSolveTime);
    ASSERT_TRUE(run.data().bestTimes());
    EXPECT_EQ(*run.data().bestTimes(), Times{kSolveTime}) << "kept in memory for the next solve";
  }
  EXPECT_EQ(log.Count(Engine::LogType::Error,
                      "Could not save the best times to " + dir.Path() + "/best_times: "),
            1);
  EXPECT_TRUE(log.Contains("Read-only file system"));
  EXPECT_FALSE(log.Contains("Could not delete " + dir.Path() + "/best_times_tmp"));
  EXPECT_FALSE(log.Contains("Could not delete " + dir.Path() + "/game_save_tmp"));
  Engine::SetFileSystem(nullptr);
  STWFilenameData::ResetPersistentPath();
}

}  // namespace
