// Crash safety of the file medium: every operation of a save is interrupted or failed in turn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "tests/persistence/FaultyFileSystem.h"
#include "tests/persistence/STWTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Tamsel::Stowen;
using StwTest::Bytes;
using StwTest::FaultyFileSystem;

namespace {

using Times = std::vector<float>;

// These paths combine the data folder reported by FaultyFileSystem with the save name "game" and
// its suffixes. The tests use them to place and inspect files without going through the save code.
const std::string kMain = "/data/game";
const std::string kBackup = "/data/game_bak";
const std::string kTemporary = "/data/game_tmp";

// The four values all differ, so a loaded value tells which save it came from. kNext is kept for
// the save after the restart.
const Times kOlder{1};
const Times kOld{1, 2, 3};
const Times kNew{4, 5, 6, 7, 8};
const Times kNext{9, 10};

// One arrangement of files before a save. An empty optional means that the file does not exist,
// which is not the same as an existing file with no bytes.
struct StartingState {
  const char* name;
  bool folder;
  std::optional<Bytes> main, backup, temporary;
  // The backup step copies the main file whatever it holds: with a torn main file, a save that
  // fails after that step leaves no good copy. Only this state may lose the old value then.
  bool oldValueOnlyInBackup = false;
};

// Keeps the first half of a valid file, the same damage that FaultyFileSystem leaves when a write
// is interrupted.
Bytes Torn(const Times& t) {
  Bytes b = StwTest::SingleValue(t);
  b.resize(b.size() / 2);
  return b;
}

// Rows are also picked by index: BackupIsASecondNameOfTheOldMainFile uses rows 2 and 3, so new
// rows belong after those. Only the last row sets oldValueOnlyInBackup.
std::vector<StartingState> StartingStates() {
  const Bytes old = StwTest::SingleValue(kOld);
  const Bytes older = StwTest::SingleValue(kOlder);
  return {
      {"no file, no folder", false, {}, {}, {}},
      {"no file", true, {}, {}, {}},
      {"main only", true, old, {}, {}},
      {"main and backup", true, old, older, {}},
      {"main and a stale backup",
       true,
       old,
       StwTest::SingleValue(Times{42, 42, 42, 42, 42, 42, 42}),
       {}},
      {"only a temporary file", true, {}, {}, old},
      {"main and a leftover temporary file", true, old, {}, Torn(kNew)},
      {"a torn main file", true, Torn(kOld), {}, {}},
      {"a torn main file and a good backup", true, Torn(kOld), old, {}, true},
  };
}

class STWCrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SetFileSystem(&_fs);
    STWFilenameData::ResetPersistentPath();
  }
  void TearDown() override {
    _fs.hardLinks = true;
    // The slot points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed.
    Engine::SetFileSystem(nullptr);
    STWFilenameData::ResetPersistentPath();
  }

  // Builds the state by writing the maps directly, so no operation is counted and the counter is 0
  // afterwards. Each file gets its own copy of the bytes; otherwise an in-place write could change
  // two names at once.
  void Prepare(const StartingState& s) {
    _fs.Disarm();
    _fs.files.clear();
    _fs.folders = {"/"};
    if (s.folder) _fs.folders.insert("/data");
    if (s.main) _fs.files[kMain] = std::make_shared<Bytes>(*s.main);
    if (s.backup) _fs.files[kBackup] = std::make_shared<Bytes>(*s.backup);
    if (s.temporary) _fs.files[kTemporary] = std::make_shared<Bytes>(*s.temporary);
  }

  // Treats a missing file and an undecodable one alike, since neither offers a value.
  static std::optional<Times> Decode(const std::optional<Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    try {
      return StwTest::ReadSingle<Times>(*bytes);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // The copies a load may read, in read order, that decode cleanly.
  std::vector<Times> GoodCopies(bool backups) const {
    std::vector<Times> good;
    for (const auto& path : {kMain, kBackup, kTemporary}) {
      // With backups off a load does not read this copy, so it must not count as one that could
      // have been used.
      if (path == kBackup && !backups) continue;
      if (auto v = Decode(_fs.Contents(path))) good.push_back(*v);
    }
    return good;
  }

  // Turns any load error into "no value", so the checks can compare outcomes without handling
  // exceptions.
  std::optional<Times> Load(const STWSettings& settings) {
    try {
      return STW::Load<Times>("game", &settings);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  FaultyFileSystem _fs;
};

// A first run without faults counts the operations of a save. The save is then repeated from the
// same state with a fault at each of them, once as a crash and once as a single failure, and the
// surviving files are judged.
TEST_F(STWCrashSafety, EveryOperationOfASaveInterruptedOrFailed) {
  TestSupport::LogCapture quiet;
  int cases = 0;
  for (const StartingState& state : StartingStates()) {
    // Variant 0 saves without backups, 1 makes the backup with a hard link, and 2 has to do
    // without links.
    for (int variant = 0; variant < 3; ++variant) {
      const bool backups = variant > 0;
      STWSettings settings("game");
      settings.useBackupFile = backups;
      _fs.hardLinks = variant != 2;

      Prepare(state);
      const std::optional<Times> before = Load(settings);
      // Loading also counts operations, so the state is rebuilt to set the counter back to 0. The
      // total is read before the next load for the same reason.
      Prepare(state);
      STW::Save(kNew, "game", &settings);
      const int total = _fs.operations;
      ASSERT_EQ(Load(settings), kNew) << state.name;

      for (auto mode : {FaultyFileSystem::Mode::Crash, FaultyFileSystem::Mode::Fail}) {
        for (int n = 0; n < total; ++n) {
          const std::string where =
              std::string(state.name) +
              (backups ? (_fs.hardLinks ? ", backups" : ", backups without links") : "") +
              (mode == FaultyFileSystem::Mode::Crash ? ", crash at " : ", failure at ") +
              std::to_string(n);
          ++cases;
          Prepare(state);
          // Must follow Prepare, which disarms the file system. Operation numbers start at 0, so n
          // runs up to total - 1.
          _fs.Arm(mode, n);
          bool failed = false;
          try {
            STW::Save(kNew, "game", &settings);
          } catch (const std::exception&) {
            failed = true;
          }
          // Also clears the dead flag while leaving the files as the fault left them.
          _fs.Disarm();  // the restart

          // Only a save that failed while the process lived on can clean up after itself; after a
          // crash a partial temporary file is allowed.
          if (mode == FaultyFileSystem::Mode::Fail && failed) {
            if (state.main) {
              EXPECT_EQ(_fs.Contents(kMain), state.main) << where << ": main file changed";
            } else {
              // A leftover temporary file may have become the main file, unchanged.
              auto main = _fs.Contents(kMain);
              EXPECT_TRUE(!main || main == state.temporary) << where;
            }
            auto tmp = _fs.Contents(kTemporary);
            EXPECT_TRUE(!tmp || tmp == state.temporary) << where << ": temporary file left";
          }

          const std::vector<Times> good = GoodCopies(backups);
          const std::optional<Times> loaded = Load(settings);
          if (!good.empty()) {
            EXPECT_TRUE(loaded.has_value()) << where << ": error while a good copy exists";
          }
          // The last state with backups off is not affected by this exception: its only good copy
          // is then not read, so before is already empty.
          if (before && !(state.oldValueOnlyInBackup && backups && failed)) {
            EXPECT_TRUE(loaded.has_value()) << where << ": the old value was lost";
          }
          if (loaded) {
            EXPECT_TRUE(*loaded == kNew || (before && *loaded == *before))
                << where << ": neither the old nor the new value";
          }
          // An injected failure need not reach the caller. If the save returns normally, the new
          // value must be readable.
          if (!failed) {
            EXPECT_EQ(loaded, kNew) << where << ": a save that reported success";
          }
          if (!before) {
            // Nothing was readable before: the new value or nothing.
            EXPECT_TRUE(!loaded || *loaded == kNew) << where;
          }

          // After the restart the next save works and leaves no temporary file.
          STW::Save(kNext, "game", &settings);
          EXPECT_EQ(Load(settings), kNext) << where;
          EXPECT_FALSE(_fs.Contents(kTemporary).has_value()) << where;
        }
      }
    }
  }
  std::printf("crash-safety cases run: %d\n", cases);
  // Guards against loops that quietly run too little: 9 states, 3 variants and 2 modes make 54
  // combinations, so this asks for about four operations in each on average.
  EXPECT_GT(cases, 200);
}

TEST_F(STWCrashSafety, BackupIsASecondNameOfTheOldMainFile) {
  // Row 2 has no backup, so the one found afterwards must come from this save.
  Prepare(StartingStates()[2]);
  STWSettings settings("game");
  settings.useBackupFile = true;
  STW::Save(kNew, "game", &settings);
  EXPECT_EQ(_fs.Contents(kMain), StwTest::SingleValue(kNew));
  // In FaultyFileSystem linked names share their bytes, so writing the new value in place into the
  // main file would change the backup as well.
  EXPECT_EQ(_fs.Contents(kBackup), StwTest::SingleValue(kOld));
  // Without hard links the backup is a copy.
  Prepare(StartingStates()[3]);
  // Row 3 starts with an older backup, so finding kOld there shows that the copy replaced it.
  // Prepare leaves hardLinks alone, so the flag keeps this value for the save.
  _fs.hardLinks = false;
  STW::Save(kNew, "game", &settings);
  EXPECT_EQ(_fs.Contents(kBackup), StwTest::SingleValue(kOld));
  EXPECT_EQ(_fs.Contents(kMain), StwTest::SingleValue(kNew));
}

}  // namespace
