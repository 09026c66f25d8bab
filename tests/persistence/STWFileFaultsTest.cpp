// The file medium on a real folder against damage and hostile files: empty copies, deletes of
// every copy, planted links, oversized and non-regular files, errors that name their file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/format/STWExceptions.h"
#include "persistence/prefs/STWPrefs.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWFileStorage.h"
#include "tests/persistence/STWTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Tamsel::Stowen;
using namespace StwTest;

namespace {

using Times = std::vector<float>;

// Drives the save and load facade and the preference store on a real folder where the damage has
// been laid out beforehand. A test puts files down by hand, makes the public calls, and then looks
// at the value returned, the files left on disk and the captured log. Message() runs a call and
// gives the text of the std::exception it throws, or an empty string when the call returns, so one
// comparison covers both the failure and its wording. An exception of another type passes straight
// through it.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Shared by the plain tests here and, as a base, by the parameterised suite for empty main files.
class STWFileFaults : public DataFolderTest {};

// ---- empty files --------------------------------------------------------------------------

struct EmptyMainCase {
  // Also used as the suffix of the test name, so it has to stay within letters and digits.
  const char* name;
  std::optional<Times> temporary;  // the other copy beside the empty main file
  std::optional<Times> expected;   // what a load gives; none: it fails, naming the file
};

// TEST_P needs both bases: the fixture supplies the folder and its helpers, WithParamInterface
// supplies GetParam().
class STWEmptyMainFile : public STWFileFaults,
                         public ::testing::WithParamInterface<EmptyMainCase> {};

// With {3, 4} in the temporary file the load returns {3, 4} and logs that the main file is empty.
// With no other copy the load throws, and the same words appear in the exception.
TEST_P(STWEmptyMainFile, IsDamageAndTheNextCopyIsRead) {
  const EmptyMainCase& c = GetParam();
  PutFile("x", {});
  if (c.temporary) PutFile("x_tmp", SingleValue(*c.temporary));
  TestSupport::LogCapture log;
  if (c.expected) {
    // A list with no elements is still a good copy: its file holds the six header bytes and a
    // count of 0, ten bytes in all. Only a file of zero bytes counts as damage.
    EXPECT_EQ(STW::Load<Times>("x"), *c.expected);
    EXPECT_TRUE(log.Contains("The file " + PathOf("x") + " is empty"));
  } else {
    EXPECT_NE(Message([] { STW::Load<Times>("x"); }).find(PathOf("x") + " is empty"),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, STWEmptyMainFile,
                         ::testing::Values(EmptyMainCase{"GoodTemporaryBeside", Times{3, 4},
                                                         Times{3, 4}},
                                           EmptyMainCase{"EmptyTemporaryBeside", Times{}, Times{}},
                                           EmptyMainCase{"Alone", std::nullopt, std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(STWFileFaults, EmptyPreferenceFileDoesNotHideTheTemporaryCopy) {
  {
    // The inner scope ends this store before its file is renamed, so no open object refers to the
    // old name.
    STWPrefs prefs("prefs");
    prefs.Set<std::int32_t>("grids_solved", 41);
  }
  // Leaves the good data under the temporary name alone; the empty file put down next takes over
  // the main name.
  std::filesystem::rename(PathOf("prefs"), PathOf("prefs_tmp"));
  PutFile("prefs", {});
  TestSupport::LogCapture log;
  STWPrefs::Settings settings;
  settings.IgnoreExceptions = true;
  STWPrefs prefs("prefs", settings);
  // A store that had started empty would give the default of 0, so 41 shows that the temporary
  // copy was read.
  EXPECT_EQ(prefs.Get<std::int32_t>("grids_solved", 0), 41);
  EXPECT_TRUE(log.Contains(PathOf("prefs") + " is empty"));
  // The next write keeps the counter.
  prefs.Set<std::int32_t>("grids_solved", 42);
  // A second store reads the file while prefs is still alive, so the value must have been written
  // by Set itself and not by a destructor.
  EXPECT_EQ(STWPrefs("prefs").Get<std::int32_t>("grids_solved", 0), 42);
}

// A kill between the creation of a temporary file and its write leaves it empty: it is no copy
// (nothing to report), and the next write removes it.
TEST_F(STWFileFaults, EmptyTemporaryFileIsNoCopyAndTheNextWriteRemovesIt) {
  const struct {
    const char* name;
    std::optional<Times> main;
  } cases[] = {{"alone", std::nullopt}, {"beside a main file", Times{5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The save at the end of the first round leaves x behind, so each round starts by removing it.
    std::filesystem::remove(PathOf("x"));
    PutFile("x_tmp", {});
    if (c.main) PutFile("x", SingleValue(*c.main));
    TestSupport::LogCapture log;
    // An empty temporary file on its own does not count as saved data.
    EXPECT_EQ(STW::Exists("x"), c.main.has_value());
    if (c.main) {
      EXPECT_EQ(STW::Load<Times>("x"), *c.main);
    } else {
      // The data is reported as missing, not as damaged.
      EXPECT_NE(Message([] { STW::Load<Times>("x"); }).find("No file or backup found"),
                std::string::npos);
    }
    STW::Save(Times{7}, "x");
    EXPECT_FALSE(OnDisk("x_tmp"));
    EXPECT_EQ(STW::Load<Times>("x"), Times{7});
    // Checked last so that it covers the Exists, Load and Save calls together.
    EXPECT_FALSE(log.Contains("is empty"));
  }
}

TEST_F(STWFileFaults, EmptyTemporaryPreferenceFileOpensAnEmptyStoreWithoutAReport) {
  PutFile("prefs_tmp", {});
  TestSupport::LogCapture log;
  STWPrefs::Settings settings;
  settings.IgnoreExceptions = true;
  STWPrefs prefs("prefs", settings);
  EXPECT_TRUE(prefs.Data().Empty());
  prefs.Set<std::int32_t>("grids_solved", 1);
  EXPECT_FALSE(OnDisk("prefs_tmp"));
  EXPECT_EQ(STWPrefs("prefs").Get<std::int32_t>("grids_solved", 0), 1);
  // With IgnoreExceptions set, a constructor that returns proves little. A failure that was
  // swallowed would show in the log, hence the counts.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  EXPECT_FALSE(log.Contains("is empty"));
}

// ---- deleting -----------------------------------------------------------------------------

TEST_F(STWFileFaults, DeletedDataStaysDeletedWhateverCopiesWereLeft) {
  // One leftover at a time. If Delete removed x alone, the {2} in the other copy could come back
  // on a later load.
  for (const char* leftover : {"x_tmp", "x_bak"}) {
    STW::Save(Times{1}, "x");
    PutFile(leftover, SingleValue(Times{2}));
    STW::Delete("x");
    EXPECT_FALSE(STW::Exists("x")) << leftover;
    EXPECT_FALSE(OnDisk(leftover));
    // Asks for backups as well, so that a surviving x_bak would be loaded here instead of giving
    // an error.
    STWSettings backups("x");
    backups.useBackupFile = true;
    EXPECT_NE(Message([&] { STW::Load<Times>("x", &backups); }), "") << leftover;
  }
}

// The narrower delete: only the temporary copy goes, and the load gives the {1} of the main file,
// not the {2} beside it.
TEST_F(STWFileFaults, DeleteTemporaryKeepsTheMainFile) {
  STW::Save(Times{1}, "x");
  PutFile("x_tmp", SingleValue(Times{2}));
  STW::DeleteTemporary("x");
  EXPECT_FALSE(OnDisk("x_tmp"));
  EXPECT_EQ(STW::Load<Times>("x"), Times{1});
}

// ---- planted links ------------------------------------------------------------------------

TEST_F(STWFileFaults, SaveNeverWritesThroughAPlantedTemporaryLink) {
  // The victim lies outside the data folder, so a save that followed the link would change a file
  // that does not belong to it.
  TestSupport::TempDir elsewhere("lg-victim");
  const std::string victim = elsewhere / "victim";
  TestSupport::WriteFile(victim, "precious");
  // This save comes before the link is planted. It provides the {1} that the refused save must
  // leave in place.
  STW::Save(Times{1}, "x");
  ASSERT_EQ(::symlink(victim.c_str(), PathOf("x_tmp").c_str()), 0);

  TestSupport::LogCapture quiet;
  const std::string error = Message([] { STW::Save(Times{2}, "x"); });
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
  EXPECT_EQ(TestSupport::ReadFile(victim), "precious");
  // The refused save stopped before it touched the main file.
  EXPECT_EQ(STW::Load<Times>("x"), Times{1});
}

TEST_F(STWFileFaults, StaleTemporaryFileIsReplacedNotAppendedTo) {
  STW::Save(Times{1}, "x");
  // The stale copy is 6 + 4 + 8 * 4 = 42 bytes long and the new one 6 + 4 + 4 = 14. Appending, or
  // writing over the front without truncating, would leave a longer file than the one expected
  // below.
  PutFile("x_tmp", SingleValue(Times{9, 9, 9, 9, 9, 9, 9, 9}));
  STW::Save(Times{2}, "x");
  EXPECT_EQ(FileBytes("x"), SingleValue(Times{2}));
  EXPECT_FALSE(OnDisk("x_tmp"));
}

// ---- bounded reads ------------------------------------------------------------------------

TEST_F(STWFileFaults, OversizedFileIsRefusedWithoutReadingIt) {
  // A sparse file: its size costs no disk space and a whole read would take a gigabyte.
  STW::Save(Times{1}, "x");
  // Growing the file keeps the saved value at its front and fills the rest with zeros. A load that
  // skipped the size check would therefore meet good data first.
  ASSERT_EQ(::truncate(PathOf("x").c_str(), off_t{1} << 30), 0);
  const std::string error = Message([] { STW::Load<Times>("x"); });
  EXPECT_NE(error.find("more than the limit"), std::string::npos) << error;
  EXPECT_NE(error.find(PathOf("x")), std::string::npos) << error;
}

TEST_F(STWFileFaults, FifoIsRefusedInsteadOfWaitedOn) {
  ASSERT_EQ(::mkfifo(PathOf("x").c_str(), 0600), 0);
  // FileExists asks for a regular file, so the facade sees no data at all.
  EXPECT_FALSE(STW::Exists("x"));
  // Goes to the file system directly, since the facade does not see the FIFO. The type of the file
  // decides here, not the limit of 100.
  const std::string error =
      Message([this] { Engine::FileSystem().ReadFileBounded(PathOf("x"), 100); });
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// ---- errors name their file ---------------------------------------------------------------

TEST_F(STWFileFaults, ReadErrorsNameTheFileAndEscapeDamagedBytes) {
  // A version-3 table whose first key holds raw control bytes, then a value cut off.
  PutFile("store", Bytes{0xEA, 0x20, 0x03, 0x88, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 'k',
                         0x1B, 0xFF, 0x65, 0x56});
  // The constructor reads the file, so it is the one to throw. The data promises one entry with a
  // three-byte key, and then ends inside the four-byte type identifier, of which only 0x56 is
  // there.
  const std::string error = Message([] { STWPrefs prefs("store"); });
  EXPECT_NE(error.find(PathOf("store")), std::string::npos) << error;
  // 0xFF is not valid UTF-8, yet the message shows the byte as it was in the file and not a
  // replacement character.
  EXPECT_NE(error.find("key \"k\\x1B\\xFF\""), std::string::npos) << error;
  // The whole message must be printable ASCII. Where char is signed, 0xFF is negative and fails
  // the first comparison; where it is unsigned, it fails the second.
  for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << error;
}

TEST(STWEscape, KeepsPrintableTextAndEscapesTheRest) {
  EXPECT_EQ(STWEscape("Lex/de"), "Lex/de");
  // Seven bytes go in, counted by hand because one of them is zero. A backslash is doubled so that
  // escaped output cannot be mistaken for text that held a backslash, and a letter outside ASCII
  // comes out byte by byte.
  EXPECT_EQ(STWEscape(std::string("a\\b\n\0\xC3\x9C", 7)), "a\\\\b\\x0A\\x00\\xC3\\x9C");
  // The limit counts the text alone; the three dots come on top, seven characters in all.
  EXPECT_EQ(STWEscape(std::string(70, 'a'), 4), "aaaa...");
}

}  // namespace
