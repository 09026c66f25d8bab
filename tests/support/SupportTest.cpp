// The shared temporary folder and whole-file helpers: fresh folders, removal, kept folders, errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Exercises the temporary-folder and whole-file helpers on the real file system. The folder tests
// copy the path out of an inner scope, so that they can look at it after the destructor has run.
// The file tests work inside such a folder, which takes their files with it when it goes.
TEST(TempDir, EachIsAFreshEmptyFolderRemovedWithItsContents) {
  std::string first, second;
  {
    TestSupport::TempDir a("lg-support"), b("lg-support");
    first = a.Path();
    second = b.Path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    EXPECT_EQ(a / "x", first + "/x");
    fs::create_directories(a / "sub/deeper");
    TestSupport::WriteFile(a / "sub/deeper/file", "bytes");
  }
  // Holds only while LG_KEEP_TEST_FILES is unset, since that variable makes the destructor leave
  // both folders.
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

TEST(TempDir, AKeptFolderStays) {
  std::string path;
  {
    TestSupport::TempDir dir("lg-support-kept");
    dir.Keep();
    path = dir.Path();
  }
  EXPECT_TRUE(fs::is_directory(path));
  // Keep() turned off the removal in the destructor, so the test deletes the folder itself.
  fs::remove_all(path);
}

TEST(Files, WholeFilesRoundTripBytesExactly) {
  TestSupport::TempDir dir("lg-support");
  // The length keeps the zero byte, at which a plain literal would end: 4 + 2 + 1 + 1 + 4 = 12
  // bytes.
  const std::string bytes("line\r\n\0\xff end", 12);
  TestSupport::WriteFile(dir / "f", bytes);
  EXPECT_EQ(TestSupport::ReadFile(dir / "f"), bytes);
  TestSupport::WriteFile(dir / "f", "short");  // truncates
  EXPECT_EQ(TestSupport::ReadFile(dir / "f"), "short");
  TestSupport::WriteFile(dir / "empty", "");
  EXPECT_EQ(TestSupport::ReadFile(dir / "empty"), "");
}

TEST(Files, FailuresNameThePath) {
  TestSupport::TempDir dir("lg-support");
  const std::string missing = dir / "missing";
  // Opening a file for writing does not create its parent folders, so this open fails.
  const std::string inMissingFolder = dir / "no/such/file";
  for (const auto& [what, action] :
       {std::pair<std::string, std::function<void()>>{"read",
                                                      [&] { TestSupport::ReadFile(missing); }},
        {"write", [&] { TestSupport::WriteFile(inMissingFolder, "x"); }}}) {
    try {
      action();
      ADD_FAILURE() << what << " did not throw";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(what == "read" ? missing : inMissingFolder),
                std::string::npos)
          << what << ": " << e.what();
    }
  }
}

}  // namespace
