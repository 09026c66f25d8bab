// Storages, file naming, the safe replace on a real folder, and the STW facade.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/format/OCTools.h"
#include "persistence/storage/FileUtils.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWEnginePrefsStorage.h"
#include "persistence/storage/STWFileStorage.h"
#include "persistence/storage/STWFilenameData.h"
#include "persistence/storage/STWMemoryStorage.h"
#include "platform/base/FileKeyValueStore.h"
#include "tests/persistence/STWTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

using Times = std::vector<float>;

// Drives saving and loading from outside: values go through the facade, and the tests then compare
// the bytes left on the medium with what SingleValue produces through the memory medium. The file
// tests plant whole, cut or leftover copies in a temporary data folder and check which copy a load
// picks. The later tests leave the facade and use storages, name resolution and Base64 directly.
// Message turns a thrown standard exception into its text, so wording can be compared like any
// value; an exception of another kind passes through and fails the test.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

class STWFileStorageTest : public DataFolderTest {};

TEST_F(STWFileStorageTest, SaveWritesTheMainFileAndOptionallyABackup) {
  // The settings object is reused for both saves. The first save finds no main file, so there is
  // nothing to back up; the second moves {1} into prefs_bak before {2} becomes the main file.
  STWSettings withBackup("prefs");
  withBackup.useBackupFile = true;
  STW::Save(Times{1}, "prefs", &withBackup);
  STW::Save(Times{2}, "prefs", &withBackup);
  EXPECT_EQ(FileBytes("prefs"), SingleValue(Times{2}));
  EXPECT_EQ(FileBytes("prefs_bak"), SingleValue(Times{1}));
  // A finished save leaves no temporary file behind, with or without backups.
  EXPECT_FALSE(OnDisk("prefs_tmp"));

  STW::Save(Times{1}, "plain");
  STW::Save(Times{2}, "plain");
  EXPECT_EQ(STW::Load<Times>("plain"), Times{2});
  EXPECT_FALSE(OnDisk("plain_bak"));
  EXPECT_FALSE(OnDisk("plain_tmp"));
}

TEST_F(STWFileStorageTest, ReadOrderAndLeftoverTemporaryFiles) {
  // Interrupted after the temporary file was written: the main file is still read first.
  PutFile("x", SingleValue(Times{1}));
  // Main holds {1} and the temporary file {2}, so the loaded value tells which copy was read.
  PutFile("x_tmp", SingleValue(Times{2}));
  EXPECT_EQ(STW::Load<Times>("x"), Times{1});

  // Only the temporary file survived (an earlier release deleted the main file first).
  PutFile("y_tmp", SingleValue(Times{3}));
  // A lone temporary file counts as existing data, even though no file is called y.
  EXPECT_TRUE(STW::Exists("y"));
  EXPECT_EQ(STW::Load<Times>("y"), Times{3});
  // The next save keeps that copy as the main file until the new one replaces it.
  STW::Save(Times{4}, "y");
  EXPECT_EQ(FileBytes("y"), SingleValue(Times{4}));
  EXPECT_FALSE(OnDisk("y_tmp"));

  // Delete removes every copy: a leftover temporary file or backup never brings deleted data back.
  PutFile("y_tmp", SingleValue(Times{5}));
  // The default settings do not use backups, yet Delete must still remove this one. Otherwise a
  // later load with backups switched on would return the deleted {6}.
  PutFile("y_bak", SingleValue(Times{6}));
  STW::Delete("y");
  EXPECT_FALSE(OnDisk("y"));
  EXPECT_FALSE(OnDisk("y_bak"));
  EXPECT_FALSE(OnDisk("y_tmp"));
  EXPECT_FALSE(STW::Exists("y"));

  STWSettings backups("z");
  backups.useBackupFile = true;
  // With a backup as the sole copy, the answer depends on useBackupFile: the facade's Exists takes
  // no settings and says no, while the storage call with backups enabled says yes.
  PutFile("z_bak", SingleValue(Times{7}));
  EXPECT_FALSE(STW::Exists("z")) << "the facade asks without backups";
  EXPECT_TRUE(STWStorage::Exists(backups));
  STWStorage::Delete(backups);
  EXPECT_FALSE(OnDisk("z_bak"));
}

TEST_F(STWFileStorageTest, TheFirstCopyThatReadsCleanlyWins) {
  TestSupport::LogCapture log;
  STWSettings backups("game_save");
  backups.useBackupFile = true;
  const Bytes good = SingleValue(Times{8, 9});
  // The whole file has 18 bytes: 6 of header, 4 of element count and 8 for two floats. Nine bytes
  // keep the header and three bytes of the count, so reading fails inside the count.
  const Bytes torn(good.begin(), good.begin() + 9);
  // Empty backup or temporary bytes mean that the file is not created, while an empty main is
  // still written as a file of length zero. In the last case the good backup holds {8, 9} and the
  // temporary file {1}, so getting {1} proves that the backup was skipped.
  struct {
    const char* name;
    Bytes main;
    Bytes backup;
    Bytes temporary;
    bool useBackup;
    Times expected;
  } cases[] = {
      {"torn main, good backup", torn, good, {}, true, {8, 9}},
      {"empty main, good temporary file", {}, {}, good, false, {8, 9}},
      {"torn main, torn backup, good temporary file", torn, torn, good, true, {8, 9}},
      {"backup ignored without backups", torn, good, SingleValue(Times{1}), false, {1}},
  };
  for (const auto& c : cases) {
    // Copies from the previous case would otherwise answer for this one. Removing a file that does
    // not exist is no error here.
    for (const char* f : {"game_save", "game_save_bak", "game_save_tmp"})
      std::filesystem::remove(PathOf(f));
    PutFile("game_save", c.main);
    if (!c.backup.empty()) PutFile("game_save_bak", c.backup);
    if (!c.temporary.empty()) PutFile("game_save_tmp", c.temporary);
    STWSettings s("game_save");
    s.useBackupFile = c.useBackup;
    EXPECT_EQ(STW::Load<Times>("game_save", &s), c.expected) << c.name;
  }
  // The capture spans the whole loop, so this shows that at least one fallback was reported, not
  // that each case logged it.
  EXPECT_TRUE(log.Contains("because an earlier copy could not be read"));

  // No readable copy: the main file's error.
  std::filesystem::remove(PathOf("game_save_tmp"));
  // The last case left a torn main file and a good backup, so the backup has to be torn as well
  // before no copy is readable.
  PutFile("game_save_bak", torn);
  EXPECT_THROW(STW::Load<Times>("game_save", &backups), STWEndOfDataException);
}

TEST_F(STWFileStorageTest, MissingDataAndRefusedIdentifiers) {
  EXPECT_EQ(Message([] { STW::Load<Times>("nothing"); }),
            "No file or backup found for identifier nothing");
  // An identifier a_tmp would share its file name with the temporary file of identifier a, so it
  // is refused before anything is saved.
  EXPECT_EQ(Message([] { STW::Save(Times{}, "a_tmp"); }), "File Identifier must not end with _tmp");
  EXPECT_FALSE(STW::Exists("nothing"));
  STW::Delete("nothing");  // a missing file is no error
}

TEST_F(STWFileStorageTest, FoldersAndAbsolutePaths) {
  // Nothing creates the folder sub beforehand; the save has to make it.
  STW::Save(Times{1}, "sub/name.dat");
  EXPECT_EQ(FileBytes("sub/name.dat"), SingleValue(Times{1}));
  EXPECT_EQ(STW::Load<Times>("sub/name.dat"), Times{1});

  // An absolute identifier is used as it stands instead of being placed under the data folder. It
  // points into the test folder here, so FileBytes can find the same file by its relative name.
  const std::string absolute = _dir / "elsewhere/deep/x";
  STW::Save(Times{2}, absolute);
  EXPECT_EQ(FileBytes("elsewhere/deep/x"), SingleValue(Times{2}));
  EXPECT_TRUE(STW::Exists(absolute));
}

TEST_F(STWFileStorageTest, FacadeClonesTheSettings) {
  // Three settings are given values that must not reach the saved file: the identifier, the seed
  // and the contents. The encryption type must reach it.
  STWSettings custom("ignored");
  custom.encryptionType = STWSettings::EncryptionType::Obfuscation;
  custom.globalOCSeed = 999;
  custom.byteContents = Bytes{1, 2, 3};
  STW::Save(Times{61.5f}, "scrambled", &custom);

  Bytes onDisk = FileBytes("scrambled");
  Bytes plain = SingleValue(Times{61.5f});
  EXPECT_NE(onDisk, plain);
  // LCG changes the bytes in place from offset 6 on, since the 6 header bytes are stored
  // unscrambled. Applying it a second time with the same seed restores the plain bytes, so a match
  // proves which seed the save used.
  OCTools::LCG(onDisk, 6, OCTools::DefaultSeed);
  EXPECT_EQ(onDisk, plain) << "scrambled with the default seed, not the given one";
  EXPECT_EQ(STW::Load<Times>("scrambled", &custom), Times{61.5f});
  EXPECT_THROW(STW::Load<Times>("scrambled"), STWException) << "read without descrambling";

  // Clone takes a new identifier and keeps the encryption type, but puts the seed back to the
  // default and drops the byte contents.
  STWSettings copy = custom.Clone("other");
  EXPECT_EQ(copy.Identifier(), "other");
  EXPECT_EQ(copy.encryptionType, custom.encryptionType);
  EXPECT_EQ(copy.globalOCSeed, OCTools::DefaultSeed);
  EXPECT_FALSE(copy.byteContents.has_value());
}

TEST(STWFilenameData, Resolution) {
  // Expected paths are built from the current data folder, so the table holds wherever that folder
  // lies.
  const std::string data = STWFilenameData::GetPersistentPath();
  // The extension starts at the last dot, so c.tar.gz splits into c.tar and .gz. A root folder
  // keeps its slash, as in / and C:/, and a backslash separates folders just as a slash does. The
  // absolute cases leave persistentPath empty.
  struct {
    const char* id;
    const char* folder;
    const char* name;
    const char* extension;
    std::string path;
    std::string directory;
    bool absolute;
  } cases[] = {
      {"prefs", "", "prefs", "", data + "/prefs", data, false},
      {"sub/name.dat", "sub", "name", ".dat", data + "/sub/name.dat", data + "/sub", false},
      {"a/b/c.tar.gz", "a/b", "c.tar", ".gz", data + "/a/b/c.tar.gz", data + "/a/b", false},
      {"/data/x", "/data", "x", "", "/data/x", "/data", true},
      {"/x", "/", "x", "", "/x", "/", true},
      {"C:/x", "C:/", "x", "", "C:/x", "C:/", true},
      {"\\share\\y.bin", "\\share", "y", ".bin", "\\share\\y.bin", "\\share", true},
  };
  for (const auto& c : cases) {
    STWFilenameData d(c.id);
    EXPECT_EQ(d.fullString, c.id);
    EXPECT_EQ(d.userFolder, c.folder) << c.id;
    EXPECT_EQ(d.filename, c.name) << c.id;
    EXPECT_EQ(d.extension, c.extension) << c.id;
    EXPECT_EQ(d.filePath, c.path) << c.id;
    EXPECT_EQ(d.directoryPath(), c.directory) << c.id;
    EXPECT_EQ(d.isAbsolute, c.absolute) << c.id;
    EXPECT_EQ(d.persistentPath, c.absolute ? "" : data) << c.id;
  }
  STWFilenameData empty("");
  EXPECT_EQ(empty.filePath, data);
  EXPECT_FALSE(empty.isAbsolute);
}

TEST(STWStorage, StreamLifecycleErrors) {
  STWMemoryStorage storage(MemorySettings());
  EXPECT_EQ(Message([&] { storage.Save(); }), "No stream to save");
  // One storage holds at most one stream. A refused second open leaves the first stream in place,
  // which is why the next attempt fails the same way until Dispose releases it.
  storage.OpenForWriting();
  EXPECT_EQ(Message([&] { storage.OpenForWriting(); }), "A stream is already opened");
  EXPECT_EQ(Message([&] { storage.OpenForReading(); }), "A stream is already opened");
  storage.Dispose();
  // The stream above was disposed without Save, so the storage still has no contents. For memory
  // this opens successfully with length 0 and does not count as missing.
  ASSERT_TRUE(storage.OpenForReading());
  EXPECT_EQ(storage.Stream()->Length(), 0u) << "no contents reads as an empty stream";
  EXPECT_EQ(Message([&] { storage.Save(); }), "Not a writing stream");
  storage.Dispose();
  // The argument picks the copy to read, counted from 0. False means that there is no such copy,
  // which is how a caller trying one copy after another knows when to stop.
  EXPECT_FALSE(storage.OpenForReading(1)) << "the memory medium has one copy";
}

TEST(STWStorage, MediumOutsideTheEnumeration) {
  STWSettings odd("x");
  // The three entry points answer an unknown medium differently: Create returns null, so its
  // caller must check, while Exists and Delete throw, with the number as the message.
  odd.saveLocation = static_cast<STWSettings::SaveLocation>(7);
  EXPECT_EQ(STWStorage::Create(odd), nullptr);
  EXPECT_EQ(Message([&] { STWStorage::Exists(odd); }), "7");
  EXPECT_THROW(STWStorage::Delete(odd), UnhandledEnumValueException);
  // Memory settings without byte contents count as no data.
  EXPECT_FALSE(STWStorage::Exists(MemorySettings()));
}

TEST(STWStorage, MemoryMediumScramblesWhenAsked) {
  STWSettings scrambled = MemorySettings();
  scrambled.encryptionType = STWSettings::EncryptionType::Obfuscation;
  Bytes plain = SingleValue(Times{1, 2});
  Bytes stored = WriteMemory([](STWWriter& w) { w.Write<Times>({1, 2}, false); }, scrambled);
  // The first 6 bytes stay readable under scrambling; the difference checked next therefore lies
  // in the payload.
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 6), Bytes(plain.begin(), plain.begin() + 6));
  EXPECT_NE(stored, plain);
  EXPECT_EQ(ReadSingle<Times>(stored, scrambled), (Times{1, 2}));
  // Read without descrambling, the count is garbage.
  EXPECT_THROW(ReadSingle<Times>(stored), STWException);
}

class STWEnginePrefsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it installs the file system for the data folder. The
    // engine receives a raw pointer while the fixture keeps ownership, so TearDown must clear that
    // pointer before the store is destroyed.
    DataFolderTest::SetUp();
    _store = std::make_unique<Engine::FileKeyValueStore>(PathOf("engine_prefs"));
    Engine::SetKeyValueStore(_store.get());
  }
  void TearDown() override {
    Engine::SetKeyValueStore(nullptr);
    DataFolderTest::TearDown();
  }
  std::unique_ptr<Engine::FileKeyValueStore> _store;
};

TEST_F(STWEnginePrefsTest, StoresTheWholeFileAsBase64) {
  STWSettings prefs("key");
  prefs.saveLocation = STWSettings::SaveLocation::EnginePrefs;
  EXPECT_FALSE(STWStorage::Exists(prefs));
  // A missing key behaves unlike a missing file: the storage opens an empty stream, and the error
  // comes from the reader running out of data.
  EXPECT_THROW(STW::Load<Times>("key", &prefs), STWEndOfDataException)
      << "missing key: empty stream";

  STW::Save(Times{61.5f, 90}, "key", &prefs);
  // The 18 bytes are 6 of header, the count 2, and the floats 61.5 and 90. Eighteen divides by
  // three, so they become 24 characters without padding.
  EXPECT_EQ(*_store->GetString("key"), "6iADiAMAAgAAAAAAdkIAALRC");
  EXPECT_EQ(STWEnginePrefsStorage::FromBase64("6iADiAMAAgAAAAAAdkIAALRC"),
            SingleValue(Times{61.5f, 90}));
  EXPECT_EQ(STW::Load<Times>("key", &prefs), (Times{61.5f, 90}));

  _store->Reload();  // written through to the file
  EXPECT_TRUE(STWStorage::Exists(prefs));
  STWStorage::Delete(prefs);
  EXPECT_FALSE(_store->HasKey("key"));
}

TEST(STWEnginePrefs, Base64) {
  // Lengths 0 to 9 meet each remainder of a division by 3, and so each form of padding. The bytes
  // fall from 250 in steps of 31 down to 2, without wrapping.
  for (std::size_t n = 0; n < 10; ++n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(250 - 31 * i);
    EXPECT_EQ(STWEnginePrefsStorage::FromBase64(STWEnginePrefsStorage::ToBase64(b)), b) << n;
  }
  // Three bytes fill the group AAEC; the fourth stands alone and needs two padding signs, giving
  // Aw==.
  EXPECT_EQ(STWEnginePrefsStorage::ToBase64(Hex("00 01 02 03")), "AAECAw==");
  EXPECT_EQ(STWEnginePrefsStorage::FromBase64(" AAEC\nAw== "), Hex("00 01 02 03"));
  // In order: a length that is no multiple of four, data after padding, a lone character that
  // carries just 6 bits, a character outside the alphabet, and padding at the start.
  for (const char* bad : {"AAE", "AA=A", "A===", "AA*A", "=AAA"}) {
    EXPECT_THROW(STWEnginePrefsStorage::FromBase64(bad), STWInvalidDataException) << bad;
  }
}

TEST_F(STWFileStorageTest, SafeDeleteSwallowsErrors) {
  TestSupport::LogCapture log;
  EXPECT_TRUE(FileUtils::SafeDelete(PathOf("missing")));
  // Deleting a folder is the failure provoked here, even an empty one. The call reports it through
  // its result and one logged error, where a missing path counts as success.
  std::filesystem::create_directory(PathOf("folder"));
  EXPECT_FALSE(FileUtils::SafeDelete(PathOf("folder")));
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Could not delete " + PathOf("folder")), 1);
}

}  // namespace
