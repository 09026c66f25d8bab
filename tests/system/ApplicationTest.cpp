// Link checks, OpenURL through an injected spawner, backend hooks, splash and version name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/system/UrlOpener.h"
#include "tests/support/LogCapture.h"
#include "tests/system/TestFileSystem.h"

namespace {

using Engine::Application;
using Engine::UrlOpener;

struct UrlCase {
  std::string url;
  bool allowed;
};

std::vector<UrlCase> UrlCases() {
  std::string longest = "https://example.com/" + std::string(UrlOpener::MaxLength - 20, 'a');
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
  };
}

TEST(UrlOpener, CheckTable) {
  for (const auto& c : UrlCases()) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    auto reason = UrlOpener::CheckUrl(c.url);
    EXPECT_EQ(!reason.has_value(), c.allowed) << (reason ? *reason : "allowed");
  }
}

class ApplicationFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    Application::SetUrlSpawner({});
    Application::SetHooks({});
  }
};

TEST_F(ApplicationFixture, OpenUrlSpawnsOnlyAllowedUrlsAndLogsRefusals) {
  TestSupport::LogCapture log;
  std::vector<std::string> spawned;
  bool spawnResult = true;
  Application::SetUrlSpawner([&](const std::string& url) {
    spawned.push_back(url);
    return spawnResult;
  });
  int refused = 0;
  for (const auto& c : UrlCases()) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    std::size_t before = spawned.size();
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed);
    ASSERT_EQ(spawned.size(), before + (c.allowed ? 1 : 0));
    if (c.allowed) {
      EXPECT_EQ(spawned.back(), c.url);
    }
    refused += c.allowed ? 0 : 1;
  }
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "OpenURL refused"), refused);
  // A control character never reaches the log verbatim.
  for (const auto& m : log.Messages()) EXPECT_EQ(m.condition.find('\n'), std::string::npos);

  spawnResult = false;  // the handler could not be started
  EXPECT_FALSE(Application::OpenURL("https://example.com/"));
}

TEST_F(ApplicationFixture, HooksReachTheBackend) {
  TestSupport::LogCapture log;
  // Without hooks nothing fails.
  Application::MoveToBackground();
  Application::SetKeepScreenAwake(true);
  EXPECT_TRUE(Application::KeepScreenAwake());

  int backgrounds = 0, quits = 0;
  std::vector<bool> awake;
  Application::SetHooks(
      {[&] { ++backgrounds; }, [&](bool on) { awake.push_back(on); }, [&] { ++quits; }});
  Application::MoveToBackground();
  Application::SetKeepScreenAwake(false);
  Application::SetKeepScreenAwake(true);
  Application::Quit();
  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(awake, (std::vector<bool>{false, true}));
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(Application::IsQuitRequested());

  Application::SetHooks({[] { throw std::runtime_error("no activity"); }, {}, {}});
  EXPECT_THROW(Application::MoveToBackground(), std::runtime_error);
}

TEST(Application, SplashAndVersion) {
  EXPECT_FALSE(Application::IsSplashShowing());
  Application::SetSplashShowing(true);
  EXPECT_TRUE(Application::IsSplashShowing());
  Application::SetSplashShowing(false);
  EXPECT_FALSE(Application::IsSplashShowing());
  EXPECT_EQ(Application::VersionName(), LG_TEST_PROJECT_VERSION);
}

}  // namespace

namespace {

TEST(Application, DataFolderAndDeviceIdentifierFollowTheFileSystem) {
  TestSupport::TestFileSystem first, second;
  Engine::SetFileSystem(&first);
  EXPECT_EQ(Application::PersistentDataPath(), first.PersistentDataPath());
  std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_TRUE(Engine::DeviceIdentifier::IsWellFormed(id));
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
  EXPECT_TRUE(first.FileExists(first.PersistentDataPath() + "/device_id"));

  Engine::SetFileSystem(&second);
  std::string other = Application::DeviceUniqueIdentifier();
  EXPECT_NE(other, id);
  Engine::SetFileSystem(&first);
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
  Engine::SetFileSystem(nullptr);

  // --data-dir points the default file system elsewhere.
  Application::SetPersistentDataPath(first.Root() + "/chosen");
  EXPECT_EQ(Application::PersistentDataPath(), first.Root() + "/chosen");
  Application::SetPersistentDataPath({});
  EXPECT_NE(Application::PersistentDataPath(), first.Root() + "/chosen");
}

}  // namespace
