// The shared test helpers: temporary folders (fresh, removed, kept), whole files and their
// errors, and scoped environment variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/Files.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The paths are copied out of the inner block because the folders are looked at again once both
// destructors have run. Those last checks count on LG_KEEP_TEST_FILES being unset: with it set,
// the destructor returns early and both folders stay.
TEST(TempDir, EachIsAFreshEmptyFolderRemovedWithItsContents) {
  std::string first, second;
  {
    // Both take the same prefix, so the paths can differ only by the suffix mkdtemp fills in.
    TestSupport::TempDir a("lg-support"), b("lg-support");
    first = a.Path();
    second = b.Path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    EXPECT_EQ(a / "x", first + "/x");
    // A file inside nested folders makes the removal recursive; a plain remove fails on a folder
    // that is not empty.
    fs::create_directories(a / "sub/deeper");
    TestSupport::WriteFile(a / "sub/deeper/file", "bytes");
  }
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
  // Keep() turned off the destructor's removal, so the test deletes the folder itself.
  fs::remove_all(path);
}

TEST(Files, WholeFilesRoundTripBytesExactly) {
  TestSupport::TempDir dir("lg-support");
  // The explicit length of 12 carries the string past its NUL; built from the bare literal it
  // would end after the 6 bytes up to the newline.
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

TEST(ScopedEnv, SetsOrUnsetsAndPutsBackWhatWasThere) {
  constexpr const char* Name = "LG_SUPPORT_SCOPED_ENV";
  // The four rows cross a variable that was unset or set beforehand with a scope that sets it or,
  // through a null `during`, unsets it.
  struct Case {
    std::optional<std::string> before;
    const char* during;
  } cases[] = {{std::nullopt, "x"}, {std::nullopt, nullptr}, {"old", "new"}, {"old", nullptr}};
  // The optional keeps an unset variable apart from one set to an empty text.
  const auto current = [&]() -> std::optional<std::string> {
    if (const char* v = std::getenv(Name)) return v;
    return std::nullopt;
  };
  for (const Case& c : cases) {
    if (c.before)
      ::setenv(Name, c.before->c_str(), 1);
    else
      ::unsetenv(Name);
    {
      TestSupport::ScopedEnv env(Name, c.during);
      EXPECT_EQ(current(), c.during ? std::optional<std::string>(c.during) : std::nullopt);
    }
    EXPECT_EQ(current(), c.before);
  }
  ::unsetenv(Name);
}

}  // namespace
