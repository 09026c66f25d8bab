// The rate prompt in the running game: headless runs that each solve one puzzle over one data
// folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/lettergrove-api/DevApiServer.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string log;
};

// Runs the program with `args` (an argument vector, no shell), standard error to a file.
RunResult Lettergrove(const std::vector<std::string>& args, const fs::path& logFile) {
  std::vector<std::string> argv{LG_LETTERGROVE_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  RunResult run;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.log = TestSupport::ReadFile(logFile.string());
  return run;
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
    const RunResult run =
        Lettergrove({"--headless", "--data-dir", (dir / "data").string(), "--autoplay", "--frames",
                     "90", "--api-url", api, "--remote-config", "server", "--no-log-file"},
                    dir / ("log" + std::to_string(solve) + ".txt"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_NE(run.log.find("End screen for a solve in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Rate prompt shown") != std::string::npos, expected[solve - 1])
        << run.log;
  }
}

}  // namespace
