// The rate prompt in the running game: headless runs that each solve one puzzle over one data
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/lettergrove-api/DevApiServer.h"
#include "tests/support/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using TestSupport::RunResult;

// Runs the game with `args`, standard error to `logFile`.
RunResult Lettergrove(const std::vector<std::string>& args, const fs::path& logFile) {
  return TestSupport::RunProgram(LG_LETTERGROVE_BIN, args, logFile.string());
}

TEST(RatePromptInTheGame, AppearsAfterTheSecondSolveAndNotAfterTheThird) {
  const TestSupport::TempDir temp("lg-rate-e2e");
  const fs::path dir = temp.Path();
  // The scene waits two minutes into a session and a day between prompts; the remote
  // settings lift the time rules so that short runs can reach the milestones.
  fs::create_directories(dir / "server/remote-settings");
  TestSupport::WriteFile(
      (dir / "server/remote-settings/lettergrove.json").string(),
      R"({"rate_dialog_settings": {"minSecondsSinceSessionStart": 0, "minSecondsInterval": 0,
          "delaySinceInterstitial": 0, "useSegmentation": false}})");
  TestSupport::WriteFile((dir / "server/privacy.json").string(),
                         R"({"gdpr": false, "country": "US", "region": "CA"})");
  DevApi::ServerOptions options;
  options.port = 0;
  options.dataDir = (dir / "server").string();
  options.logLine = [](const std::string&) {};
  DevApi::Server server(options);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  const std::string api = "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/";

  const bool expected[] = {false, true, false};
  for (int solve = 1; solve <= 3; ++solve) {
    SCOPED_TRACE("solve " + std::to_string(solve));
    const RunResult run = Lettergrove(
        {"--headless", "--data-dir", (dir / "data").string(), "--autoplay", "--frames", "90",
         "--api-url", api, "--remote-config", "server", "--no-log-file", "--no-ads"},
        dir / ("log" + std::to_string(solve) + ".txt"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_NE(run.log.find("End screen for a solve in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Rate prompt shown") != std::string::npos, expected[solve - 1])
        << run.log;
  }
}

}  // namespace
