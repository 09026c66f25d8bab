// lettergrove --words: puzzles of one's own words, played headless, that leave the saved game
// and the best times alone; lists it cannot use are said in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class OwnWordsGame : public ::testing::Test {
 protected:
  TestSupport::RunResult Game(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--no-ads", "--data-dir", data.string()});
    return TestSupport::RunProgram(LG_LETTERGROVE_BIN, args, (dir / "log.txt").string());
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  TestSupport::TempDir _tmp{"lg-own-words"};
  fs::path dir = _tmp.Path();
  fs::path data = dir / "data";
};

TEST_F(OwnWordsGame, PlaysTheListAndLeavesTheRecordsAlone) {
  fs::create_directories(data);
  // A game in progress first: three words found, saved.
  ASSERT_EQ(Game({"--autoplay=3"}).exitCode, 0);
  ASSERT_TRUE(fs::exists(data / "game_save"));
  const std::string saved = TestSupport::ReadFile((data / "game_save").string());

  TestSupport::WriteFile(Path("animals.txt"), "cat\ndog\nbird\nfish\nFrog\n\nduck\nhorse\n");
  const auto run = Game({"--words", Path("animals.txt"), "--autoplay"});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find(" in \"en\", 7 words; the screen offers"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Restoring the saved game"), std::string::npos);
  EXPECT_NE(run.log.find("Autoplay found 7 words"), std::string::npos) << run.log;
  // Solved: no best time, and the saved game is the one from before, untouched.
  EXPECT_FALSE(fs::exists(data / "best_times"));
  EXPECT_EQ(TestSupport::ReadFile((data / "game_save").string()), saved);

  // The next ordinary launch restores it.
  const auto again = Game({"--frames", "20"});
  EXPECT_NE(again.log.find("Restoring the saved game"), std::string::npos) << again.log;
}

TEST_F(OwnWordsGame, ListsItCannotUse) {
  fs::create_directories(data);
  TestSupport::WriteFile(Path("empty.txt"), "\n\n");
  const struct {
    std::string file;
    const char* message;
  } cases[] = {{Path("missing.txt"), "missing.txt: No such file or directory"},
               {Path("empty.txt"), "empty.txt: the list holds no word"},
               {dir.string(), ": Is a directory"}};
  for (const auto& c : cases) {
    const auto r = Game({"--words", c.file, "--frames", "5"});
    EXPECT_EQ(r.exitCode, 2) << c.file;
    EXPECT_NE(r.log.find(c.message), std::string::npos) << r.log;
  }
  // A letter the puzzle language does not have is named with its line when the puzzle is built.
  TestSupport::WriteFile(Path("greek.txt"), "cat\nλόγος\n");
  const auto greek = Game({"--words", Path("greek.txt"), "--frames", "60"});
  EXPECT_EQ(greek.exitCode, 0);
  EXPECT_NE(greek.log.find("Own words: line 2: 'λόγος'"), std::string::npos) << greek.log;
  EXPECT_EQ(greek.log.find("Puzzle shown"), std::string::npos);
}

}  // namespace
