// End to end: `lettergrove --puzzle CODE` plays the very puzzle `wsgen` prints for that code and
// for its language, size and seed; a restored game shows its code again.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/game_data/DataManager.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "tests/support/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// wsgen's standard output.
std::string WsGen(const std::vector<std::string>& args, const fs::path& dir) {
  // A non-zero status is recorded without stopping the helper, with the tool's error text as the
  // message. The output still goes back to the caller, and if it isn't JSON the caller's parse
  // throws.
  const auto r = TestSupport::RunTool(LG_WSGEN_BIN, args, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The rows of the saved game's grid (y = 0 first), as wsgen prints them.
std::vector<std::string> SavedRows(const fs::path& data) {
  // SetFileSystem takes a pointer to this local object, so it has to be set back to null before
  // the function returns. The persistent path is reset after both swaps.
  Engine::PosixFileSystem files(data.string());
  Engine::SetFileSystem(&files);
  Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  std::vector<std::string> rows;
  {
    // The scene lives in an inner block so that it and its DataManager are destroyed while `files`
    // is still installed.
    Engine::Scene scene;
    DataManager& manager = scene.CreateGameObject("DataManager").AddComponent<DataManager>();
    scene.Step(0.016f);
    // Without a saved game or its puzzle the result stays empty, which then shows up as a mismatch
    // with the printed rows instead of a null access.
    if (auto game = manager.LoadSavedGame(); game && game->puzzle) {
      for (int y = 0; y < game->puzzle->Height(); ++y) {
        std::string row;
        for (int x = 0; x < game->puzzle->Width(); ++x) row += game->puzzle->GetLetter(x, y);
        rows.push_back(row);
      }
    }
  }
  Engine::SetFileSystem(nullptr);
  Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  return rows;
}

// Follows one puzzle through five processes: wsgen by seed, wsgen by code, the game started with
// the code, and the game restored from its save, with the saved grid read in this process in
// between.
TEST(LettergrovePuzzleCode, ThePuzzleOfACodeIsTheOneWsgenPrintsForItsSeed) {
  const TestSupport::TempDir temp("lg-e2e-code");
  const fs::path dir = temp.Path();
  const auto printed = nlohmann::json::parse(
      WsGen({"--lang", "en", "--size", "10x11", "--seed", "424242", "--format", "json"}, dir));
  const std::string code = printed["code"];
  // The whole JSON document is compared, so the code must bring back each printed field, not just
  // the letters.
  EXPECT_EQ(nlohmann::json::parse(WsGen({"--code", code, "--format", "json"}, dir)), printed);

  const fs::path data = dir / "data";
  // One word found, so the game is saved; the code is typed in lower case.
  std::string lower = code;
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto run = TestSupport::RunProgram(LG_LETTERGROVE_BIN,
                                           {"--headless", "--data-dir", data.string(), "--puzzle",
                                            lower, "--autoplay=1", "--frames", "30"},
                                           (dir / "log1.txt").string());
  // Fatal, because the saved grid read below means nothing if this run failed.
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The log is searched for `code`, not for the lower-case text passed in, so the game has to
  // print the code in wsgen's own spelling.
  EXPECT_NE(run.log.find("Puzzle code: " + code), std::string::npos) << run.log;
  EXPECT_EQ(SavedRows(data), printed["letters"].get<std::vector<std::string>>());

  // The next launch restores the game with its code.
  const auto again = TestSupport::RunProgram(
      LG_LETTERGROVE_BIN, {"--headless", "--data-dir", data.string(), "--frames", "60"},
      (dir / "log2.txt").string());
  // This launch gets the same data directory but no --puzzle, so the code in its log can only come
  // from what the first run stored.
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_NE(again.log.find("Restoring the saved game"), std::string::npos) << again.log;
  EXPECT_NE(again.log.find("Puzzle code: " + code), std::string::npos) << again.log;
}

TEST(LettergrovePuzzleCode, AMalformedCodeStopsTheLaunchAndAnOversizeOneIsExplained) {
  const TestSupport::TempDir temp("lg-e2e-code");
  const fs::path dir = temp.Path();
  // No --data-dir is given here, as the launch is expected to end at the argument with exit status
  // 2.
  const auto bad = TestSupport::RunProgram(
      LG_LETTERGROVE_BIN, {"--headless", "--puzzle", "08B1-W000-0097"}, (dir / "bad.txt").string());
  EXPECT_EQ(bad.exitCode, 2) << bad.log;
  EXPECT_NE(bad.log.find("--puzzle: the puzzle code has a mistyped character"), std::string::npos)
      << bad.log;

  // This code comes from wsgen itself, so it is well formed and only the 60x60 size stands in the
  // way of playing it.
  const auto printed = nlohmann::json::parse(
      WsGen({"--lang", "en", "--size", "60x60", "--seed", "1", "--format", "json"}, dir));
  const auto large =
      TestSupport::RunProgram(LG_LETTERGROVE_BIN,
                              {"--headless", "--data-dir", (dir / "data").string(), "--puzzle",
                               printed["code"].get<std::string>(), "--frames", "240"},
                              (dir / "large.txt").string());
  // Unlike the mistyped code, an oversize one isn't an error: the program explains the window size
  // needed, shows another puzzle and ends with 0.
  ASSERT_EQ(large.exitCode, 0) << large.log;
  EXPECT_NE(large.log.find("This puzzle needs a window of at least "), std::string::npos)
      << large.log;
  EXPECT_NE(large.log.find("Puzzle shown:"), std::string::npos) << "a fresh puzzle instead";
}

}  // namespace
