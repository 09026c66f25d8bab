// The development API server: its routes, id check, reload on change, faults and request log.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "apps/lettergrove-api/DevApiServer.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

class DevApiServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "remote-settings");
    TestSupport::WriteFile(dir / "remote-settings/app.json",
                           R"({"a": "1", "n": 5, "o": {"x": true}})");
    TestSupport::WriteFile(dir / "privacy.json",
                           R"({"gdpr": true, "country": "DE", "region": ""})");
    DevApi::ServerOptions options;
    options.port = 0;
    options.dataDir = dir.Path();
    options.logLine = [this](const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    };
    server = std::make_unique<DevApi::Server>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    client->set_read_timeout(5, 0);
  }

  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex);
    return lines;
  }

  TestSupport::TempDir dir{"lg-devapi"};
  // Before the server: its threads may log until it is gone.
  std::mutex mutex;
  std::vector<std::string> lines;
  std::unique_ptr<DevApi::Server> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(DevApiServerTest, AnswersSettingsAsAListAndReloadsAChangedFile) {
  auto res = client->Get("/api/remote-settings/id/app?lang=en&ct=3");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(nlohmann::json::parse(res->body),
            nlohmann::json::parse(R"({"settings": [{"k": "a", "v": "1"}, {"k": "n", "v": "5"},
                                                   {"k": "o", "v": "{\"x\":true}"}]})"));
  TestSupport::WriteFile(dir / "remote-settings/app.json",
                         R"({"changed": "yes", "more": "bytes"})");
  res = client->Get("/api/remote-settings/id/app");
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("changed"), std::string::npos);

  res = client->Get("/api/privacy/user-status");
  ASSERT_TRUE(res);
  EXPECT_EQ(nlohmann::json::parse(res->body)["country"], "DE");
  EXPECT_EQ(server->RequestCount(DevApi::RemoteSettingsRoute), 2);
  EXPECT_EQ(server->RequestCount(DevApi::PrivacyRoute), 1);
  // The server logs a request after its answer is sent.
  for (int i = 0; i < 2500 && Lines().size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::lock_guard lock(mutex);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("GET /api/remote-settings/id/app?"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" 200 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" ms"), std::string::npos) << lines[0];
}

TEST_F(DevApiServerTest, RefusesIdsOutsideTheAllowedSetAndAnswersMissingAndDamagedFiles) {
  TestSupport::WriteFile(dir / "remote-settings/bad.json", "{");
  struct Case {
    std::string path;
    int status;
  } cases[] = {{"/api/remote-settings/id/..%2Fprivacy", 400},
               {"/api/remote-settings/id/a%20b", 400},
               {"/api/remote-settings/id/" + std::string(65, 'a'), 400},
               {"/api/remote-settings/id/", 400},
               {"/api/remote-settings/id/none", 404},
               {"/api/remote-settings/id/bad", 500},
               {"/api/remote-settings/id/a.b_c-D9", 404}};
  for (const auto& c : cases) {
    auto res = client->Get(c.path.c_str());
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
  }
  EXPECT_TRUE(DevApi::IsValidAppId(std::string(64, 'z')));
}

TEST_F(DevApiServerTest, FaultsReplaceTheAnswerPerRoute) {
  server->SetFault(DevApi::RemoteSettingsRoute, *DevApi::ParseFault("502"));
  auto res = client->Get("/api/remote-settings/id/app");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 502);
  res = client->Get("/api/privacy/user-status");  // the other route is untouched
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  server->SetFault(DevApi::PrivacyRoute, *DevApi::ParseFault("garbage"));
  res = client->Get("/api/privacy/user-status");
  ASSERT_TRUE(res);
  EXPECT_FALSE(nlohmann::json::accept(res->body));

  server->SetFault(DevApi::PrivacyRoute, *DevApi::ParseFault("stall:0"));
  res = client->Get("/api/privacy/user-status");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  for (const char* bad : {"", "stall:", "stall:-1", "stall:x", "99", "600", "garbage2", "500 "})
    EXPECT_FALSE(DevApi::ParseFault(bad)) << bad;
}

}  // namespace
