// Resources by name: resolution under the root, extensions, text, invalid names, the root search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/system/Resources.h"
#include "tests/support/Files.h"
#include "tests/system/TestFileSystem.h"

namespace {

using Engine::Resources;

// Creates the parent folders first, so a test can place a nested file such as "Lex/en" with one
// call.
void Put(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  TestSupport::WriteFile(path.string(), bytes);
}

// Pins Resources to a fresh folder for each test and releases the pin afterwards, because the root
// is shared by the whole process.
class ResourcesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = _scratch.Root() + "/res";
    // The explicit length of 5 keeps the zero byte; built from the bare literal, the string would
    // end after "LEX".
    Put(_root + "/Lex/en", std::string("LEX\0\1", 5));
    Put(_root + "/ThemesData.json", "{\"themes\":[]}");
    // Three mark bytes and five letters make the 8 bytes that LoadBytes must report.
    Put(_root + "/Notes.txt", "\xEF\xBB\xBFhello");
    Put(_root + "/Both", "plain");
    // Shares its stem with "Both", so the differing contents show which file a lookup picked.
    Put(_root + "/Both.bytes", "bytes");
    // Lies directly under the root, so "Lex/../secret" leads to a file that exists: a refusal must
    // come from the name, not from a missing file.
    Put(_root + "/secret", "outside the resources");
    std::filesystem::create_directories(_root + "/Folder");
    // Gives "../outside" an existing target for the same reason.
    Put(_scratch.Root() + "/outside", "outside the root");
    // The trailing slash is deliberate input: Root() must return the path without it.
    Resources::SetRoot(_root + "/");
  }
  void TearDown() override { Resources::SetRoot({}); }

  TestSupport::TestFileSystem _scratch;
  std::string _root;
};

TEST_F(ResourcesFixture, LoadsByName) {
  EXPECT_EQ(Resources::Root(), _root);
  auto lex = Resources::LoadBytes("Lex/en");
  ASSERT_TRUE(lex);
  EXPECT_EQ(*lex, (std::vector<std::uint8_t>{'L', 'E', 'X', 0, 1}));
  EXPECT_EQ(Resources::LoadText("ThemesData"), "{\"themes\":[]}");
  EXPECT_EQ(Resources::LoadText("Notes"), "hello");      // byte-order mark dropped
  EXPECT_EQ(Resources::LoadBytes("Notes")->size(), 8u);  // bytes keep it
  EXPECT_EQ(Resources::LoadText("Both"), "plain");       // the exact name comes first
  EXPECT_TRUE(Resources::Exists("Lex/en"));
  EXPECT_FALSE(Resources::Exists("Lex/fr"));
  EXPECT_FALSE(Resources::LoadBytes("Lex/fr"));
  EXPECT_FALSE(Resources::LoadBytes("Folder"));  // a folder is no resource
  EXPECT_FALSE(Resources::LoadBytes("Lex"));
}

TEST_F(ResourcesFixture, NamesNeverLeaveTheRoot) {
  const char* invalid[] = {
      "",         "/etc/passwd", "../outside", "Lex/../secret", "Lex/./en", "Lex//en", "Lex/",
      "./Lex/en", "Lex\\en",     "Lex/en\n",   " Lex/en",       "Lex/en ",  "Lex/e*",  "~/x"};
  for (const char* name : invalid) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Resources::IsValidName(name));
    EXPECT_FALSE(Resources::LoadBytes(name));
  }
  // Only the length can be at fault here, as the letters themselves are allowed.
  EXPECT_FALSE(Resources::IsValidName(std::string(256, 'a')));
  for (const char* name : {"Lex/en", "ThemesData", "a-b_c.d", "Fonts/Sans Bold"})
    EXPECT_TRUE(Resources::IsValidName(name)) << name;
}

TEST_F(ResourcesFixture, EnvironmentVariableChoosesTheRootUnlessPinned) {
  const char* saved = std::getenv("LETTERGROVE_DATA");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
  std::string other = _scratch.Root() + "/other";
  Put(other + "/Lex/en", "other");
  ::setenv("LETTERGROVE_DATA", other.c_str(), 1);
  EXPECT_EQ(Resources::Root(), _root);  // a pinned root wins
  // An empty root removes the pin, and the variable set above takes effect from the next call.
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root(), other);
  EXPECT_EQ(Resources::LoadText("Lex/en"), "other");
  if (restore)
    ::setenv("LETTERGROVE_DATA", restore->c_str(), 1);
  else
    ::unsetenv("LETTERGROVE_DATA");
}

TEST(Resources, DefaultRootIsTheSourceDataFolder) {
  const char* env = std::getenv("LETTERGROVE_DATA");
  // An empty variable counts as unset, so the default is still tested then.
  if (env && *env) GTEST_SKIP() << "LETTERGROVE_DATA is set";
  // Compared as paths, so a doubled separator makes no difference.
  EXPECT_EQ(std::filesystem::path(Resources::Root()), std::filesystem::path(LG_DATA_DIR));
}

}  // namespace
