// The device identifier: made once, kept in the data folder, replaced only when damaged.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/system/DeviceIdentifier.h"
#include "tests/support/LogCapture.h"
#include "tests/system/TestFileSystem.h"

namespace {

using Engine::DeviceIdentifier;
using TestSupport::TestFileSystem;

// Tests how the identifier is created, stored, read back and replaced, using a separate
// TestFileSystem for each independent case so that no stored file carries over. The helpers in
// front build the path of the identifier file and move text in and out of it as bytes. With them a
// test can plant a file before LoadOrCreate and compare the exact contents afterwards.
std::string FilePath(const TestFileSystem& fs) {
  return fs.PersistentDataPath() + "/" + std::string(DeviceIdentifier::FileName);
}

// Copies the whole byte range, so zero bytes and the final newline survive for exact comparisons.
std::string ReadText(const TestFileSystem& fs, const std::string& path) {
  auto bytes = fs.ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

void WriteText(TestFileSystem& fs, const std::string& path, const std::string& text) {
  // A new TestFileSystem has no data folder yet, so it is made before the file is written.
  fs.CreateDirectories(fs.PersistentDataPath());
  fs.WriteFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, false);
}

TEST(DeviceIdentifier, StableAcrossLoadsAndKeptInTheDataFolder) {
  TestFileSystem fs;  // the data folder does not exist yet
  std::string first = DeviceIdentifier::LoadOrCreate(fs);
  EXPECT_TRUE(DeviceIdentifier::IsWellFormed(first)) << first;
  ASSERT_TRUE(fs.FileExists(FilePath(fs)));
  EXPECT_EQ(ReadText(fs, FilePath(fs)), first + "\n");
  EXPECT_FALSE(fs.FileExists(FilePath(fs) + "_tmp"));
  EXPECT_EQ(DeviceIdentifier::LoadOrCreate(fs), first);
  // The second load must leave the file as it was, not just return the same identifier.
  EXPECT_EQ(ReadText(fs, FilePath(fs)), first + "\n");

  TestFileSystem other;  // another device (or a wiped data folder) gets another identifier
  EXPECT_NE(DeviceIdentifier::LoadOrCreate(other), first);
}

TEST(DeviceIdentifier, AStoredIdentifierIsReadAsItIs) {
  TestFileSystem fs;
  const std::string stored = "0123456789abcdef0123456789abcdef";
  // The bare 32 digits and the digits with one newline, the form LoadOrCreate itself writes, are
  // both valid. Two newlines count as damage in the next test.
  for (const std::string& text : {stored, stored + "\n"}) {
    WriteText(fs, FilePath(fs), text);
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(fs), stored);
  }
}

TEST(DeviceIdentifier, ADamagedFileIsReplaced) {
  // A valid identifier has exactly 32 lower-case hexadecimal digits. The last entry has the right
  // length but a zero byte inside: 16 digits, the zero, then 15 digits. Its literal is split in
  // two because \0 followed directly by 123 would be read as the octal escape \012 and a 3.
  const std::string damaged[] = {
      "",
      "0123456789abcdef0123456789abcde",    // 31 digits
      "0123456789abcdef0123456789abcdef0",  // 33 digits
      "0123456789ABCDEF0123456789ABCDEF",   // upper case is not what we write
      "0123456789abcdef0123456789abcdeg",
      "0123456789abcdef0123456789abcdef\n\n",
      std::string("0123456789abcdef\0"
                  "123456789abcdef",
                  32),
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(testing::PrintToString(text));
    // A new capture for each text makes the expected count of 1 refer to this file alone.
    TestSupport::LogCapture log;
    TestFileSystem fs;
    WriteText(fs, FilePath(fs), text);
    std::string id = DeviceIdentifier::LoadOrCreate(fs);
    EXPECT_TRUE(DeviceIdentifier::IsWellFormed(id));
    EXPECT_EQ(ReadText(fs, FilePath(fs)), id + "\n");
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "damaged"), 1);
    // The replacement must itself be readable, otherwise each start would produce another
    // identifier.
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(fs), id);
  }
}

TEST(DeviceIdentifier, AFailedWriteStillGivesAnIdentifierAndLeavesNoTemporaryFile) {
  TestSupport::LogCapture log;
  TestFileSystem fs;
  fs.failWrites = true;
  // The caller still gets a usable identifier, but it is not stored, so a later call cannot find
  // it again.
  std::string id = DeviceIdentifier::LoadOrCreate(fs);
  EXPECT_TRUE(DeviceIdentifier::IsWellFormed(id));
  EXPECT_FALSE(fs.FileExists(FilePath(fs)));
  EXPECT_FALSE(fs.FileExists(FilePath(fs) + "_tmp"));
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "not stored"), 1);
  // Once writing works again the identifier is made and kept.
  fs.failWrites = false;
  // Not compared with id: that one was never stored, so only the identifier made from here on has
  // to last.
  std::string kept = DeviceIdentifier::LoadOrCreate(fs);
  EXPECT_EQ(DeviceIdentifier::LoadOrCreate(fs), kept);
}

TEST(DeviceIdentifier, GeneratedIdentifiersAreWellFormedAndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = DeviceIdentifier::Generate();
    ASSERT_TRUE(DeviceIdentifier::IsWellFormed(id)) << id;
    seen.insert(id);
  }
  // The set drops duplicates, so a size of 1000 means that no two identifiers were equal.
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
