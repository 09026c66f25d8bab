// Tests of the game's data holder: "prefs" entries, best times and the game in progress.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "persistence/game_data/DataManager.h"
#include "persistence/storage/STW.h"
#include "platform/engine/Scene.h"
#include "puzzle/ByteReader.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"

namespace {

using PrefsTest::Bytes;
using PrefsTest::Concat;
using PrefsTest::Hex;
using Tamsel::Stowen::STW;
using Tamsel::Stowen::STWPrefs;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSColor;
using Tamsel::WordSearch::WSPuzzle;
using TestSupport::LogCapture;
using Times = std::vector<float>;

// Counts the logged exceptions that contain the fragment. Callers that give none use it as the
// total, to show that nothing else was reported.
int Reports(const LogCapture& log, const std::string& fragment = {}) {
  return log.Count(Engine::LogType::Exception, fragment);
}

// A data folder and a scene hosting the DataManager; `Start` wakes it, as the first frame does.
class DataManagerTest : public PrefsTest::DataFolderTest {
 protected:
  // The set-up function runs after the component is created but before the first step, so it can
  // replace fonts or the language source before the manager wakes. The language is fixed to
  // English first, which keeps results independent of the machine's locale. The step has zero
  // length, so no time passes.
  DataManager& Start(std::function<void(DataManager&)> setUp = {}) {
    _scene = std::make_unique<Engine::Scene>();
    DataManager& dm = _scene->CreateGameObject("DataManager").AddComponent<DataManager>();
    dm.systemLanguage = [] { return Engine::SystemLanguage::English; };
    if (setUp) setUp(dm);
    _scene->Step(0.0f);
    return dm;
  }
  // A new run of the application over the same data folder.
  DataManager& Restart(std::function<void(DataManager&)> setUp = {}) {
    // The old scene goes first, so the two managers never exist side by side. References obtained
    // from an earlier start are dead after this line.
    _scene.reset();
    return Start(std::move(setUp));
  }
  // The scene and its manager are destroyed while the base fixture is still set up, and the base
  // is torn down after them.
  void TearDown() override {
    _scene.reset();
    PrefsTest::DataFolderTest::TearDown();
  }

  // Goes to the file directly, past the list the manager holds in memory, so that a test can check
  // the two separately.
  static Times StoredTimes() { return STW::Load<Times>(DataManager::FileBestTimes); }
  void StoreTimes(const Times& times) { STW::Save(times, DataManager::FileBestTimes); }

  std::unique_ptr<Engine::Scene> _scene;
};

// ---- the component and "prefs" ----------------------------------------------------------------

TEST_F(DataManagerTest, RegistersAsTheSingleInstanceWhenCreated) {
  DataManager& dm = Start();
  EXPECT_EQ(DataManager::Instance(), &dm);
  LogCapture log;
  // Creating the component is enough to register it; no step is needed. A second one is reported
  // as an error but still takes over as the instance.
  DataManager& second = _scene->CreateGameObject("Second").AddComponent<DataManager>();
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Singleton (DataManager) is not unique"), 1);
  EXPECT_EQ(DataManager::Instance(), &second);
}

TEST_F(DataManagerTest, SettingsTakeTheirDefaultsWithoutAStoreFile) {
  DataManager& dm = Start();
  EXPECT_EQ(dm.themeIndex().Value(), 0);
  EXPECT_EQ(dm.fontIndex().Value(), 0);
  EXPECT_EQ(dm.totalGridsSolved().Value(), 0);
  EXPECT_EQ(dm.lastClickedNotificationData().Value(), "");
  EXPECT_TRUE(dm.canRateApp());
  EXPECT_EQ(dm.sessionGridsSolved, 0);
  EXPECT_FALSE(OnDisk(DataManager::FilePrefs)) << "reading writes nothing";
}

// Each SetValue writes the file by itself, so two changes give two writes. There is no separate
// save step that a crash could skip.
TEST_F(DataManagerTest, EntriesAreWrittenAtOnceAndReadInTheNextRun) {
  DataManager& dm = Start();
  dm.totalGridsSolved().SetValue(dm.totalGridsSolved().Value() + 1);
  dm.themeIndex().SetValue(3);
  EXPECT_EQ(fs->WritesOf(DataManager::FilePrefs), 2);
  dm.Prefs().Set<bool>(DataManager::KeyCanRateApp, false);

  // From here on the first manager is gone; the values can only come from the file.
  DataManager& next = Restart();
  EXPECT_EQ(next.totalGridsSolved().Value(), 1);
  EXPECT_EQ(next.themeIndex().Value(), 3);
  EXPECT_FALSE(next.canRateApp());
}

// Damaged preferences must not stop the game: the getter answers with its default, there is one
// report, and the file is left in place.
TEST_F(DataManagerTest, UnreadablePrefsGiveDefaultsAndAreReported) {
  PutFile(DataManager::FilePrefs, Hex("EA 20 03 88 03 00 01 00 00 00 01 61 65 01 02 03 04"));
  LogCapture log;
  DataManager& dm = Start();
  EXPECT_EQ(dm.fontIndex().Value(), 0);
  EXPECT_EQ(Reports(log, "Invalid hash"), 1);
  EXPECT_TRUE(OnDisk(DataManager::FilePrefs));
}

// A stored index and the position of the font it must select in a list of three. PrintTo gives
// failed cases a readable name in the test output.
struct FontCase {
  std::int32_t storedIndex;
  std::size_t expectedFont;
  friend void PrintTo(const FontCase& c, std::ostream* os) { *os << "index " << c.storedIndex; }
};

// Combines the data folder fixture with a parameter, so every case runs with its own folder and
// manager.
class CurrentFontTest : public DataManagerTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(CurrentFontTest, IsTheIndexModuloTheFontCount) {
  DataManager& dm = Start([](DataManager& d) {
    d.fonts = {"Sans Bold", "Serif Bold", "Mono Bold"};
  });
  dm.fontIndex().SetValue(GetParam().storedIndex);
  EXPECT_EQ(dm.currentFont(), dm.fonts[GetParam().expectedFont]);
}

// The result has to be a true modulo, because the C++ remainder keeps the sign of the dividend. -7
// % 3 is -1, and adding 3 gives font 2. The smallest 32-bit integer leaves -2, which gives font 1;
// it is included because negating it would overflow.
INSTANTIATE_TEST_SUITE_P(Indexes, CurrentFontTest,
                         ::testing::Values(FontCase{0, 0}, FontCase{2, 2}, FontCase{7, 1},
                                           FontCase{-1, 2}, FontCase{-7, 2},
                                           FontCase{std::numeric_limits<std::int32_t>::min(), 1}));

// The stored number is not wrapped, the lookup is. After eight steps the file holds 8, and 8 % 3 =
// 2 selects the third font.
TEST_F(DataManagerTest, FontIndexKeepsGrowingWithEveryNextFont) {
  DataManager& dm = Start([](DataManager& d) {
    d.fonts = {"Sans Bold", "Serif Bold", "Mono Bold"};
  });
  for (int i = 0; i < 8; ++i) dm.fontIndex().SetValue(dm.fontIndex().Value() + 1);
  EXPECT_EQ(dm.fontIndex().Value(), 8);
  EXPECT_EQ(dm.currentFont(), "Mono Bold");
}

// With an empty list the modulo would divide by zero, so the lookup must throw before it gets that
// far.
TEST_F(DataManagerTest, NoFontIsAnErrorNotAnOutOfRangeRead) {
  DataManager& dm = Start([](DataManager& d) { d.fonts.clear(); });
  EXPECT_THROW(dm.currentFont(), std::logic_error);
}

// As long as nothing is chosen, the system language is asked for and not stored, so a player who
// changes the system's language is followed.
TEST_F(DataManagerTest, LanguageDefaultsToTheSystemLanguageUntilSet) {
  DataManager& dm = Start(
      [](DataManager& d) { d.systemLanguage = [] { return Engine::SystemLanguage::French; }; });
  EXPECT_EQ(dm.language(), 14);
  EXPECT_FALSE(OnDisk(DataManager::FilePrefs));

  int raised = 0;
  // The listener reads the language back through the instance, as a view would when it redraws its
  // texts. It would get the old language if the event were raised before the value was stored.
  dm.LanguageChanged().AddListener([&] {
    ++raised;
    EXPECT_EQ(DataManager::Instance()->language(), 15) << "stored before the event";
  });
  // The second call sets the same value on purpose: listeners are called again, so they must cope
  // with an event that brings no change.
  dm.SetLanguage(15);
  dm.SetLanguage(15);
  EXPECT_EQ(raised, 2) << "raised also when the language did not change";
  EXPECT_EQ(dm.language(), 15);
  // The restarted manager has English as its system language, so 15 can only be the stored value.
  EXPECT_EQ(Restart().language(), 15) << "the stored language wins over the system's";
}

TEST_F(DataManagerTest, LanguageDefaultComesFromTheLocale) {
  const char* saved = std::getenv("LC_ALL");
  // The value is copied because the pointer from getenv may become invalid once setenv changes the
  // variable.
  const std::string previous = saved ? saved : "";
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // Takes away the fixed English of the fixture, so that the manager falls back to its own source,
  // the locale.
  DataManager& dm = Start([](DataManager& d) { d.systemLanguage = nullptr; });
  // Both managers are asked while LC_ALL is still changed. The results are kept and checked after
  // the environment has been put back.
  const std::int32_t language = dm.language();
  DataManager fresh;  // the default source, without a scene
  const std::int32_t freshLanguage = fresh.language();
  // A variable that was not set before is removed again. Setting it to an empty value would leave
  // a different environment for the tests that follow.
  if (saved)
    ::setenv("LC_ALL", previous.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
  EXPECT_EQ(language, 15);
  EXPECT_EQ(freshLanguage, 15);
}

// ---- best times -------------------------------------------------------------------------------

TEST_F(DataManagerTest, BestTimesFileHasTheDocumentedBytes) {
  // The file is given and compared as literal bytes, not through the storage class. A format
  // change made alike in reading and writing would pass a round trip but fails here.
  PutFile(DataManager::FileBestTimes, Hex("EA 20 03 88 03 00 02 00 00 00 00 00 76 42 00 00 B4 42"));
  DataManager& dm = Start();
  ASSERT_TRUE(dm.bestTimes());
  EXPECT_EQ(*dm.bestTimes(), (Times{61.5f, 90.0f}));
  // 120 is slower than both stored times, so it goes to the end, and three entries are few enough
  // for nothing to be dropped.
  dm.AddToBestTimes(120);
  EXPECT_EQ(FileBytes(DataManager::FileBestTimes),
            Hex("EA 20 03 88 03 00 03 00 00 00 00 00 76 42 00 00 B4 42 00 00 F0 42"));
}

// One addition to a stored list and the list that must result from it.
struct TrimCase {
  const char* name;
  std::optional<Times> stored;  // none: no file
  float added;
  Times expected;
  friend void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }
};

class BestTimesTrimTest : public DataManagerTest, public ::testing::WithParamInterface<TrimCase> {};

// An addition sorts the list and then drops at most one time, the largest. Five times plus 25 make
// six, so 50 goes. Eight times plus 4.5 make nine, so 8 goes and eight remain: a longer list is
// not cut down to five.
TEST_P(BestTimesTrimTest, KeepsAscendingAndDropsOneLargestTimePerCall) {
  const TrimCase& c = GetParam();
  if (c.stored) StoreTimes(*c.stored);
  DataManager& dm = Start();
  // A missing file counts as an empty list, not as a failed load, so there must be a list here in
  // the case without a file too.
  ASSERT_TRUE(dm.bestTimes());
  dm.AddToBestTimes(c.added);
  EXPECT_EQ(*dm.bestTimes(), c.expected);
  // Memory and file are compared separately, since the addition has to update both.
  EXPECT_EQ(StoredTimes(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BestTimesTrimTest,
    ::testing::Values(
        TrimCase{"FirstTime", std::nullopt, 33, {33}},
        TrimCase{"InsertedInOrder", Times{10, 20, 30, 40, 50}, 25, {10, 20, 25, 30, 40}},
        TrimCase{"SlowerThanAllIsDropped", Times{10, 20, 30, 40, 50}, 60, {10, 20, 30, 40, 50}},
        TrimCase{"UnsortedFileIsSorted", Times{30, 10}, 20, {10, 20, 30}},
        TrimCase{"EightFromAnEarlierReleaseStayEight",
                 Times{1, 2, 3, 4, 5, 6, 7, 8},
                 4.5f,
                 {1, 2, 3, 4, 4.5f, 5, 6, 7}}),
    [](const auto& test) { return std::string(test.param.name); });

// The list in memory stays until the application ends; the next run finds no file and starts with
// an empty one.
TEST_F(DataManagerTest, ClearBestTimesDeletesTheFileButNotTheList) {
  StoreTimes({5, 6});
  DataManager& dm = Start();
  dm.ClearBestTimes();
  EXPECT_FALSE(OnDisk(DataManager::FileBestTimes));
  EXPECT_EQ(*dm.bestTimes(), (Times{5, 6}));
  EXPECT_TRUE(Restart().bestTimes()->empty());
}

// File contents that the manager must not accept as a list of times.
struct BadTimesCase {
  const char* name;
  Bytes file;
  friend void PrintTo(const BadTimesCase& c, std::ostream* os) { *os << c.name; }
};

class BadBestTimesTest : public DataManagerTest,
                         public ::testing::WithParamInterface<BadTimesCase> {};

// Damaged contents are worth nothing to the player, so the next time may overwrite them. The list
// is absent after loading, not empty, and becomes a fresh list with the addition. The last check
// shows that this addition is not refused.
TEST_P(BadBestTimesTest, IsReportedIgnoredAndReplacedByTheNextAddition) {
  PutFile(DataManager::FileBestTimes, GetParam().file);
  LogCapture log;
  DataManager& dm = Start();
  EXPECT_FALSE(dm.bestTimes());
  EXPECT_EQ(Reports(log), 1);
  dm.AddToBestTimes(12);
  EXPECT_EQ(*dm.bestTimes(), (Times{12}));
  EXPECT_EQ(StoredTimes(), (Times{12}));
  EXPECT_EQ(Reports(log, "Can't load best times"), 0);
}

// Values that are not finite are refused along with unreadable files. A NaN compares false with
// every number, so it has no place in a sorted list.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBestTimesTest,
    ::testing::Values(BadTimesCase{"AString", Hex("EA 20 03 88 03 00 03 61 62 63")},
                      BadTimesCase{"NotANumber", Hex("EA 20 03 88 03 00 01 00 00 00 00 00 C0 7F")},
                      BadTimesCase{"Infinite", Hex("EA 20 03 88 03 00 01 00 00 00 00 00 80 7F")},
                      BadTimesCase{"BadLegacyHeader", Hex("68 65 6C 6C 6F")}),
    [](const auto& test) { return std::string(test.param.name); });

// A newer release's file is not damage: it is kept as it is and nothing is recorded over it.
TEST_F(DataManagerTest, BestTimesOfANewerFormatVersionAreKeptUntouched) {
  const Bytes newer = Hex("EA 20 03 88 04 00 01 00 00 00 00 00 28 42");
  PutFile(DataManager::FileBestTimes, newer);
  LogCapture log;
  DataManager& dm = Start();
  // Seen through the getter this looks like damage: there is no list. The difference shows in the
  // addition below, which is refused with a report and leaves the bytes alone.
  EXPECT_FALSE(dm.bestTimes());
  EXPECT_EQ(Reports(log, "Version not supported"), 1);
  dm.AddToBestTimes(12);
  EXPECT_EQ(Reports(log, "Can't load best times"), 1);
  EXPECT_FALSE(dm.bestTimes());
  EXPECT_EQ(FileBytes(DataManager::FileBestTimes), newer);
  // The end of a puzzle goes on and still counts the solve.
  dm.RecordSolve(12);
  EXPECT_EQ(FileBytes(DataManager::FileBestTimes), newer);
  EXPECT_EQ(dm.totalGridsSolved().Value(), 1);
}

// Keys the game reads as numbers but stored as text: one report, then the default, for good.
struct MistypedKeyCase {
  const char* key;
  // The getter for the key, so that one loop can go through settings with different accessors.
  std::function<std::int32_t(DataManager&)> read;
  std::int32_t expected;
};

// The wrong type is found when the key is read. The default then replaces the stored text, which
// is why neither a second read nor the next run reports it again.
TEST_F(DataManagerTest, PreferenceKeysOfAnotherTypeAreResetWithOneReport) {
  const MistypedKeyCase cases[] = {
      {DataManager::KeyLanguage, [](DataManager& dm) { return dm.language(); },
       static_cast<std::int32_t>(Engine::SystemLanguage::English)},
      {DataManager::KeyFontIndex, [](DataManager& dm) { return dm.fontIndex().Value(); }, 0},
      {DataManager::KeyThemeIndex, [](DataManager& dm) { return dm.themeIndex().Value(); }, 0},
      {DataManager::KeyGridsSolved, [](DataManager& dm) { return dm.totalGridsSolved().Value(); },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    {
      // The store lives in its own block, so the text is written and the object gone before the
      // manager opens the same file. Keys from earlier rounds are still in that file, but they
      // have been reset by then and add no reports.
      STWPrefs prefs(DataManager::FilePrefs);
      prefs.Set<std::string>(c.key, "15");
    }
    LogCapture log;
    DataManager& dm = Restart();
    EXPECT_EQ(c.read(dm), c.expected);
    EXPECT_EQ(c.read(dm), c.expected);
    EXPECT_EQ(Reports(log, std::string("\"") + c.key + "\" in prefs"), 1);
    EXPECT_EQ(Reports(log), 1);
    // A second capture, opened while the first still exists, sees just what the next run logs.
    LogCapture next;
    EXPECT_EQ(c.read(Restart()), c.expected) << "the reset value is stored";
    EXPECT_EQ(Reports(next), 0);
  }
}

// A read error says nothing about the contents, so it is treated like a newer version and not like
// damage: the addition is refused, since writing {3} would destroy a list that may be intact.
TEST_F(DataManagerTest, BestTimesThatCannotBeReadFromTheMediumAreKeptAndNothingIsAdded) {
  StoreTimes({5});
  fs->beforeRead = [](const std::string& name) {
    if (name == DataManager::FileBestTimes) throw Engine::FileError("read error", name);
  };
  LogCapture log;
  DataManager& dm = Start();
  EXPECT_FALSE(dm.bestTimes());
  dm.AddToBestTimes(3);
  EXPECT_EQ(Reports(log, "Can't load best times"), 1);
  EXPECT_FALSE(dm.bestTimes());
  // The hook has to go before the test can read the file itself.
  fs->beforeRead = nullptr;
  EXPECT_EQ(StoredTimes(), (Times{5}));
}

// Unlike a failed save of the game, which is reported to the log, this failure reaches the caller
// as an exception.
TEST_F(DataManagerTest, FailedBestTimesWritePropagates) {
  DataManager& dm = Start();
  fs->beforeWrite = [](const std::string& name) { throw Engine::FileError("disk full", name); };
  EXPECT_THROW(dm.AddToBestTimes(3), Engine::FileError);
}

// ---- the game in progress ---------------------------------------------------------------------

// A 3 x 2 grid "CAT" over "DOG" with "CAT" found in red and "DOG" still hidden.
SavedGame SmallGame() {
  // Letters are stored row by row, so cell (x, y) is letter y * 3 + x. Cell (1, 1) is letter 4,
  // the O of "DOG".
  SavedGame g;
  g.Width = 3;
  g.Height = 2;
  g.Language = "en";
  g.Letters = "CATDOG";
  g.TimeElapsed = 42.5f;
  // The parts of a word are its colour, whether it is found, and its cells as x and y from first
  // letter to last. A word stores no letters; they come from the grid.
  g.Words.push_back({{1, 0, 0, 1}, true, {{0, 0}, {1, 0}, {2, 0}}});
  g.Words.push_back({{0, 0, 0, 0}, false, {{0, 1}, {1, 1}, {2, 1}}});
  return g;
}

// Words hold pointers into the grid of their own puzzle, so words of two puzzles can be compared
// only by coordinates.
std::vector<std::pair<int, int>> CellsOf(const Word& word) {
  std::vector<std::pair<int, int>> cells;
  for (const auto* c : word.Cells()) cells.emplace_back(c->X, c->Y);
  return cells;
}

// Having no saved game is the normal state of a first launch and must not leave a report.
TEST_F(DataManagerTest, NoSavedGameGivesNone) {
  LogCapture log;
  EXPECT_FALSE(Start().LoadSavedGame());
  EXPECT_EQ(Reports(log), 0);
}

// The file is written directly by the storage class, so this checks loading alone, without relying
// on SaveGame.
TEST_F(DataManagerTest, SavedGameIsRestoredWithItsFoundWordsColoursAndTime) {
  STW::Save(SmallGame(), DataManager::FileSavedGame);
  std::optional<RestoredGame> restored = Start().LoadSavedGame();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->TimeElapsed, 42.5f);
  const WSPuzzle& p = *restored->puzzle;
  EXPECT_EQ(p.Width(), 3);
  EXPECT_EQ(p.Height(), 2);
  EXPECT_EQ(p.Language(), "en");
  EXPECT_EQ(p.LettersList(), "CATDOG");
  ASSERT_EQ(p.Words().size(), 2u);
  EXPECT_TRUE(p.Words()[0]->Found());
  EXPECT_EQ(p.Words()[0]->Color(), (WSColor{1, 0, 0, 1}));
  EXPECT_EQ(p.Words()[0]->Letters(), "CAT");
  EXPECT_FALSE(p.Words()[1]->Found());
  EXPECT_EQ(p.Words()[1]->Letters(), "DOG");
  EXPECT_EQ(CellsOf(*p.Words()[1]), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(OnDisk(DataManager::FileSavedGame)) << "loading keeps the file";
}

TEST_F(DataManagerTest, ShorterLetterStringLeavesTheRemainingCellsEmpty) {
  // Three letters fill indexes 0 to 2, the upper row. "DOG" is removed because its cells in the
  // lower row would have no letters.
  SavedGame g = SmallGame();
  g.Letters = "CAT";
  g.Words.pop_back();
  g.Words[0].Found = false;  // a game with every word found is not restored
  STW::Save(g, DataManager::FileSavedGame);
  std::optional<RestoredGame> restored = Start().LoadSavedGame();
  ASSERT_TRUE(restored);
  WSPuzzle& p = *restored->puzzle;
  EXPECT_EQ(p.GetCell(2, 0)->Value, 'T');
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(p.GetCell(x, 1)->IsEmpty());
}

// Version 1, as an earlier release wrote it: a legacy type header (the saved-game identifier),
// then the payload with one skipped byte before each list count.
const Bytes kLegacySmallGame = Concat({
    Hex("FF 2F E0 A4 48"),                                      // header: single value of SavedGame
    Hex("03 00 00 00 02 00 00 00 02 65 6E"),                    // 3 x 2, "en"
    Hex("00 01 00 00 00"),                                      // one word
    Hex("00 00 80 3F 00 00 00 00 00 00 00 00 00 00 80 3F 00"),  // red, not found
    Hex("00 03 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00"),
    Hex("06 43 41 54 44 4F 47"),  // "CATDOG"
    Hex("00 00 2A 42"),           // 42.5 s
});

// Old files are read in their old layout and not converted in place; the current format appears
// with the next save.
TEST_F(DataManagerTest, LegacySavedGameLoadsAndTheNextSaveWritesVersion3) {
  PutFile(DataManager::FileSavedGame, kLegacySmallGame);
  DataManager& dm = Start();
  std::optional<RestoredGame> restored = dm.LoadSavedGame();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->puzzle->LettersList(), "CATDOG");
  EXPECT_EQ(restored->TimeElapsed, 42.5f);
  ASSERT_EQ(restored->puzzle->Words().size(), 1u);
  EXPECT_EQ(restored->puzzle->Words()[0]->Letters(), "CAT");
  EXPECT_FALSE(restored->puzzle->Words()[0]->Found());

  // 50 instead of the loaded 42.5, so that the load at the end can be told apart from one that
  // still finds the old contents.
  dm.SaveGame(*restored->puzzle, 50);
  const Bytes bytes = FileBytes(DataManager::FileSavedGame);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), Hex("EA 20 03 88 03 00"));
  EXPECT_EQ(dm.LoadSavedGame()->TimeElapsed, 50.0f);
}

// A change to an otherwise good game and the text its report must contain.
struct BrokenGameCase {
  const char* name;
  std::function<void(SavedGame&)> damage;
  const char* reported;
  friend void PrintTo(const BrokenGameCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenSavedGameTest : public DataManagerTest,
                            public ::testing::WithParamInterface<BrokenGameCase> {};

// The storage class writes the damaged game without complaint, so it is loading that has to find
// the fault. The file stays, unlike that of a broken kept game.
TEST_P(BrokenSavedGameTest, IsReportedAndNotRestored) {
  SavedGame g = SmallGame();
  GetParam().damage(g);
  STW::Save(g, DataManager::FileSavedGame);
  LogCapture log;
  EXPECT_FALSE(Start().LoadSavedGame());
  EXPECT_EQ(Reports(log, GetParam().reported), 1);
  EXPECT_TRUE(OnDisk(DataManager::FileSavedGame));
}

// Starting from one good game isolates the rule under test in each case. Several sit right at a
// limit: 100 days are 8,640,000 s, so 8,640,001 is one second too long, and seven letters or seven
// words are one more than the six cells allow. The huge grid has 65,536 cells a side, whose
// product, 2^32, does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenSavedGameTest,
    ::testing::Values(
        BrokenGameCase{"CellRightOfTheGrid",
                       [](SavedGame& g) {
                         // Columns run from 0 to 2, so 3 is the first one outside.
                         g.Words[1].Cells[2] = {3, 1};
                       },
                       "outside the grid"},
        BrokenGameCase{"CellBelowTheGrid",
                       [](SavedGame& g) {
                         // Rows are 0 and 1, so 2 is the first one outside.
                         g.Words[0].Cells[0] = {0, 2};
                       },
                       "outside the grid"},
        BrokenGameCase{"NegativeCell",
                       [](SavedGame& g) {
                         g.Words[0].Cells[1] = {-1, 0};
                       },
                       "outside the grid"},
        BrokenGameCase{"LettersLongerThanTheGrid", [](SavedGame& g) { g.Letters = "CATDOGS"; },
                       "7 letters for 6 cells"},
        BrokenGameCase{"ZeroWidth", [](SavedGame& g) { g.Width = 0; }, "no cells"},
        BrokenGameCase{"NegativeHeight", [](SavedGame& g) { g.Height = -2; }, "no cells"},
        BrokenGameCase{"HugeGrid", [](SavedGame& g) { g.Width = g.Height = 1 << 16; }, "too large"},
        BrokenGameCase{"WordWithoutCells", [](SavedGame& g) { g.Words[1].Cells.clear(); },
                       "has no cells"},
        BrokenGameCase{"LetterOutsideThePuzzleCodes", [](SavedGame& g) { g.Letters[1] = 'a'; },
                       "not a puzzle letter"},
        BrokenGameCase{"TimeNotANumber", [](SavedGame& g) { g.TimeElapsed = std::nanf(""); },
                       "time"},
        BrokenGameCase{"NegativeTime", [](SavedGame& g) { g.TimeElapsed = -1; }, "time"},
        BrokenGameCase{"ColourNotANumber", [](SavedGame& g) { g.Words[0].Color.g = std::nanf(""); },
                       "colour"},
        // One flipped bit of the exponent: 1.5e38 s.
        BrokenGameCase{"TimeOfAFlippedBit", [](SavedGame& g) { g.TimeElapsed = 1.5e38f; },
                       "not a duration of play"},
        BrokenGameCase{"TimeAboveHundredDays", [](SavedGame& g) { g.TimeElapsed = 8640001.0f; },
                       "not a duration of play"},
        BrokenGameCase{"NoWords", [](SavedGame& g) { g.Words.clear(); }, "has no words"},
        BrokenGameCase{"EveryWordFound", [](SavedGame& g) { g.Words[1].Found = true; },
                       "every word found"},
        BrokenGameCase{"MoreWordsThanCells", [](SavedGame& g) { g.Words.resize(7, g.Words[1]); },
                       "7 words for 6 cells"},
        BrokenGameCase{"CellRepeated",
                       [](SavedGame& g) {
                         // The cells become (0,1), (0,1), (2,1). The first step has no length, so
                         // the fault is found at letter 1.
                         g.Words[1].Cells[1] = {0, 1};
                       },
                       "does not run straight at letter 1"},
        BrokenGameCase{"CellSkipped",
                       [](SavedGame& g) {
                         // The direction is straight, but the step is two cells wide; neighbouring
                         // letters must lie in neighbouring cells.
                         g.Words[1].Cells = {{0, 1}, {2, 1}};
                       },
                       "does not run straight"},
        BrokenGameCase{"Bent",
                       [](SavedGame& g) {
                         // The first step goes right, the second down, so the word bends at letter
                         // 2. A single step cannot show this; it has to be compared with the one
                         // before.
                         g.Words[0].Cells[2] = {1, 1};
                       },
                       "does not run straight at letter 2"},
        BrokenGameCase{"BackAndForth",
                       [](SavedGame& g) {
                         // Both steps are one cell long and in one row, but the second reverses
                         // the first and would use a cell twice.
                         g.Words[0].Cells = {{0, 0}, {1, 0}, {0, 0}};
                       },
                       "does not run straight at letter 2"}),
    [](const auto& test) { return std::string(test.param.name); });

// Here the file cannot even be decoded, so the failure comes before any check of the game's
// contents. It is still handled the same way: one report, no game, file kept.
TEST_F(DataManagerTest, UnreadableSavedGameIsReportedAndKept) {
  PutFile(DataManager::FileSavedGame, Hex("EA 20 03 88 03 00 03 00 00 00"));
  LogCapture log;
  EXPECT_FALSE(Start().LoadSavedGame());
  EXPECT_EQ(Reports(log), 1);
  EXPECT_TRUE(OnDisk(DataManager::FileSavedGame));
}

TEST_F(DataManagerTest, DeleteSavedGameRemovesTheFile) {
  STW::Save(SmallGame(), DataManager::FileSavedGame);
  DataManager& dm = Start();
  dm.DeleteSavedGame();
  EXPECT_FALSE(OnDisk(DataManager::FileSavedGame));
  EXPECT_FALSE(dm.LoadSavedGame());
  dm.DeleteSavedGame();  // nothing to delete is no error
}

TEST_F(DataManagerTest, DiscardedGameStaysDiscardedWhenACrashLeftANewerTemporaryFile) {
  // Builds what an interrupted save leaves behind: an older game under the proper name and a newer
  // one under the temporary name. Deleting has to remove both, or the discarded game could return
  // from the temporary file in the next run.
  SavedGame newer = SmallGame();
  newer.TimeElapsed = 50;
  STW::Save(newer, DataManager::FileSavedGame);
  std::filesystem::rename(PathOf(DataManager::FileSavedGame),
                          PathOf(std::string(DataManager::FileSavedGame) + "_tmp"));
  STW::Save(SmallGame(), DataManager::FileSavedGame);
  Start().DeleteSavedGame();
  EXPECT_FALSE(Restart().LoadSavedGame());
  EXPECT_FALSE(OnDisk(std::string(DataManager::FileSavedGame) + "_tmp"));
}

TEST_F(DataManagerTest, FailedGameSaveIsWrittenOnceMoreAndOnlyASecondFailureIsReported) {
  DataManager& dm = Start();
  // Builds a puzzle in memory, with no file involved, so the write counts below come from SaveGame
  // alone.
  std::optional<RestoredGame> game = RestoredGame::FromSavedGame(SmallGame());
  int failures = 1;
  // The counter is captured by reference, so the test can set it again for the second half. It
  // goes down only for writes to the temporary file, because the name is tested first.
  fs->beforeWrite = [&](const std::string& name) {
    if (name == "game_save_tmp" && failures-- > 0) throw Engine::FileError("disk full", name);
  };
  LogCapture log;
  dm.SaveGame(*game->puzzle, 10);
  EXPECT_EQ(Reports(log), 0);
  // The failed attempt is counted too: one that throws and one that succeeds.
  EXPECT_EQ(fs->WritesOf(DataManager::FileSavedGame), 2);
  EXPECT_EQ(dm.LoadSavedGame()->TimeElapsed, 10.0f);

  // Now the first attempt and its repetition both fail. That gives one report, not two, and
  // SaveGame still returns normally.
  failures = 2;
  dm.SaveGame(*game->puzzle, 20);
  EXPECT_EQ(Reports(log, "disk full"), 1);
  // The retry clears only the temporary file: the last good game stays.
  EXPECT_EQ(dm.LoadSavedGame()->TimeElapsed, 10.0f);
  EXPECT_FALSE(OnDisk(std::string(DataManager::FileSavedGame) + "_tmp"));
}

// ---- round trip of a generated puzzle ---------------------------------------------------------

Bytes ReadDataFile(const std::string& name) {
  const std::string bytes = TestSupport::ReadFile(std::string(LG_DATA_DIR) + "/" + name);
  return Bytes(bytes.begin(), bytes.end());
}

// Takes a real puzzle through saving, a restart and loading, so that words in whatever directions
// the generator chose are covered as well.
TEST_F(DataManagerTest, GeneratedPuzzleWithFoundWordsSurvivesSaveAndLoad) {
  const Bytes lexBytes = ReadDataFile("Lex/en");
  // Without word data there is nothing to generate, so the test stops here and does not fail later
  // in a less obvious way.
  ASSERT_FALSE(lexBytes.empty());
  Tamsel::WordSearch::ByteReader reader(lexBytes);
  Tamsel::Utils::TSRandom permutation(11);
  const Tamsel::WordSearch::WSLex lex(reader, permutation);
  // The generator is shared by all puzzles, so it is seeded just before Create. With the fixed
  // seeds the same grid comes out in every run.
  WSPuzzle::Random().Seed(2024);
  WSPuzzle puzzle(9, 11);
  puzzle.Create("en", lex);
  // Words 0 and 2 are marked as found and word 1 stays hidden, so at least three are needed.
  ASSERT_GE(puzzle.Words().size(), 3u);

  // The player finds words 0 and 2, dragging each from its last letter to its first.
  const std::vector<WSColor> colours{{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.5f, 0.8f, 0.75f}};
  for (std::size_t i : {0u, 2u}) {
    // A copy of the shared pointer, which keeps the hidden word alive through MarkFound whatever
    // happens to the list.
    const auto hidden = puzzle.Words()[i];
    auto selection = std::make_shared<Word>();
    // A selection may run against the direction of the hidden word, so it is built from the last
    // cell to the first.
    for (auto it = hidden->Cells().rbegin(); it != hidden->Cells().rend(); ++it)
      selection->AddCell(*it);
    // Indexes 0 and 2 become colours 0 and 1. The second colour has an alpha of 0.75, so a load
    // that assumed full opacity would be noticed.
    puzzle.MarkFound(hidden.get(), selection, colours[i / 2]);
  }

  DataManager& dm = Start();
  dm.SaveGame(puzzle, 73.25f);
  std::optional<RestoredGame> restored = Restart().LoadSavedGame();
  ASSERT_TRUE(restored);
  const WSPuzzle& back = *restored->puzzle;
  EXPECT_EQ(restored->TimeElapsed, 73.25f);
  EXPECT_EQ(back.Width(), puzzle.Width());
  EXPECT_EQ(back.Height(), puzzle.Height());
  EXPECT_EQ(back.Language(), "en");
  EXPECT_EQ(back.LettersList(), puzzle.LettersList());
  ASSERT_EQ(back.Words().size(), puzzle.Words().size());
  for (std::size_t i = 0; i < puzzle.Words().size(); ++i) {
    const Word& original = *puzzle.Words()[i];
    const Word& copy = *back.Words()[i];
    SCOPED_TRACE("word " + std::to_string(i) + " " + original.Letters());
    EXPECT_EQ(copy.Letters(), original.Letters());
    EXPECT_EQ(copy.Found(), original.Found());
    EXPECT_EQ(copy.Color(), original.Color());
    EXPECT_EQ(CellsOf(copy), CellsOf(original));
    // Compares addresses, not values: a restored word must point at the cells of its own puzzle's
    // grid. Copies with the same letters would pass the checks above.
    for (const auto* cell : copy.Cells())
      EXPECT_EQ(cell, back.GetCell(cell->X, cell->Y)) << "cells of the restored grid";
  }
  EXPECT_TRUE(back.Words()[0]->Found());
  EXPECT_FALSE(back.Words()[1]->Found());
  EXPECT_TRUE(back.Words()[2]->Found());
}

}  // namespace

// ---- the kept game ----------------------------------------------------------------------------

namespace {

// Each step of keeping a game aside and resuming it, with a write to one file failing: the game
// is always in at least one of the two files, and in the expected one.
TEST_F(DataManagerTest, TheKeptGameIsNeverInNeitherFileWhateverWriteFails) {
  // The columns follow the order of the steps: the answer of KeepGameAside, the two files after
  // it, and the two files after resuming.
  struct Case {
    const char* failingFile;  // a write to a file whose name holds this fails; null: none
    bool keptAside;           // KeepGameAside's answer
    bool savedAfterKeep, keptAfterKeep;
    bool savedAfterResume, keptAfterResume;
  };
  // If the kept file cannot be written, the game stays in the saved file and the resume columns of
  // that row are not used. If the saved file cannot be written, keeping still works, as it only
  // removes that file, but resuming fails and the kept file must remain.
  const Case cases[] = {
      {nullptr, true, false, true, true, false},
      {"game_kept", false, true, false, true, false},
      {"game_save", true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingFile ? c.failingFile : "no failure");
    // The previous round may have left a kept game, so every round starts with just the saved one.
    STW::Delete(DataManager::FileKeptGame);
    STW::Save(SmallGame(), DataManager::FileSavedGame);
    DataManager& dm = Restart();
    // Loaded before the hook is installed, so the puzzle is available whichever file is going to
    // fail.
    std::optional<RestoredGame> game = dm.LoadSavedGame();
    ASSERT_TRUE(game);
    const std::string failing = c.failingFile ? c.failingFile : "";
    fs->beforeWrite = [failing](const std::string& name) {
      // Searching for part of the name also catches the temporary files that are written first.
      // The test for an empty name is needed because every string contains the empty one, so the
      // round without a failure would fail all its writes.
      if (!failing.empty() && name.find(failing) != std::string::npos)
        throw Engine::FileError("disk full", name);
    };
    EXPECT_EQ(dm.KeepGameAside(*game->puzzle, game->TimeElapsed), c.keptAside);
    EXPECT_EQ(OnDisk(DataManager::FileSavedGame), c.savedAfterKeep);
    EXPECT_EQ(OnDisk(DataManager::FileKeptGame), c.keptAfterKeep);
    if (!c.keptAfterKeep) {
      // There is no kept game to resume in this round. The hook is removed before leaving, or it
      // could disturb the files the next round prepares.
      fs->beforeWrite = nullptr;
      continue;
    }
    std::optional<RestoredGame> kept = dm.LoadKeptGame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->puzzle->LettersList(), "CATDOG");
    EXPECT_EQ(kept->TimeElapsed, 42.5f);
    // The failing write is still in force here, which is what makes the last row end with the kept
    // file.
    dm.ResumeKeptGame(*kept->puzzle, kept->TimeElapsed);
    EXPECT_EQ(OnDisk(DataManager::FileSavedGame), c.savedAfterResume);
    EXPECT_EQ(OnDisk(DataManager::FileKeptGame), c.keptAfterResume);
    fs->beforeWrite = nullptr;
  }
}

TEST_F(DataManagerTest, AKeptGameThatIsNoPuzzleIsReportedAndDeleted) {
  SavedGame broken = SmallGame();
  broken.Width = 0;
  STW::Save(broken, DataManager::FileKeptGame);
  LogCapture log;
  DataManager& dm = Start();
  // The question is answered by the file's presence, so it is still yes for a game that will turn
  // out to be unusable.
  EXPECT_TRUE(dm.HasKeptGame());
  // Loading is what finds the grid without cells. It then deletes the file, so the game is not
  // offered again and the report is not repeated.
  EXPECT_FALSE(dm.LoadKeptGame());
  EXPECT_EQ(Reports(log), 1);
  EXPECT_FALSE(dm.HasKeptGame());
}

}  // namespace
