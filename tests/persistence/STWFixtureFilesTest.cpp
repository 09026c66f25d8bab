// Real save files kept as fixtures: current files are golden bytes, old-format files still load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/storage/STW.h"
#include "persistence/types/SavedGame.h"
#include "tests/persistence/STWTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

// LG_SOURCE_DIR is expanded at compile time, so the fixtures are read from the source tree
// whatever the working directory. The trailing slash matters because names are appended directly.
const std::string kFixtures = std::string(LG_SOURCE_DIR) + "/tests/persistence/fixtures/";

class STWFixtureFiles : public DataFolderTest {
 protected:
  // Copies a fixture into the data folder under the game's file name.
  void Install(const std::string& fixture, const std::string& name) {
    // copy_file without options fails when the target exists, so a test can install a given name
    // once unless it removes the file first.
    std::filesystem::copy_file(kFixtures + fixture, PathOf(name));
  }
  static Bytes Fixture(const std::string& name) {
    return Engine::PosixFileSystem().ReadFile(kFixtures + name);
  }
  static STWSettings Legacy() {
    STWSettings s;
    s.LegacyCompatMode = true;
    return s;
  }
};

// The twelve letters fill a grid four wide and three high. Read row by row, the first word's cells
// spell CAT and the second's, down the last column, spell SOP. One word is found and one is not,
// so both states reach the file.
SavedGame SmallGame() {
  return {4,
          3,
          "en",
          {{{0.9f, 0.3f, 0.2f, 1}, true, {{0, 0}, {1, 0}, {2, 0}}},
           {{}, false, {{3, 0}, {3, 1}, {3, 2}}}},
          "CATSXYZOQWEP",
          75.25f};
}

TEST_F(STWFixtureFiles, CurrentFilesAreWhatTheWriterProduces) {
  EXPECT_EQ(Fixture("best_times_v3"), SingleValue(std::vector<float>{61.5f, 90}));
  EXPECT_EQ(Fixture("game_save_v3"), SingleValue(SmallGame()));
  STWSettings scrambled = MemorySettings();
  scrambled.encryptionType = STWSettings::EncryptionType::Obfuscation;
  EXPECT_EQ(Fixture("game_save_v3_scrambled"),
            WriteMemory([](STWWriter& w) { w.Write(SmallGame(), false); }, scrambled));
}

TEST_F(STWFixtureFiles, TheGamesFilesLoadAsTheGameLoadsThem) {
  Install("best_times_v3", "best_times");
  Install("game_save_v3", "game_save");
  // The flag concerns version 1 data. Passing it here shows that version 3 files load unchanged
  // with it set.
  const STWSettings legacy = Legacy();
  EXPECT_EQ(STW::Load<std::vector<float>>("best_times", &legacy), (std::vector<float>{61.5f, 90}));
  EXPECT_EQ(STW::Load<SavedGame>("game_save", &legacy), SmallGame());

  Install("prefs_v3", "prefs");
  STWData prefs;
  STWReader::ReadFirstClean(STWSettings("prefs"), [&](STWReader& r) { prefs = r.ReadAll(); });
  EXPECT_EQ(prefs.GetOrDefault<std::int32_t>("grids_solved", 0), 17);
  // The value would fit in 32 bits, but it is stored as a 64-bit integer and a read with another
  // type would throw.
  EXPECT_EQ(prefs.GetOrDefault<std::int64_t>("first_launch", 0), 1700000000);
  EXPECT_TRUE(prefs.GetOrDefault<bool>("can_rate_app", false));
}

TEST_F(STWFixtureFiles, FilesOfEarlierReleasesStillLoad) {
  Install("best_times_legacy_v1", "best_times");
  const STWSettings legacy = Legacy();
  EXPECT_EQ(STW::Load<std::vector<float>>("best_times", &legacy), (std::vector<float>{10, 20, 30}));
  // Saved again, it is a version-3 file.
  STW::Save(std::vector<float>{10, 20, 30}, "best_times");
  EXPECT_EQ(FileBytes("best_times"), SingleValue(std::vector<float>{10, 20, 30}));

  // The capture has to exist before the read, because the broken entry is logged while ReadAll
  // runs.
  TestSupport::LogCapture log;
  Install("prefs_legacy_v2", "prefs");
  STWData prefs;
  STWReader::ReadFirstClean(STWSettings("prefs"), [&](STWReader& r) { prefs = r.ReadAll(); });
  // The entry that fails is left out of the table and the other two survive it.
  EXPECT_EQ(prefs.Count(), 2u);
  EXPECT_EQ(prefs.GetOrDefault<std::int32_t>("language", 0), 14);
  EXPECT_TRUE(log.Contains("Failed to read tag entry: broken"));
}

TEST_F(STWFixtureFiles, ATornFileFailsCleanly) {
  Install("game_save_torn", "game_save");
  const STWSettings legacy = Legacy();
  EXPECT_THROW(STW::Load<SavedGame>("game_save", &legacy), STWEndOfDataException);
}

}  // namespace
