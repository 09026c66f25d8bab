// End to end: `lettergrove --headless --data-dir DIR ...` runs, its log and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "apps/lettergrove-api/DevApiServer.h"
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

using TestSupport::RunResult;

// Runs the game with `args`, standard error to `logFile`.
RunResult Lettergrove(const std::vector<std::string>& args, const fs::path& logFile,
                      const std::vector<std::string>& extraEnvironment = {}) {
  // The program's path comes from the macro LG_LETTERGROVE_BIN, which the build must define.
  // Entries of extraEnvironment have the form NAME=value, as in LANG=de_DE.UTF-8.
  return TestSupport::RunProgram(LG_LETTERGROVE_BIN, args, logFile.string(), extraEnvironment);
}

// What DataManager reads from a data folder.
struct Stored {
  // Stays empty when DataManager has no list of times, so a check on the size also covers that
  // case.
  std::vector<float> bestTimes;
  int gridsSolved = 0;
  bool hasSavedGame = false;
};

// Opens a data folder in the test's own process, with a real DataManager in a throwaway scene.
// Call it between runs, not during one, as it reads what a finished run left on disk. It swaps the
// process-wide file system, so two reads must not overlap.
Stored ReadData(const fs::path& dir) {
  Engine::PosixFileSystem files(dir.string());
  Engine::SetFileSystem(&files);
  // The persistent path is static state. It is reset before the read so that a folder from an
  // earlier call is not used again, and after it so that this folder does not carry over.
  Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  Stored out;
  {
    // The inner block ends the scene before the file system is taken away, so the components are
    // destroyed while `files` is still installed.
    Engine::Scene scene;
    DataManager& data = scene.CreateGameObject("DataManager").AddComponent<DataManager>();
    // One frame of 0.016 s, about a sixtieth of a second, runs before anything is read from the
    // component.
    scene.Step(0.016f);
    if (data.bestTimes()) out.bestTimes = *data.bestTimes();
    out.gridsSolved = data.totalGridsSolved().Value();
    out.hasSavedGame = data.LoadSavedGame().has_value();
  }
  // `files` is a local object and the global pointer refers to it, so the pointer must be cleared
  // before the function returns.
  Engine::SetFileSystem(nullptr);
  Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  return out;
}

// "Puzzle shown: WxH in "lang", N words; the screen offers XxY".
struct Shown {
  // The width and height are in cells, and offeredX and offeredY are the largest grid the window
  // has room for, also in cells.
  int width = 0, height = 0, words = 0, offeredX = 0, offeredY = 0;
  std::string language;
};
// Gives one entry for each matching log line, in log order, so the size of the result counts the
// puzzles a run showed. Lines that do not match are skipped without an error: if the game's
// wording changes, the callers see an empty list.
std::vector<Shown> PuzzlesShown(const std::string& log) {
  std::vector<Shown> out;
  // In a raw string the backslash before each quote reaches the regex, where the pair matches a
  // plain quote. The language has to be lower-case letters.
  const std::regex re(
      R"(Puzzle shown: (\d+)x(\d+) in \"([a-z]+)\", (\d+) words; the screen offers (\d+)x(\d+))");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    // The language is the third group in the line but the last field of Shown, so group 3 goes at
    // the end. For example, `8x10 in "en", 12 words; the screen offers 9x14` gives 8, 10, 12, 9,
    // 14 and "en".
    out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[4]), std::stoi(m[5]),
                   std::stoi(m[6]), m[3]});
  }
  return out;
}

// Looks at the file's signature only and does not decode the picture.
bool IsPng(const fs::path& file) {
  if (!fs::is_regular_file(file)) return false;
  const std::string bytes = TestSupport::ReadFile(file.string());
  // A PNG starts with eight signature bytes, and the letters PNG are the second to the fourth of
  // them. The size is tested first because substr(1, 3) throws on an empty string.
  return bytes.size() >= 8 && bytes.substr(1, 3) == "PNG";
}

}  // namespace

TEST(Lettergrove, AFirstLaunchShowsAPuzzleThatFitsTheScreen) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const fs::path shot = dir / "first.png";
  // The data folder is new, so there is no saved game to restore, and without --size the window is
  // the default 480x800.
  const RunResult run = Lettergrove({"--headless", "--data-dir", (dir / "data").string(),
                                     "--frames", "150", "--screenshot", shot.string()},
                                    dir / "log.txt");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto shown = PuzzlesShown(run.log);
  // Exactly one puzzle is required before shown[0] is read; an empty list would make the index
  // invalid.
  ASSERT_EQ(shown.size(), 1u) << run.log;
  EXPECT_LE(shown[0].width, shown[0].offeredX);
  EXPECT_LE(shown[0].height, shown[0].offeredY);
  EXPECT_GE(shown[0].words, 1);
  EXPECT_TRUE(IsPng(shot));
  // A run can exit with 0 and still have logged a problem, so the log is searched as well as the
  // exit code.
  EXPECT_EQ(run.log.find("[Error]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[Exception]"), std::string::npos) << run.log;
}

TEST(Lettergrove, AutoplaySolvesThePuzzleAndTheEndScreenRecordsTheTime) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const fs::path data = dir / "data";
  const fs::path shot = dir / "end.png";
  // Without a number, --autoplay finds every word, which is what brings up the end screen.
  const RunResult run = Lettergrove({"--headless", "--data-dir", data.string(), "--autoplay",
                                     "--frames", "90", "--screenshot", shot.string()},
                                    dir / "log.txt");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto shown = PuzzlesShown(run.log);
  ASSERT_EQ(shown.size(), 1u);
  // The count is taken from the run's own "Puzzle shown" line, so the test holds for whatever
  // puzzle was built.
  EXPECT_NE(run.log.find("Autoplay found " + std::to_string(shown[0].words) + " words"),
            std::string::npos)
      << run.log;
  EXPECT_NE(run.log.find("End screen for a solve in"), std::string::npos);
  EXPECT_TRUE(IsPng(shot));
  // Reads the folder after the game has exited. A solve must leave one time and one solved grid,
  // and no saved game, or the next launch would bring back a finished puzzle.
  const Stored stored = ReadData(data);
  EXPECT_EQ(stored.bestTimes.size(), 1u);
  EXPECT_EQ(stored.gridsSolved, 1);
  EXPECT_FALSE(stored.hasSavedGame);
}

// Against the development server's example data, dialogs open over the grid (the log-file
// alert, the consent form, the in-app message); autoplay answers each with its first button.
TEST(Lettergrove, AutoplayAnswersTheDialogsOverTheGrid) {
  DevApi::ServerOptions options;
  // Port 0 lets the system pick a free port, so the test cannot collide with another server. The
  // real number is known only after Start, which is why the URL is put together below it.
  options.port = 0;
  options.dataDir = LG_API_EXAMPLE_DATA;
  options.logLine = [](const std::string&) {};
  // The server is a local of the test and outlives the loop, so both runs talk to the same one.
  DevApi::Server server(options);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  const std::string api = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/";
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> dialogs;  // the start of each dialog's title or message
  } cases[] = {
      {"log-file",
       {"--log-file"},
       {"WARNING: All logs are saved to " + (dir / "log-file" / "log.txt").string(),
        "Hello from the development server"}},
      {"consent-form",
       {"--cmp", "google", "--consent-status", "required"},
       {"Your privacy", "Hello from the development server"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own data folder, named after the case, so the second run starts without
    // the first one's data. The log-file case also expects its log.txt inside that folder, so its
    // name and the path in its dialog text must stay equal. No --frames is passed: the run has to
    // end by itself.
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / c.name).string(),
                                     "--api-url",  api,          "--autoplay"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = Lettergrove(args, dir / (std::string(c.name) + ".txt"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("Autoplay found"), std::string::npos) << run.log;
    // The searched text has an opening quote but no closing one, so an entry matches any dialog
    // whose text begins with it.
    for (const std::string& dialog : c.dialogs)
      EXPECT_NE(run.log.find("Autoplay: answering the dialog \"" + dialog), std::string::npos)
          << dialog << "\n"
          << run.log;
    // The dialogs must not keep autoplay from finishing: the grid beneath them still counts as
    // solved.
    EXPECT_EQ(ReadData(dir / c.name).gridsSolved, 1);
    // The message's first button is a web link: an unattended run logs it and opens nothing.
    EXPECT_NE(run.log.find("Autoplay: the link https://"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("xdg-open"), std::string::npos) << run.log;
  }
}

// The demonstration scene and the component gallery render through the headless backend to a
// PNG in the test's own folder.
TEST(Lettergrove, TheDemoAndTheGalleryRenderToAPicture) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"demo", {"--demo", "--frames", "3", "--size", "240x400"}},
      {"gallery", {"--gallery", "--frames", "200"}},
  };
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture and the log lie beside the case's data folder and carry its name, so the two
    // cases do not overwrite each other.
    const fs::path picture = dir / (std::string(c.name) + ".png");
    std::vector<std::string> args = {"--headless", "--screenshot", picture.string(), "--data-dir",
                                     (dir / c.name).string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = Lettergrove(args, dir / (std::string(c.name) + ".log"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(fs::exists(picture));
    // A lower bound on the size rules out an empty or cut-off file without tying the test to exact
    // pixels.
    EXPECT_GT(fs::file_size(picture), 1000u);
  }
}

TEST(Lettergrove, OneWordThenQuitIsRestoredAtTheNextLaunch) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const fs::path data = dir / "data";
  // --autoplay=1 finds a single word and leaves the puzzle unfinished, so there is a game to keep
  // when the run ends.
  const RunResult first =
      Lettergrove({"--headless", "--data-dir", data.string(), "--autoplay=1", "--frames", "30"},
                  dir / "log1.txt");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  // Checked between the two runs, so that a failure to save is told apart from a failure to
  // restore.
  ASSERT_TRUE(ReadData(data).hasSavedGame);
  // The second run has no autoplay, so the one found word it reports can only come from the saved
  // game.
  const RunResult second =
      Lettergrove({"--headless", "--data-dir", data.string(), "--frames", "30"}, dir / "log2.txt");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const auto before = PuzzlesShown(first.log);
  const auto after = PuzzlesShown(second.log);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].width, before[0].width);
  EXPECT_EQ(after[0].height, before[0].height);
  // The match holds iterators into second.log, so that string has to stay alive and unchanged
  // while m is used. A temporary string would not do.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      second.log, m,
      std::regex(R"(Restoring the saved game: \d+x\d+, 1 of (\d+) words found, ([0-9.]+) s)")))
      << second.log;
  // Group 1 is the total number of words and group 2 the seconds on the clock. The total must
  // equal the count the first run logged.
  EXPECT_EQ(std::stoi(m[1]), before[0].words);
  // The time of the moment the word was found: under a second after the puzzle appeared.
  EXPECT_LT(std::stod(m[2]), 1.0);
}

TEST(Lettergrove, AGameStartedInALargeWindowComesBackInTheDefaultOneWithTheClockAtQuit) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const fs::path data = dir / "data";
  // One word, then 120 frames (2 s) more before the quit.
  const RunResult large = Lettergrove({"--headless", "--data-dir", data.string(), "--size",
                                       "1000x900", "--autoplay=1", "--frames", "120"},
                                      dir / "log1.txt");
  ASSERT_EQ(large.exitCode, 0) << large.log;
  const RunResult small =
      Lettergrove({"--headless", "--data-dir", data.string(), "--frames", "30"}, dir / "log2.txt");
  ASSERT_EQ(small.exitCode, 0) << small.log;
  // A puzzle built for 1000x900 still has to be accepted in the default 480x800 window. This line
  // in the log would mean that it was turned down.
  EXPECT_EQ(small.log.find("Do not restore saved game"), std::string::npos) << small.log;
  const auto before = PuzzlesShown(large.log);
  const auto after = PuzzlesShown(small.log);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].width, before[0].width);
  EXPECT_EQ(after[0].height, before[0].height);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      small.log, m,
      std::regex(R"(Restoring the saved game: \d+x\d+, 1 of \d+ words found, ([0-9.]+) s)")))
      << small.log;
  // The clock at the quit, two seconds after the word: not the time of the word.
  EXPECT_GE(std::stod(m[1]), 2.0);
  // The upper bound leaves two seconds of slack over the 2 s of frames for the time before the
  // word was found.
  EXPECT_LT(std::stod(m[1]), 4.0);
}

TEST(Lettergrove, AWindowWithoutRoomKeepsTheSavedGameForTheNextLaunch) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const fs::path data = dir / "data";
  const RunResult first =
      Lettergrove({"--headless", "--data-dir", data.string(), "--autoplay=1", "--frames", "10"},
                  dir / "log1.txt");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  // The window is as wide as the default one but only 80 pixels high, a tenth of the default
  // height.
  const RunResult tiny = Lettergrove(
      {"--headless", "--data-dir", data.string(), "--size", "480x80", "--frames", "120"},
      dir / "log2.txt");
  ASSERT_EQ(tiny.exitCode, 0) << tiny.log;
  EXPECT_NE(tiny.log.find("The window has no room for a puzzle"), std::string::npos) << tiny.log;
  // No puzzle at all may appear: neither the saved one nor a new one that would take its place in
  // the data folder.
  EXPECT_TRUE(PuzzlesShown(tiny.log).empty()) << tiny.log;
  EXPECT_EQ(tiny.log.find("-460800000"), std::string::npos) << tiny.log;
  ASSERT_TRUE(ReadData(data).hasSavedGame);
  // A third run at the default size shows that the kept game can still be loaded, beyond the fact
  // that it exists.
  const RunResult again =
      Lettergrove({"--headless", "--data-dir", data.string(), "--frames", "30"}, dir / "log3.txt");
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_NE(again.log.find("Restoring the saved game"), std::string::npos) << again.log;
}

TEST(Lettergrove, TheDeviceLanguagePicksThePuzzleLexicon) {
  struct Case {
    const char* locale;
    const char* lexicon;
  };
  // German and Polish have a lexicon of their own here, while Finnish falls back to English.
  for (const Case& c :
       {Case{"de_DE.UTF-8", "de"}, Case{"pl_PL.UTF-8", "pl"}, Case{"fi_FI.UTF-8", "en"}}) {
    // A new folder for each locale matters: a game saved under the first language would otherwise
    // be restored under the next.
    const TestSupport::TempDir temp("lg-e2e");
    const fs::path dir = temp.Path();
    const RunResult run =
        Lettergrove({"--headless", "--data-dir", (dir / "data").string(), "--frames", "90"},
                    dir / "log.txt", {std::string("LANG=") + c.locale});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto shown = PuzzlesShown(run.log);
    ASSERT_EQ(shown.size(), 1u) << run.log;
    EXPECT_EQ(shown[0].language, c.lexicon) << c.locale;
  }
}

// A refused command line exits with 2 before anything runs: one line naming the refusal, then the
// usage, on standard error.
TEST(Lettergrove, RefusesMalformedOptionsWithOneLineSayingWhy) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The texts are compared whole, so a changed word in a message has to be changed here too. Some
  // cases are refused for a combination, not for a single bad value, such as --autoplay without
  // --headless.
  const Case cases[] = {
      {{"--headless", "--frames", "0"}, R"(--frames needs a whole number of at least 1, not "0")"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--autoplay=0"},
       R"(--autoplay=N needs a whole number of at least 1, not "0")"},
      {{"--headless", "--autoplay=x"},
       R"(--autoplay=N needs a whole number of at least 1, not "x")"},
      {{"--autoplay"}, "--autoplay needs --headless"},
      {{"--headless", "--puzzle", "0891-4000-001R", "--words", "words.txt"},
       "--puzzle and --words cannot be combined"},
      {{"--nonsense"}, "unknown argument --nonsense"},
      {{"--headless", "--api-url", "http://example.com/api/"},
       "--api-url needs an https URL, or http to a loopback address: plain http is allowed only "
       "to a loopback host"},
      {{"--headless", "--cmp", "other"}, R"(--cmp needs one of none or google, not "other")"},
      {{"--headless", "--size", "0x5"},
       R"(--size needs WIDTHxHEIGHT in pixels (1 to 16384), not "0x5")"},
  };
  int run = 0;
  for (const Case& c : cases) {
    // The last argument tells the cases apart in a failure message, so no case may have an empty
    // list.
    SCOPED_TRACE(c.args.back());
    // --data-dir goes in front so that the case's own arguments stay last. The trailing --frames
    // of the second case then really has nothing after it to take as its value.
    std::vector<std::string> args{"--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult result = Lettergrove(args, dir / ("refused" + std::to_string(++run) + ".txt"));
    EXPECT_EQ(result.exitCode, 2) << result.log;
    // The first line without its newline. If the log had no newline, find would give npos and the
    // whole log would be compared.
    const std::string first = result.log.substr(0, result.log.find('\n'));
    EXPECT_EQ(first, "lettergrove: " + c.line);
    // The search starts at the newline, whose index is first.size(), and the usage must begin
    // right after it. With a first line of 30 characters the newline is at 30 and the usage at 31.
    EXPECT_EQ(result.log.find("Usage: lettergrove", first.size()), first.size() + 1) << result.log;
    // The cases share this folder name, so a single run that got as far as creating it would fail
    // the later cases too.
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing ran, no data folder was made";
  }
}

TEST(Lettergrove, TheServiceOptionsAreTakenByAHeadlessRun) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const RunResult run =
      Lettergrove({"--headless", "--data-dir", (dir / "data").string(), "--frames", "5", "--no-ads",
                   "--api-url", "http://127.0.0.1:9/api/", "--remote-config", "none", "--cmp",
                   "none", "--consent-status", "obtained", "--no-log-file"},
                  dir / "log.txt");
  // The test starts no server for the given loopback address, and the run must still end with 0
  // and log no error.
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[Error]"), std::string::npos) << run.log;
}

namespace {

// "...; grid at X,Y size WxH px, cells of C px" of the "Puzzle shown" line.
struct GridRect {
  // In window pixels, with x and y at the top left corner and y growing downwards. The cell is a
  // float because its size may have a fraction.
  float x = 0, y = 0, width = 0, height = 0, cell = 0;
};
// Reads the same log lines as PuzzlesShown, so for one log both lists should have the same length
// and order.
std::vector<GridRect> GridRects(const std::string& log) {
  std::vector<GridRect> out;
  // The dot does not match a line break, so a match cannot start in one "Puzzle shown" line and
  // end in another. The position may be negative, the size may not.
  const std::regex re(
      R"(Puzzle shown: .*; grid at (-?\d+),(-?\d+) size (\d+)x(\d+) px, cells of ([\d.]+) px)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    out.push_back(
        {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), std::stof(m[5])});
  }
  return out;
}

}  // namespace

// A player's bug report in two runs: the first shows a puzzle, logs where its grid is and keeps
// it on quitting; the second restores it and plays every word through --input, once by clicks on
// its first and last letters aimed by the logged grid, once by the keyboard cursor alone.
TEST(Lettergrove, AnInputScriptOfClicksOrOfKeysSolvesTheRestoredPuzzle) {
  // Each way of playing gets its own folder and its own first run, since solving the puzzle uses
  // up the saved game.
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "keys" : "clicks");
    const TestSupport::TempDir temp("lg-e2e");
    const fs::path dir = temp.Path();
    const fs::path data = dir / "data";
    const RunResult first = Lettergrove(
        {"--headless", "--data-dir", data.string(), "--frames", "150"}, dir / "log1.txt");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const auto shown = PuzzlesShown(first.log);
    const auto rects = GridRects(first.log);
    ASSERT_EQ(shown.size(), 1u) << first.log;
    ASSERT_EQ(rects.size(), 1u) << first.log;
    const GridRect r = rects[0];
    // The log gives the size in whole pixels while the cell may have a fraction, hence the
    // tolerance. Nine cells of 50.67 px make 456.03, which matches a logged 456.
    EXPECT_NEAR(r.width, r.cell * static_cast<float>(shown[0].width), 1.5f);
    EXPECT_NEAR(r.height, r.cell * static_cast<float>(shown[0].height), 1.5f);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    // The default window is 480x800; the half pixel allows for rounding.
    EXPECT_LE(r.x + r.width, 480.5f);
    EXPECT_LE(r.y + r.height, 800.5f);

    // The words of the kept game, read as the game reads them.
    std::vector<std::pair<Tamsel::WordSearch::WSCell, Tamsel::WordSearch::WSCell>> ends;
    {
      // Follows the same steps as ReadData, with the same order of setting and clearing the file
      // system, but needs the words themselves.
      Engine::PosixFileSystem files(data.string());
      Engine::SetFileSystem(&files);
      Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
      {
        Engine::Scene scene;
        DataManager& dm = scene.CreateGameObject("DataManager").AddComponent<DataManager>();
        scene.Step(0.016f);
        auto saved = dm.LoadSavedGame();
        // The cells are copied by value into `ends`, so they outlive the saved puzzle and the
        // scene. Without a saved game the list stays empty, which the comparison with the logged
        // word count catches.
        if (saved)
          for (const auto& word : saved->puzzle->Words())
            ends.emplace_back(*word->FirstCell(), *word->LastCell());
      }
      Engine::SetFileSystem(nullptr);
      Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    }
    ASSERT_EQ(ends.size(), static_cast<std::size_t>(shown[0].words));

    std::string script = "# the first and the last letter of each word\n";
    // The first action waits until frame 150, the length of the first run, so that the restored
    // puzzle is on the screen by then.
    int frame = 150;
    // Writes an action at the current frame and then moves on by `gap`, so frames in the script
    // only rise. Two clicks with a gap of 4 land on frames 150 and 154, and the next action on
    // 158.
    const auto line = [&](const std::string& action, int gap) {
      script += "at " + std::to_string(frame) + " " + action + "\n";
      frame += gap;
    };
    if (!keys) {
      // Rows count up the screen: row 0 is the bottom one.
      const auto at = [&](const Tamsel::WordSearch::WSCell& c) {
        // Aims at the middle of a cell. With the grid at 12,100, a height of 480 and cells of 48,
        // column 2 gives x = 12 + 2.5 * 48 = 132, and row 0 gives y = 100 + 480 - 24 = 556.
        return std::to_string(r.x + (static_cast<float>(c.X) + 0.5f) * r.cell) + " " +
               std::to_string(r.y + r.height - (static_cast<float>(c.Y) + 0.5f) * r.cell);
      };
      for (const auto& [a, b] : ends) {
        line("click " + at(a), 4);
        line("click " + at(b), 4);
      }
    } else {
      // The first arrow shows the cursor on the top-left cell; the jumps there keep it in place.
      int x = 0, y = shown[0].height - 1;
      line("key Down", 2);
      line("key Home", 2);
      line("key Page_Up", 2);
      // x and y follow the game's cursor without any feedback from it, so each arrow written must
      // change them by one cell. From (0, 9) to (3, 7) it writes three Right, two Down and a
      // Return. On the target already, it writes only the Return.
      const auto moveTo = [&](const Tamsel::WordSearch::WSCell& c) {
        for (; x < c.X; ++x) line("key Right", 2);
        for (; x > c.X; --x) line("key Left", 2);
        for (; y < c.Y; ++y) line("key Up", 2);
        for (; y > c.Y; --y) line("key Down", 2);
        line("key Return", 2);
      };
      // The cursor is not sent home between words: each move starts from the last letter of the
      // word before.
      for (const auto& [a, b] : ends) {
        moveTo(a);
        moveTo(b);
      }
      // The end screen slides in; the focus ring stops at the settings button, then New Game.
      frame += 240;
      line("key Tab", 4);
      line("key Tab", 4);
      line("key Return", 2);
    }
    // `frame` now stands past the last action, and the run's length is counted from there: 90 more
    // frames after clicks, 900 after keys.
    const fs::path scriptFile = dir / "play.txt";
    TestSupport::WriteFile(scriptFile.string(), script);
    // Room after the last key for an advertisement and the next puzzle's build.
    const RunResult second =
        Lettergrove({"--headless", "--data-dir", data.string(), "--input", scriptFile.string(),
                     "--frames", std::to_string(frame + (keys ? 900 : 90))},
                    dir / "log2.txt");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_NE(second.log.find("End screen for a solve in"), std::string::npos) << second.log;
    const Stored stored = ReadData(data);
    EXPECT_EQ(stored.gridsSolved, 1);
    // Keys alone go on from the end screen to the next puzzle, which is saved as it shows.
    EXPECT_EQ(PuzzlesShown(second.log).size(), keys ? 2u : 1u) << second.log;
    // After clicks the run stops at the end screen, and the solved game is gone from the folder.
    // After keys the saved game is the second puzzle.
    EXPECT_EQ(stored.hasSavedGame, keys);
  }
}

TEST(Lettergrove, ABadInputScriptStopsTheRunWithTheLineAtFault) {
  const TestSupport::TempDir temp("lg-e2e");
  const fs::path dir = temp.Path();
  const fs::path scriptFile = dir / "bad.txt";
  TestSupport::WriteFile(scriptFile.string(), "at 1 click 10 10\nat two click 1 1\n");
  const struct {
    fs::path file;
    const char* error;
  } cases[] = {{scriptFile, "line 2: the frame must be a whole number"},
               {dir / "missing.txt", "cannot read"}};
  // A script that cannot be parsed and one that does not exist both end with 2, the same code as a
  // refused command line.
  for (const auto& c : cases) {
    const RunResult run = Lettergrove(
        {"--headless", "--data-dir", (dir / "data").string(), "--input", c.file.string()},
        dir / "log.txt");
    EXPECT_EQ(run.exitCode, 2) << run.log;
    EXPECT_NE(run.log.find(c.error), std::string::npos) << run.log;
  }
}
