// launch_time: launch to a playable grid of the game in a window under Xvfb, by scenario.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Processes.h"

// Times how long a windowed program takes from process start until a given line appears in its
// output. Run starts one Xvfb display for all scenarios, gives each launch its own data folder,
// and for restores first has a headless run fill that folder. TimeLaunch starts the game with its
// output on a pipe, watches for the line and stops the game. The times of each scenario are then
// sorted and summed up, and launches that did not show the line are counted separately.
extern char** environ;

namespace {

constexpr const char* kUsage = R"(Usage: launch_time [options]
  Starts the game in a window on its own Xvfb display, RUNS times in each scenario, and reports
  the time from starting the process to its "Puzzle shown" log line (the grid on screen and
  taking input): median, fastest and slowest, in milliseconds.
  Scenarios: a new game on a fresh data folder (ads on, and --no-ads), and the restore of a game
  in progress (one word found by a headless --autoplay=1 run first; ads on, and --no-ads).
  --bin PATH     the game (default: lettergrove next to this program)
  --runs N       launches per scenario (default 10)
  --size WxH     the window size (default 480x800)
  -h, --help     this text
)";

struct Options {
  std::string bin;
  int runs = 10;
  std::string size = "480x800";
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "launch_time: " << message << "\n";
  std::exit(1);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      // Moves the loop's own index on, so the value is not parsed as an option.
      return argv[++i];
    };
    if (a == "--bin") {
      o.bin = value();
    } else if (a == "--runs") {
      const std::string text = value();
      char* end = nullptr;
      const long runs = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || runs < 1 || runs > 1000) Fail("bad --runs: " + text);
      o.runs = static_cast<int>(runs);
    } else if (a == "--size") {
      o.size = value();
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else {
      Fail("unknown option " + a + " (see --help)");
    }
  }
  return o;
}

// Drops any inherited DISPLAY, so the result has the given display or, for an empty name, none at
// all. The headless runs and Xvfb itself are started without one.
std::vector<std::string> Environment(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

// Milliseconds from starting the game to its "Puzzle shown" line; none when it did not come
// within ten seconds.
std::optional<double> TimeLaunch(const std::vector<std::string>& args,
                                 const std::vector<std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) Fail("pipe failed");
  // Keeps the game from inheriting the reading end of its own output pipe.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Taken before the spawn, so creating the process is part of the time.
  const auto start = std::chrono::steady_clock::now();
  const pid_t game = BenchSupport::SpawnProcess(args, env, fds[1]);
  // While this process held a writing end, read would not report end of file after the game exits,
  // and an early exit would be noticed only at the deadline.
  close(fds[1]);
  std::string pending;
  std::optional<double> ms;
  const auto deadline = start + std::chrono::seconds(10);
  char buffer[4096];
  while (!ms && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // Waits at most 100 ms at a time, so that a silent game cannot hold the loop much past the
    // deadline. A timeout or an interrupted wait just goes round again.
    if (poll(&p, 1, 100) != 1) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    // Output is gathered because a read can end in the middle of the awaited words.
    pending.append(buffer, static_cast<std::size_t>(n));
    if (pending.find("Puzzle shown") != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count();
    // Limits the memory a talkative game can take. The last 64 bytes are kept, more than the 12
    // characters searched for, so a match split between two reads is still found.
    if (pending.size() > 1 << 16) pending.erase(0, pending.size() - 64);
  }
  BenchSupport::StopProcess(game);
  close(fds[0]);
  return ms;
}

// A data folder holding a game in progress with one word found.
void PrepareSavedGame(const std::string& bin, const std::string& folder, const std::string& size) {
  const pid_t pid = BenchSupport::SpawnProcess(
      {bin, "--headless", "--autoplay=1", "--size", size, "--data-dir", folder}, Environment(""));
  int status = 0;
  waitpid(pid, &status, 0);
  // All three must hold: a normal exit, status 0 and the save file. Otherwise the restore
  // scenarios would time a new game instead.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !std::filesystem::exists(std::filesystem::path(folder) / "game_save"))
    Fail("the headless run left no saved game in " + folder);
}

int Run(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string bin = o.bin.empty() ? (own / "lettergrove").string() : o.bin;
  const char* tmp = std::getenv("TMPDIR");
  std::string folderTemplate = std::string(tmp && *tmp ? tmp : "/tmp") + "/launch_time.XXXXXX";
  if (!mkdtemp(folderTemplate.data())) Fail("cannot make a temporary folder");
  const std::filesystem::path folder = folderTemplate;

  struct Scenario {
    const char* name;
    bool restore;
    bool noAds;
  };
  const Scenario scenarios[] = {{"new game", false, false},
                                {"new game, --no-ads", false, true},
                                {"restore", true, false},
                                {"restore, --no-ads", true, true}};
  const auto [xvfb, display] = BenchSupport::StartXvfb("1920x1200x24", Environment(""));
  const std::vector<std::string> env = Environment(display);
  int failures = 0;
  int n = 0;
  for (const Scenario& s : scenarios) {
    std::vector<double> ms;
    for (int run = 0; run < o.runs; ++run) {
      // The number runs on across scenarios: with 10 runs each, the second scenario starts at
      // folder 11. No launch therefore finds files left by another.
      const std::string data = (folder / std::to_string(++n)).string();
      // Done before TimeLaunch starts its clock, so the headless run is not part of the measured
      // time.
      if (s.restore) PrepareSavedGame(bin, data, o.size);
      std::vector<std::string> args = {bin, "--size", o.size, "--data-dir", data};
      if (s.noAds) args.push_back("--no-ads");
      if (const auto t = TimeLaunch(args, env))
        ms.push_back(*t);
      else
        ++failures;
    }
    // Also guards the code below, which reads the first, last and middle elements.
    if (ms.empty()) {
      std::printf("%-20s no puzzle shown\n", s.name);
      continue;
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t mid = ms.size() / 2;
    // An odd count takes the middle value, an even one the mean of the middle two: 900, 1000, 1100
    // and 1300 give 1050.
    const double median = ms.size() % 2 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2;
    std::printf("%-20s %2zu launches: median %6.0f ms, fastest %6.0f, slowest %6.0f\n", s.name,
                ms.size(), median, ms.front(), ms.back());
  }
  BenchSupport::StopProcess(xvfb);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  // The figures above cover only successful launches, so the exit status tells a script that some
  // are missing from them.
  if (failures > 0) {
    std::fprintf(stderr, "launch_time: %d launches showed no puzzle within 10 s\n", failures);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}
