// Link checks, OpenURL through an injected spawner, backend hooks, splash and version name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/base/ProgramInfo.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/system/UrlOpener.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/system/TestFileSystem.h"

namespace {

using Engine::Application;
using Engine::UrlOpener;

struct UrlCase {
  std::string url;
  bool allowed;
};

// Two tests share these rows: CheckTable puts each URL to UrlOpener directly, and the OpenURL test
// expects the same verdict both as the return value and as a call of the spawner. A new row is
// therefore checked on both paths.
std::vector<UrlCase> UrlCases() {
  // The literal part is 20 characters long, so MaxLength - 20 letters bring the URL to exactly
  // MaxLength, which is still accepted. Changing the literal means changing the 20 with it.
  std::string longest = "https://example.com/" + std::string(UrlOpener::MaxLength - 20, 'a');
  // The row with an embedded NUL states its length, 22: the 20 characters up to the slash, the NUL
  // and the x. Without it the string would end at the NUL and the row would no longer test one.
  return {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"market://details?id=com.example.game", true},
      {"mailto:help@example.com?subject=Lettergrove%200.1.0%20(Google%20Play)", true},
      {"MailTo:x", true},
      {longest, true},
      {longest + "a", false},  // one byte over the limit
      {"", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"example.com", false},        // no scheme
      {"https:example.com", false},  // no authority
      {"https://", false},
      {"https:///path", false},
      {"market://", false},
      {"mailto:", false},
      {"-https://example.com", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\nx", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\x7f", false},
      {"https://ex\xc3\xa4mple.com/", false},  // raw UTF-8 must be percent-encoded
      {"https://example.com/%C3%A4", true},
      {"httpsx://example.com", false},
      {" https://example.com", false},
      // Userinfo, backslashes and URLs without a real host.
      {"https://store.example@evil.example/", false},
      {"https://a:b@/", false},
      {"https://%/", false},
      {"https://%65vil.example/", false},
      {"https://example.com\\@evil.example/", false},
      {"https://evil.example\\example.com/", false},
      {"https://example.com/a\\b", false},
      {"https://example.com:8080/x", true},
      {"https://example.com:/x", false},
      {"https://example.com:80a/x", false},
      {"https://[::1]:8443/x", true},
      {"https://[::1/x", false},
      {"https://[zz]/x", false},
      {"http://.example.com/", false},
      {"market://details?id=com.example.game\\x", false},
      // Mail fields: only subject and body.
      {"mailto:help@example.com?subject=Hi&body=Text", true},
      {"mailto:help@example.com?Subject=Hi", true},
      {"mailto:a@b.c?attach=/etc/passwd", false},
      {"mailto:a@b.c?subject=x&attach=/etc/passwd", false},
      {"mailto:a@b.c?cc=other@example.com", false},
      {"mailto:a@b.c?bcc=other@example.com", false},
      {"mailto:?subject=x", false},
      {"mailto:a@b.c?", false},
  };
}

TEST(UrlOpener, CheckTable) {
  for (const auto& c : UrlCases()) {
    // PrintToString quotes the URL and escapes control characters, so a failing row with a tab,
    // newline or NUL stays readable.
    SCOPED_TRACE(testing::PrintToString(c.url));
    auto reason = UrlOpener::CheckUrl(c.url);
    // CheckUrl returns the reason for a refusal and nothing for an accepted URL, hence the
    // negation.
    EXPECT_EQ(!reason.has_value(), c.allowed) << (reason ? *reason : "allowed");
  }
}

class ApplicationFixture : public ::testing::Test {
 protected:
  // The spawner and hooks are process-wide and the tests' lambdas capture locals by reference.
  // They are replaced with empty ones after each test, or a later call would reach variables that
  // no longer exist.
  void TearDown() override {
    Application::SetUrlSpawner({});
    Application::SetHooks({});
  }
};

TEST_F(ApplicationFixture, OpenUrlSpawnsOnlyAllowedUrlsAndLogsRefusals) {
  TestSupport::LogCapture log;
  std::vector<std::string> spawned;
  bool spawnResult = true;
  // The spawner records the URL instead of starting a program, and its result becomes OpenURL's
  // result for an allowed URL.
  Application::SetUrlSpawner([&](const std::string& url) {
    spawned.push_back(url);
    return spawnResult;
  });
  int refused = 0;
  for (const auto& c : UrlCases()) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    std::size_t before = spawned.size();
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed);
    // An allowed URL adds exactly one entry and a refused one adds none. This is an ASSERT because
    // the next check calls back(), which needs a non-empty vector.
    ASSERT_EQ(spawned.size(), before + (c.allowed ? 1 : 0));
    if (c.allowed) {
      EXPECT_EQ(spawned.back(), c.url);
    }
    refused += c.allowed ? 0 : 1;
  }
  // Each refusal logs one warning, so the count must match the refused rows exactly.
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "OpenURL refused"), refused);
  // A control character never reaches the log verbatim.
  for (const auto& m : log.Messages()) EXPECT_EQ(m.condition.find('\n'), std::string::npos);

  // The installed lambda holds `spawnResult` by reference, so this changes its answer without
  // setting a new spawner. An allowed URL then still gives false.
  spawnResult = false;  // the handler could not be started
  EXPECT_FALSE(Application::OpenURL("https://example.com/"));
}

TEST_F(ApplicationFixture, HooksReachTheBackend) {
  TestSupport::LogCapture log;
  // Without hooks nothing fails.
  Application::MoveToBackground();
  Application::SetKeepScreenAwake(true);
  // The setting is remembered even though no hook was there to receive it.
  EXPECT_TRUE(Application::KeepScreenAwake());

  int backgrounds = 0, quits = 0;
  std::vector<bool> awake;
  // The hooks go in the order background, keep-awake, quit.
  Application::SetHooks(
      {[&] { ++backgrounds; }, [&](bool on) { awake.push_back(on); }, [&] { ++quits; }});
  Application::MoveToBackground();
  Application::SetKeepScreenAwake(false);
  Application::SetKeepScreenAwake(true);
  Application::Quit();
  EXPECT_EQ(backgrounds, 1);
  // Only the two calls made after SetHooks appear: the `true` set earlier is not replayed to a
  // hook installed later.
  EXPECT_EQ(awake, (std::vector<bool>{false, true}));
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(Application::IsQuitRequested());

  // This replaces the whole set, leaving the other two hooks empty. An exception from a hook
  // passes through Application to the caller.
  Application::SetHooks({[] { throw std::runtime_error("no activity"); }, {}, {}});
  EXPECT_THROW(Application::MoveToBackground(), std::runtime_error);
}

// The splash flag is process-wide; the first check relies on it being down, and the test lowers it
// again before it ends.
TEST(Application, SplashAndVersion) {
  EXPECT_FALSE(Application::IsSplashShowing());
  Application::SetSplashShowing(true);
  EXPECT_TRUE(Application::IsSplashShowing());
  Application::SetSplashShowing(false);
  EXPECT_FALSE(Application::IsSplashShowing());
  // The build's one version: the project version, with the checkout's description after a '+'.
  const std::string version = Application::VersionName();
  EXPECT_EQ(version, Engine::ProgramInfo::Version());
  // The '+' is part of the prefix so that a longer number does not pass: for project version
  // 1.2.0, "1.2.0+abc" matches but "1.2.01" does not.
  EXPECT_TRUE(version == LG_TEST_PROJECT_VERSION ||
              version.starts_with(std::string(LG_TEST_PROJECT_VERSION) + "+"))
      << version;
}

}  // namespace

namespace {

TEST(Application, DataFolderAndDeviceIdentifierFollowTheFileSystem) {
  // Two separate file systems stand for two data folders, each with an identifier of its own.
  TestSupport::TestFileSystem first, second;
  Engine::SetFileSystem(&first);
  EXPECT_EQ(Application::PersistentDataPath(), first.PersistentDataPath());
  std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_TRUE(Engine::DeviceIdentifier::IsWellFormed(id));
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
  // The identifier is kept in a file of the data folder, which is what lets it be found again
  // later.
  EXPECT_TRUE(first.FileExists(first.PersistentDataPath() + "/device_id"));

  Engine::SetFileSystem(&second);
  std::string other = Application::DeviceUniqueIdentifier();
  // A different answer after the switch shows that the identifier follows the current file system
  // and is not held once for the whole process.
  EXPECT_NE(other, id);
  Engine::SetFileSystem(&first);
  // Going back yields the first identifier again, so the visit to the second folder did not
  // replace it.
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
  // The installed pointer refers to a local object, so it must be withdrawn before the test
  // returns.
  Engine::SetFileSystem(nullptr);

  // --data-dir points the default file system elsewhere.
  Application::SetPersistentDataPath(first.Root() + "/chosen");
  EXPECT_EQ(Application::PersistentDataPath(), first.Root() + "/chosen");
  // An empty path lifts the override, so later tests do not inherit a folder that is removed with
  // `first`.
  Application::SetPersistentDataPath({});
  EXPECT_NE(Application::PersistentDataPath(), first.Root() + "/chosen");
}

}  // namespace

namespace {

// A shared data folder: world-writable and owned by someone else lets that user plant links.
TEST(Application, DataFolderOthersMayWriteAndDoNotOwnIsRefused) {
  // CheckDataFolder returns a refusal text, or nothing when the folder is acceptable, so
  // EXPECT_FALSE means accepted. The steps change one property at a time: missing, private,
  // writable by all, then owned by another user.
  TestSupport::TempDir dir("lg-datafolder");
  const std::string folder = dir / "shared";
  EXPECT_FALSE(Application::CheckDataFolder(folder)) << "a folder still to be made is fine";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  EXPECT_FALSE(Application::CheckDataFolder(folder));
  // The mode is set with chmod because the umask would take bits away from one passed to mkdir.
  // 01777 is writable by everyone with the sticky bit, as /tmp usually is.
  ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
  EXPECT_FALSE(Application::CheckDataFolder(folder)) << "the user's own folder";

  TestSupport::WriteFile(dir / "file", "x");
  // A path that exists but is a regular file is refused too.
  EXPECT_TRUE(Application::CheckDataFolder(dir / "file"));

  // Another owner needs the right to give files away (root, as in CI).
  if (::chown(folder.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give the folder away";
  // The mode is set again after the change of owner, so the refusal below rests on a known mode.
  ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
  auto refusal = Application::CheckDataFolder(folder);
  // An ASSERT, since the next lines dereference the optional.
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("writable by every user and owned by another one"), std::string::npos);
  EXPECT_NE(refusal->find(folder), std::string::npos);
  // 0755 takes write access from group and others while the foreign owner stays, which shows that
  // ownership alone does not cause a refusal.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  EXPECT_FALSE(Application::CheckDataFolder(folder)) << "owned by another user, but not writable";
}

}  // namespace
