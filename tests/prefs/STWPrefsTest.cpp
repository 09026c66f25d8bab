// Tests of the preferences store: autosave, file layout, load and save error rules, entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/format/STWExceptions.h"
#include "persistence/prefs/STWPrefs.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Tamsel::Stowen;
using PrefsTest::Bytes;
using PrefsTest::Concat;
using PrefsTest::Hex;
using TestSupport::LogCapture;
using Mode = STWPrefs::AutosaveMode;

// Drives the preferences store over a test file system that counts writes and can make them fail
// through its beforeWrite hook. A test changes a store and then looks at the file bytes, the write
// count, the dirty flag and the log, or opens a second store on the same name so that the values
// have to come from the file. The settings decide the outcome of an error: whether it is thrown or
// reported, and whether a file with invalid data is deleted on loading. Entries and groups are
// tested as typed views of the same table of keys.
const Bytes kHeader = Hex("EA 20 03 88 03 00");
// The header followed by an entry count of 0 in four bytes, ten bytes in all.
const Bytes kEmptyTable = Hex("EA 20 03 88 03 00 00 00 00 00");

// With only a mode given, errors propagate and a file with invalid data is kept. Settings not
// named here keep their defaults.
STWPrefs::Settings With(Mode autosave, bool ignore = false, bool discard = false) {
  STWPrefs::Settings s;
  s.Autosave = autosave;
  s.IgnoreExceptions = ignore;
  s.DiscardFileOnInvalidData = discard;
  return s;
}

// The settings of "prefs" and of the discarding service stores.
const STWPrefs::Settings kGameStore = With(Mode::Sync, /*ignore=*/true, /*discard=*/false);
const STWPrefs::Settings kServiceStore = With(Mode::Disabled, /*ignore=*/true, /*discard=*/true);

// Counts only log entries of the Exception kind. Messages at Error level, such as a group argument
// of the wrong type, are not included.
int NonFatalReports(const LogCapture& log, const std::string& fragment = {}) {
  return log.Count(Engine::LogType::Exception, fragment);
}

class STWPrefsTest : public PrefsTest::DataFolderTest {};

// ---- autosave and writes ----------------------------------------------------------------------

TEST_F(STWPrefsTest, NewStoreWithoutFileIsEmptyAndWritesNothingUntilChanged) {
  STWPrefs prefs("store", With(Mode::Sync));
  EXPECT_TRUE(prefs.Data().Empty());
  EXPECT_FALSE(prefs.IsDirty());
  // Saving an unchanged store does nothing, so not even an empty table reaches the disk.
  prefs.Save();
  EXPECT_EQ(fs->WritesOf("store"), 0);
  EXPECT_FALSE(OnDisk("store"));
  EXPECT_EQ(prefs.Get<std::int32_t>("missing", 7), 7);
  EXPECT_FALSE(prefs.HasKey("missing")) << "a default is not stored";
}

// One script of operations with the writes and the dirty flag it must end with.
struct AutosaveCase {
  const char* name;
  Mode mode;
  bool disableAutosave;
  // Operations: 's' Set, 'S' Save, 'A' SaveAsync, 'c' Clear, 'e' enable autosave again.
  const char* script;
  int expectedWrites;
  bool dirtyAtEnd;
  friend void PrintTo(const AutosaveCase& c, std::ostream* os) { *os << c.name; }
};

class AutosaveTest : public STWPrefsTest, public ::testing::WithParamInterface<AutosaveCase> {};

TEST_P(AutosaveTest, WritesOncePerChangeOrSave) {
  const AutosaveCase& c = GetParam();
  STWPrefs prefs("store", With(c.mode));
  // A switch on the live store rather than a setting, so it is applied after construction; the
  // script can release it with 'e'.
  prefs.DisableAutosave = c.disableAutosave;
  int n = 0;
  // A character without a case does nothing, so a mistyped script shows only in the final counts.
  for (const char* op = c.script; *op; ++op) {
    switch (*op) {
      case 's':
        // The number grows with each set, so the expected counts do not depend on how an unchanged
        // value is treated.
        prefs.Set<std::int32_t>("k", ++n);
        break;
      case 'S':
        prefs.Save();
        break;
      case 'A':
        // The task has to be complete when SaveAsync returns, which is why the writes can be
        // counted without waiting.
        EXPECT_TRUE(prefs.SaveAsync().IsCompleted());
        break;
      case 'c':
        prefs.Clear();
        break;
      case 'e':
        prefs.DisableAutosave = false;
        break;
    }
  }
  EXPECT_EQ(fs->WritesOf("store"), c.expectedWrites);
  EXPECT_EQ(prefs.IsDirty(), c.dirtyAtEnd);
}

// In "sesS" with autosave suspended, the first set only marks the store dirty, 'e' resumes
// autosave, the second set writes the whole table and the last Save finds nothing to do: one
// write. In "ssSS" without autosave the first Save writes both changes and the second none. In
// "sc" the clear counts as a change, which gives two writes.
INSTANTIATE_TEST_SUITE_P(
    Modes, AutosaveTest,
    ::testing::Values(
        AutosaveCase{"SyncEverySet", Mode::Sync, false, "sss", 3, false},
        AutosaveCase{"SyncSaveAfterSetWritesNothingMore", Mode::Sync, false, "sSS", 1, false},
        AutosaveCase{"AsyncEverySet", Mode::Async, false, "ss", 2, false},
        AutosaveCase{"AsyncExplicitSaveOnlyWhenDirty", Mode::Async, false, "sA", 1, false},
        AutosaveCase{"DisabledOnlyMarksDirty", Mode::Disabled, false, "ss", 0, true},
        AutosaveCase{"DisabledSaveWritesOnce", Mode::Disabled, false, "ssSS", 1, false},
        AutosaveCase{"DisabledSaveAsyncWritesOnce", Mode::Disabled, false, "sAA", 1, false},
        AutosaveCase{"SuspendedSync", Mode::Sync, true, "ss", 0, true},
        AutosaveCase{"SuspendedThenResumed", Mode::Sync, true, "sesS", 1, false},
        AutosaveCase{"SyncClearWrites", Mode::Sync, false, "sc", 2, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(STWPrefsTest, ClearWritesTheTenByteEmptyTable) {
  STWPrefs prefs("store", With(Mode::Sync));
  prefs.Set<std::int32_t>("a", 1);
  prefs.Set<std::string>("b", "x");
  prefs.Clear();
  EXPECT_TRUE(prefs.Data().Empty());
  // Clear leaves a file that holds a table of no entries; it does not delete the file.
  EXPECT_EQ(FileBytes("store"), kEmptyTable);
}

TEST_F(STWPrefsTest, WritesAKeyedTableInInsertionOrder) {
  STWPrefs prefs("store", With(Mode::Sync));
  prefs.Set<std::int32_t>("a", 5);
  EXPECT_EQ(FileBytes("store"),
            Hex("EA 20 03 88 03 00 01 00 00 00 01 61 65 56 08 A8 E2 05 00 00 00"));
  // The four bytes after the header count the entries. They go from 1 to 2 here and stay at 2 when
  // "a" is set again.
  prefs.Set<bool>("b", true);
  prefs.Set<std::int32_t>("a", 6);  // replacing keeps the key's place
  EXPECT_EQ(FileBytes("store"), Hex("EA 20 03 88 03 00 02 00 00 00 01 61 65 56 08 A8 E2 06 00 00 00"
                                    "01 62 65 9c 7c 4d ad 01"));
}

TEST_F(STWPrefsTest, StoredValuesOfEveryKindReadBackInANewStore) {
  {
    STWPrefs prefs("store", With(Mode::Sync));
    prefs.Set<std::int32_t>("int", -12);
    prefs.Set<std::int64_t>("long", 1700000000123);
    prefs.Set<double>("double", 0.1);
    prefs.Set<bool>("bool", false);
    // A literal given without a type is stored as std::string. The typed read below would throw if
    // it were stored as anything else.
    prefs.Set("string", "grün");
    prefs.Set<std::vector<float>>("floats", {1.5f, 2});
  }
  // The first store has gone out of scope, so these values can only come from the file.
  STWPrefs prefs("store", With(Mode::Sync));
  EXPECT_EQ(prefs.Get<std::int32_t>("int", 0), -12);
  EXPECT_EQ(prefs.Get<std::int64_t>("long", 0), 1700000000123);
  EXPECT_EQ(prefs.Get<double>("double", 0), 0.1);
  EXPECT_EQ(prefs.Get<bool>("bool", true), false);
  EXPECT_EQ(prefs.Get<std::string>("string", ""), "grün");
  EXPECT_EQ(prefs.Get<std::vector<float>>("floats", {}), (std::vector<float>{1.5f, 2}));
  // One write for each of the six sets; closing the first store and loading the second add none.
  EXPECT_EQ(fs->WritesOf("store"), 6);
}

TEST_F(STWPrefsTest, ScrambledStoreRoundTripsAndKeepsTheHeaderClear) {
  STWPrefs::Settings settings = With(Mode::Sync);
  settings.EncryptionType = STWPrefs::EncryptionType::Obfuscation;
  {
    STWPrefs prefs("secret", settings);
    prefs.Set<std::string>("token", "abcdefgh");
  }
  const Bytes bytes = FileBytes("secret");
  ASSERT_GT(bytes.size(), 6u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), kHeader);
  // In clear text the count of a single entry would be 01 00 00 00, so a difference here shows
  // that the scrambling covers what follows the six header bytes.
  EXPECT_NE(Bytes(bytes.begin() + 6, bytes.begin() + 10), Hex("01 00 00 00"));
  EXPECT_EQ(STWPrefs("secret", settings).Get<std::string>("token", ""), "abcdefgh");
}

// ---- loading ----------------------------------------------------------------------------------

TEST_F(STWPrefsTest, RepeatedKeyInAFileKeepsTheLaterValue) {
  // Loading happens in the constructor, so the file has to be in place first. It announces two
  // entries, both for "a" with the values 1 and 2, and they end up as one entry with the value 2.
  PutFile("store", Concat({kHeader, Hex("02 00 00 00"), Hex("01 61 65 56 08 A8 E2 01 00 00 00"),
                           Hex("01 61 65 56 08 A8 E2 02 00 00 00")}));
  STWPrefs prefs("store", With(Mode::Sync));
  EXPECT_EQ(prefs.Data().Count(), 1u);
  EXPECT_EQ(prefs.Get<std::int32_t>("a", 0), 2);
}

// A version-2 tagged table: "a" = 32-bit integer 5, "b" = string "abc".
const Bytes kLegacyTable =
    Concat({Hex("EA 20 03 88 02 00"), Hex("7E 01 61 09 00 00 00 FF 56 08 A8 E2 05 00 00 00"),
            Hex("7E 01 62 09 00 00 00 FF ee f1 e9 fd 03 61 62 63")});

TEST_F(STWPrefsTest, LegacyTaggedFileIsReadAndRewrittenInVersion3AtTheNextSave) {
  PutFile("store", kLegacyTable);
  STWPrefs prefs("store", With(Mode::Sync));
  EXPECT_EQ(prefs.Get<std::int32_t>("a", 0), 5);
  EXPECT_EQ(prefs.Get<std::string>("b", ""), "abc");
  // Reading the older layout does not count as a change, so a store that is only read leaves its
  // file in version 2.
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_EQ(FileBytes("store"), kLegacyTable) << "loading alone rewrites nothing";

  // One change converts the whole file, because a save writes the full table: "a" and "b" move to
  // the new layout together with "c".
  prefs.Set<bool>("c", true);
  EXPECT_EQ(FileBytes("store"),
            Concat({kHeader, Hex("03 00 00 00"), Hex("01 61 65 56 08 A8 E2 05 00 00 00"),
                    Hex("01 62 65 ee f1 e9 fd 03 61 62 63"), Hex("01 63 65 9c 7c 4d ad 01")}));
}

// A damaged file, the settings it is opened with and what must be left afterwards.
struct LoadErrorCase {
  const char* name;
  Bytes file;
  STWPrefs::Settings settings;
  bool throws;       // construction fails
  bool fileDeleted;  // the file is gone afterwards
  int reports;       // non-fatal reports
  friend void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.name; }
};

class LoadErrorTest : public STWPrefsTest, public ::testing::WithParamInterface<LoadErrorCase> {};

// An unknown type identifier is data that is not in the format; a cut-off file or a newer
// version is another load error, which no store discards.
const Bytes kUnknownType = Concat({kHeader, Hex("01 00 00 00 01 61 65 01 02 03 04 05 00 00 00")});
// The value of "a" ends after two of its four bytes.
const Bytes kCutOff = Concat({kHeader, Hex("01 00 00 00 01 61 65 56 08 A8 E2 05 00")});
// The empty table with 04 in place of 03, so the version is the only thing that can be refused.
const Bytes kVersion4 = Hex("EA 20 03 88 04 00 00 00 00 00");
// The first entry starts with 41 where the readable version-2 table has 7E.
const Bytes kNotATag = Concat({Hex("EA 20 03 88 02 00"), Hex("41 01 61")});

TEST_P(LoadErrorTest, FollowsTheStoreSettings) {
  const LoadErrorCase& c = GetParam();
  PutFile("store", c.file);
  // The capture has to start before the store is built, since the constructor loads the file and
  // makes the report.
  LogCapture log;
  if (c.throws) {
    EXPECT_THROW(STWPrefs("store", c.settings), STWException);
  } else {
    STWPrefs prefs("store", c.settings);
    EXPECT_TRUE(prefs.Data().Empty());
    EXPECT_FALSE(prefs.IsDirty());
  }
  // Checked on both branches, because a load that throws must leave the file where it was.
  EXPECT_EQ(OnDisk("store"), !c.fileDeleted);
  EXPECT_EQ(NonFatalReports(log), c.reports);
}

// In these cases an error shows in just one way: it is thrown, or the file is deleted without a
// report, or it is reported once and the file stays. CutOffWithoutIgnoreThrows keeps its file even
// though discarding is switched on.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadErrorTest,
    ::testing::Values(
        LoadErrorCase{"UnknownTypeDiscarded", kUnknownType, kServiceStore, false, true, 0},
        LoadErrorCase{"UnknownTypeUnderPrefsReported", kUnknownType, kGameStore, false, false, 1},
        LoadErrorCase{"UnknownTypeWithoutIgnoreThrows", kUnknownType, With(Mode::Sync), true, false,
                      0},
        LoadErrorCase{"NotATagDiscarded", kNotATag, kServiceStore, false, true, 0},
        LoadErrorCase{"CutOffNotDiscardedButReported", kCutOff, kServiceStore, false, false, 1},
        LoadErrorCase{"CutOffWithoutIgnoreThrows", kCutOff, With(Mode::Sync, false, true), true,
                      false, 0},
        LoadErrorCase{"NewerVersionReported", kVersion4, kGameStore, false, false, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(STWPrefsTest, UnreadableFileUnderPrefsIsOverwrittenByTheNextChange) {
  // The type identifier in this file is 01 02 03 04, which read with the lowest byte first is
  // 0x04030201, or 67305985, the hash in the expected report.
  PutFile("prefs", kUnknownType);
  LogCapture log;
  STWPrefs prefs("prefs", kGameStore);
  // The report names the file and the key of the damaged entry.
  EXPECT_EQ(NonFatalReports(log, "STWInvalidDataException: " + PathOf("prefs") +
                                     ": entry 1 (key \"a\"): Invalid hash: 67305985"),
            1);
  // The failed load left an empty table, so this autosave replaces the damaged file with "b" alone
  // and the old entry is gone.
  prefs.Set<std::int32_t>("b", 2);
  EXPECT_EQ(STWPrefs("prefs", kGameStore).Get<std::int32_t>("b", 0), 2);
  EXPECT_FALSE(STWPrefs("prefs", kGameStore).HasKey("a"));
}

// ---- save errors ------------------------------------------------------------------------------

TEST_F(STWPrefsTest, InvalidDataWhileWritingDeletesTheFileAndWritesOnceMore) {
  // These settings keep a file that is invalid on loading, yet invalid data during a save still
  // deletes it.
  STWPrefs prefs("store", kGameStore);
  // Puts a good file on disk first, so that there is something for the failing save to delete.
  prefs.Set<std::int32_t>("a", 1);
  ASSERT_TRUE(OnDisk("store"));
  int failures = 1;
  bool mainGoneAtRetry = false;
  fs->beforeWrite = [&](const std::string& name) {
    // New content goes to store_tmp first, so the hook acts on that name and lets others pass.
    if (name != "store_tmp") return;
    // With failures at 1, the first attempt throws and the second gets past this line to record
    // whether the main file is gone.
    if (failures-- > 0) throw STWInvalidDataException("injected");
    mainGoneAtRetry = !OnDisk("store");
  };
  LogCapture log;
  prefs.Set<std::int32_t>("a", 2);
  EXPECT_EQ(NonFatalReports(log, "STWInvalidDataException: injected"), 1);
  EXPECT_TRUE(mainGoneAtRetry) << "the stored data is deleted before the second try";
  EXPECT_FALSE(prefs.IsDirty());
  // The second attempt writes the table held in memory, so the new value survives the deletion of
  // the file.
  EXPECT_EQ(STWPrefs("store", kGameStore).Get<std::int32_t>("a", 0), 2);
}

struct SaveErrorCase {
  const char* name;
  int failingWrites;  // consecutive failing writes of the temporary file
  bool invalidData;   // they fail with STWInvalidDataException, else with a file error
  bool ignore;
  int expectedWrites;
  int reports;
  bool throws;
  friend void PrintTo(const SaveErrorCase& c, std::ostream* os) { *os << c.name; }
};

class SaveErrorTest : public STWPrefsTest, public ::testing::WithParamInterface<SaveErrorCase> {};

TEST_P(SaveErrorTest, ReportsOrPropagatesAndStaysDirty) {
  const SaveErrorCase& c = GetParam();
  STWPrefs prefs("store", With(Mode::Sync, c.ignore));
  int failures = c.failingWrites;
  fs->beforeWrite = [&](const std::string& name) {
    // The name is tested first, so the countdown moves only on writes of the temporary file.
    if (name != "store_tmp" || failures-- <= 0) return;
    if (c.invalidData) throw STWInvalidDataException("injected");
    throw Engine::FileError("disk full", name);
  };
  LogCapture log;
  if (c.throws) {
    // Autosave runs inside Set, so an error that is not ignored comes out of the call that made
    // the change.
    EXPECT_ANY_THROW(prefs.Set<std::int32_t>("a", 1));
  } else {
    prefs.Set<std::int32_t>("a", 1);
  }
  // Failed attempts count as writes too: a single file error gives 1 although nothing was stored.
  EXPECT_EQ(fs->WritesOf("store"), c.expectedWrites);
  EXPECT_EQ(NonFatalReports(log), c.reports);
  EXPECT_TRUE(prefs.IsDirty());
  EXPECT_EQ(prefs.Get<std::int32_t>("a", 0), 1) << "the table keeps the change";

  // With the hook gone, a plain Save writes the change that the failed autosave left pending. This
  // works only because the store stayed dirty.
  fs->beforeWrite = nullptr;
  prefs.Save();
  EXPECT_FALSE(prefs.IsDirty()) << "the next save tries again";
  EXPECT_EQ(STWPrefs("store", kGameStore).Get<std::int32_t>("a", 0), 1);
}

// A file error is not retried, while invalid data gets a second attempt. When both attempts fail,
// ignoring errors gives two reports; otherwise the first failure is reported and the second
// thrown, hence one report together with an exception.
INSTANTIATE_TEST_SUITE_P(
    Errors, SaveErrorTest,
    ::testing::Values(SaveErrorCase{"FileErrorIgnored", 1, false, true, 1, 1, false},
                      SaveErrorCase{"FileErrorPropagates", 1, false, false, 1, 0, true},
                      SaveErrorCase{"InvalidDataTwiceIgnored", 2, true, true, 2, 2, false},
                      SaveErrorCase{"InvalidDataTwicePropagates", 2, true, false, 2, 1, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(STWPrefsTest, UnwritableValueFailsEveryWriteUntilItIsReplaced) {
  STWPrefs prefs("store", kGameStore);
  LogCapture log;
  prefs.Set<char16_t>("bad", u'\xD800');  // a lone surrogate cannot be written
  prefs.Set<std::int32_t>("other", 1);
  // Each set saves the whole table, so the bad value fails its own write and then the one for
  // "other" as well.
  EXPECT_EQ(NonFatalReports(log, "Surrogate"), 2);
  EXPECT_TRUE(prefs.IsDirty());
  EXPECT_FALSE(OnDisk("store"));
  // Replacing the bad value is enough to recover: this save also brings "other" to disk, which had
  // been waiting in memory.
  prefs.Set<char16_t>("bad", u'x');
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_EQ(STWPrefs("store", kGameStore).Get<std::int32_t>("other", 0), 1);
}

TEST_F(STWPrefsTest, NullStringIsRefusedAndLeavesTheStoreWritable) {
  STWPrefs prefs("store", kGameStore);
  prefs.Set("name", "before");
  const char* none = nullptr;
  // Thrown even though this store ignores exceptions, since that setting covers loading and saving
  // and not bad arguments. The refusal leaves the old value in the table and the store clean.
  EXPECT_THROW(prefs.Set("name", none), std::invalid_argument);
  EXPECT_EQ(prefs.Get<std::string>("name", ""), "before");
  EXPECT_FALSE(prefs.IsDirty());
  prefs.Set<std::int32_t>("n", 3);
  EXPECT_EQ(STWPrefs("store", kGameStore).Get<std::string>("name", ""), "before");
}

struct NotSerializable {
  int x = 0;
};

TEST_F(STWPrefsTest, TypeWithoutSerializerIsRefusedAtSet) {
  STWPrefs prefs("store", kGameStore);
  // Refused before the value enters the table; once inside, it would make each later save fail.
  EXPECT_THROW(prefs.Set("x", NotSerializable{}), STWTypeNotSupportedException);
  EXPECT_FALSE(prefs.HasKey("x"));
  EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(STWPrefsTest, SaveAsyncKeepsTheErrorInItsTaskAndAsyncAutosaveRaisesIt) {
  STWPrefs prefs("store", With(Mode::Async));
  // Fails every write, whatever the file name.
  fs->beforeWrite = [](const std::string& name) { throw Engine::FileError("disk full", name); };
  // The asynchronous mode does not hide the error: Set throws it to the caller.
  EXPECT_THROW(prefs.Set<std::int32_t>("a", 1), Engine::FileError);
  // The failed autosave left the store dirty, so this call tries to write again. Without a pending
  // change there would be no error for the task to hold.
  const STWPrefs::SaveTask task = prefs.SaveAsync();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Get(), Engine::FileError);
}

// ---- typed reads and entries ------------------------------------------------------------------

TEST_F(STWPrefsTest, ReadingAnotherTypeThanStoredIsATypeError) {
  STWPrefs prefs("store", kGameStore);
  prefs.Set<std::int32_t>("n", 4);
  // Types have to match exactly. Even a 32-bit integer is not widened to 64 bits, and the default
  // does not cover up a mismatch.
  EXPECT_THROW(prefs.Get<std::int64_t>("n", 0), STWTypeMismatchException);
  EXPECT_THROW(prefs.Get<std::string>("n", std::string("default")), STWTypeMismatchException);
  EXPECT_THROW(prefs.Entry<bool>("n", false).Value(), STWTypeMismatchException);
}

TEST_F(STWPrefsTest, EntryIsCachedPerKeyAndKeepsItsFirstDefault) {
  STWPrefs prefs("store", kGameStore);
  DataEntry<std::int32_t>& first = prefs.Entry<std::int32_t>("n", 3);
  // The entry for "n" exists already, so the default 9 is dropped and reads of the absent key keep
  // giving 3.
  DataEntry<std::int32_t>& again = prefs.Entry<std::int32_t>("n", 9);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(again.Value(), 3);
  // The cached entry is bound to its first value type, so asking for the same key with another
  // type is an error.
  EXPECT_THROW(prefs.Entry<std::int64_t>("n", 0), STWTypeMismatchException);
  EXPECT_EQ(first.Key, "n");
}

TEST_F(STWPrefsTest, EntryDefaultFunctionRunsOnEveryReadOfAnAbsentKey) {
  STWPrefs prefs("store", kGameStore);
  int calls = 0;
  // The function's result is not kept: the first read gives 1 * 10 and the second 2 * 10, and
  // neither stores the key. After SetValue the stored 5 is returned.
  DataEntry<std::int32_t>& entry =
      prefs.Entry<std::int32_t>("n", [&calls]() { return ++calls * 10; });
  EXPECT_EQ(entry.Value(), 10);
  EXPECT_EQ(entry.Value(), 20);
  EXPECT_FALSE(prefs.HasKey("n"));
  entry.SetValue(5);
  EXPECT_EQ(entry.Value(), 5);
}

TEST_F(STWPrefsTest, SettingTheSameValueTwiceWritesTwiceAndNotifiesTwice) {
  STWPrefs prefs("store", kGameStore);
  DataEntry<std::int32_t>& entry = prefs.Entry<std::int32_t>("n", 0);
  std::vector<std::pair<int, int>> will, changed;
  // ValueWillChange is a single function set by assignment, while ValueChanged takes several
  // listeners.
  entry.ValueWillChange = [&](const int& o, const int& n) { will.emplace_back(o, n); };
  entry.ValueChanged().AddListener([&](const int& o, const int& n) {
    changed.emplace_back(o, n);
    EXPECT_EQ(prefs.Get<std::int32_t>("n", -1), n) << "notified after storing";
  });
  entry.SetValue(5);
  entry.SetValue(5);
  EXPECT_EQ(fs->WritesOf("store"), 2);
  // The first old value is the default 0, as the key is still absent. The second pair has equal
  // values and is reported all the same.
  const std::vector<std::pair<int, int>> expected{{0, 5}, {5, 5}};
  EXPECT_EQ(will, expected);
  EXPECT_EQ(changed, expected);
}

TEST_F(STWPrefsTest, TwoHandlesOfOneKeyNeverDisagree) {
  STWPrefs prefs("store", kGameStore);
  DataEntry<std::string>& entry = prefs.Entry<std::string>("s", std::string("x"));
  // This set bypasses the entry, yet its next read must show the new value, and after Clear its
  // default again. An entry that kept its own copy would fail here.
  prefs.Set("s", "direct");
  EXPECT_EQ(entry.Value(), "direct");
  prefs.Clear();
  EXPECT_EQ(entry.Value(), "x");
}

TEST_F(STWPrefsTest, RefusedValueStoresNothingAndNotifiesNobody) {
  STWPrefs prefs("store", kGameStore);
  // The last argument decides which values are accepted, here 0 and above.
  DataEntry<std::int32_t>& entry =
      prefs.Entry<std::int32_t>("n", 1, [](const std::int32_t& v) { return v >= 0; });
  int calls = 0;
  entry.ValueWillChange = [&](const int&, const int&) { ++calls; };
  entry.ValueChanged().AddListener([&](const int&, const int&) { ++calls; });
  try {
    // Validation comes before any effect of SetValue, so -4 reaches neither the callbacks nor the
    // table nor the file.
    entry.SetValue(-4);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Value validation failed: -4");
  }
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(prefs.HasKey("n"));
  EXPECT_EQ(fs->WritesOf("store"), 0);
}

TEST_F(STWPrefsTest, RemovedCallbackIsNotCalledAndOthersRunInSubscriptionOrder) {
  STWPrefs prefs("store", kGameStore);
  DataEntry<bool>& entry = prefs.Entry<bool>("b", false);
  std::string order;
  entry.ValueChanged().AddListener([&](const bool&, const bool&) { order += "1"; });
  // Subscribe returns a handle that can end this one subscription later.
  Tamsel::Subscription second =
      entry.ValueChanged().Subscribe([&](const bool&, const bool&) { order += "2"; });
  entry.ValueChanged().AddListener([&](const bool&, const bool&) { order += "3"; });
  // Removes the middle callback, so the result "13" shows both that it is gone and that the others
  // keep their order.
  second.Reset();
  EXPECT_FALSE(second.active());
  entry.SetValue(true);
  EXPECT_EQ(order, "13");
}

// ---- groups -----------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::string prefix;
  std::string separator;
  std::vector<std::shared_ptr<const Argument>> arguments;
  std::vector<ArgumentValue> values;
  std::string expectedKey;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class GroupKeyTest : public STWPrefsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GroupKeyTest, BuildsPrefixThenValuesJoinedBySeparator) {
  const KeyCase& c = GetParam();
  STWPrefs prefs("store", kGameStore);
  // The default is given as a function here, followed by the separator and the argument list.
  auto& group = prefs.Group<std::int32_t>(
      c.prefix, []() { return 0; }, c.separator, c.arguments);
  EXPECT_EQ(group.MakeKey(c.values), c.expectedKey);
  group.SetValue(7, c.values);
  // A group has no storage of its own: its value is found under the built key by a plain Get on
  // the store.
  EXPECT_EQ(prefs.Get<std::int32_t>(c.expectedKey, 0), 7);
  EXPECT_EQ(group.GetValue(c.values), 7);
}

// The separator stands only between values, not after the prefix: "level" with "x" and 3 gives
// "levelx_3", while "p_" brings its own underscore. A bool appears as True with a capital letter.
INSTANTIATE_TEST_SUITE_P(
    Keys, GroupKeyTest,
    ::testing::Values(
        KeyCase{"OneString", "p_", "_", {Argument::Of<std::string>("name")}, {"abc"}, "p_abc"},
        KeyCase{"StringAndInt",
                "level",
                "_",
                {Argument::Of<std::string>("world"), Argument::Of<std::int32_t>("n")},
                {"x", std::int32_t{3}},
                "levelx_3"},
        KeyCase{"BoolAndDoubleOtherSeparator",
                "k",
                "-",
                {Argument::Of<bool>("on"), Argument::Of<double>("scale")},
                {true, 2.5},
                "kTrue-2.5"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(STWPrefsTest, GroupRefusesAWrongNumberOfArguments) {
  STWPrefs prefs("store", kGameStore);
  auto& group = prefs.Group<std::int32_t>(
      "g_", 0, {Argument::Of<std::string>("a"), Argument::Of<std::int32_t>("b")});
  try {
    // One value for two arguments could still be joined into a plausible key such as "g_only", so
    // a wrong count is thrown and not merely logged.
    group.GetValue({"only"});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid number of arguments (1, expected 2)");
  }
}

TEST_F(STWPrefsTest, GroupArgumentOfTheWrongTypeIsLoggedAndStillUsed) {
  STWPrefs prefs("store", kGameStore);
  auto& group = prefs.Group<std::int32_t>("lvl_", 0, {Argument::Of<std::int32_t>("level")});
  LogCapture log;
  // The text "7" is given where an int is expected. The mismatch is logged, but the value is still
  // stored under "lvl_7".
  group.SetValue(4, {"7"});
  EXPECT_EQ(log.Count(Engine::LogType::Error,
                      "Argument level validation failed: Expected type int, got std::string"),
            1);
  EXPECT_EQ(prefs.Get<std::int32_t>("lvl_7", 0), 4);
}

TEST_F(STWPrefsTest, GroupIsCachedByPrefixAndNotifiesWithItsArguments) {
  STWPrefs prefs("store", kGameStore);
  auto& group =
      prefs.Group<std::string>("msg_", std::string("none"), {Argument::Of<std::int32_t>("id")});
  // Only the prefix identifies a cached group, so the different default and the empty argument
  // list have no effect and the first group is returned.
  EXPECT_EQ(&prefs.Group<std::string>("msg_", std::string("other"), {}), &group);
  // The value type is still compared, so the same prefix with another type is an error.
  EXPECT_THROW(prefs.Group<std::int32_t>("msg_", 0, {}), STWTypeMismatchException);

  std::vector<std::string> seen;
  // The span does not own the argument values, so the callback turns them into text at once
  // instead of keeping the span.
  group.ValueWillChange = [&](const std::string& o, const std::string& n,
                              std::span<const ArgumentValue> a) {
    seen.push_back("will " + o + ">" + n + "@" + a[0].Text());
  };
  group.ValueChanged().AddListener(
      [&](const std::string& o, const std::string& n, std::span<const ArgumentValue> a) {
        seen.push_back("did " + o + ">" + n + "@" + a[0].Text());
      });
  group.SetValue("shown", {std::int32_t{12}});
  group.SetValue("shown", {std::int32_t{12}});
  // Each set runs the "will" callback before the "did" one. The first old value is the default
  // "none", and the repeated set is announced and written like a real change.
  EXPECT_EQ(seen, (std::vector<std::string>{"will none>shown@12", "did none>shown@12",
                                            "will shown>shown@12", "did shown>shown@12"}));
  EXPECT_EQ(fs->WritesOf("store"), 2);
}

}  // namespace
