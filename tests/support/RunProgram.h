// Runs a program of the build from a test: an argument vector (no shell), standard error to a file,
// or both output streams captured.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Files.h"

extern char** environ;

namespace TestSupport {

struct RunResult {
  int exitCode = -1;  // -1: not started, or ended by a signal
  std::string log;    // standard error
};

// Runs `program` with `args`, standard output to /dev/null and standard error to `logFile`, and
// waits for it. `extraEnvironment` ("NAME=value") is added to the environment; when it is given,
// the locale variables of the test's own environment are left out.
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& logFile,
                            const std::vector<std::string>& extraEnvironment = {}) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const bool locale = entry.starts_with("LANG=") || entry.starts_with("LC_ALL=") ||
                        entry.starts_with("LC_MESSAGES=");
    if (!(locale && !extraEnvironment.empty())) env.push_back(entry);
  }
  env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> rawEnv;
  for (std::string& e : env) rawEnv.push_back(e.data());
  rawEnv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  RunResult run;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), rawEnv.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.log = ReadFile(logFile);
  return run;
}

struct ToolResult {
  int status = -1;  // the exit status; 128 + the signal for one ended by a signal
  std::string out, err;
};

// Runs `program` with `args` and waits for it, its standard output and error captured through
// files in `dir` (removed afterwards), its standard input from `input` when given.
inline ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, const std::string* input = nullptr) {
  const std::filesystem::path out = dir / ".stdout", err = dir / ".stderr", in = dir / ".stdin";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) {
    WriteFile(in.string(), *input);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ToolResult r;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = ReadFile(out.string());
  r.err = ReadFile(err.string());
  std::error_code ec;
  std::filesystem::remove(out, ec);
  std::filesystem::remove(err, ec);
  std::filesystem::remove(in, ec);
  return r;
}

}  // namespace TestSupport
