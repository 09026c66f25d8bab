// idle_cpu: the game's CPU use and presented frames in a window under Xvfb, idle or dragging.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Processes.h"

// Measures what a windowed program costs while idle or being dragged in: its CPU time and frames
// at two moments, and the differences between them. Run starts Xvfb, then the game with a
// preloaded counter library, and lets it settle before the first reading. The frame count crosses
// processes through a small file that is mapped here and named to the game in an environment
// variable. CPU time and resident size come from /proc, so they must be read before the game is
// stopped. With --pid no display or game is started, and a running process is sampled instead.
extern char** environ;

namespace {

constexpr const char* kUsage = R"(Usage: idle_cpu [options] [-- game arguments]
  Starts the game in a window on its own Xvfb display with a fresh data folder, waits for it to
  settle, then measures over SECONDS its CPU time (all threads, as a share of one core) and the
  frames it presented (SDL_RenderPresent calls, counted by lg_present_counter.so).
  --bin PATH        the game (default: lettergrove next to this program)
  --renderer NAME   SDL_RENDER_DRIVER for the game (opengl, software...; default: SDL's choice)
  --seconds N       measured time (default 20)
  --warmup N        time before measuring (default 5)
  --size WxH        the game's window size (default 480x800)
  --drag            drag back and forth across the letters while measuring (needs xdotool)
  --pid PID         measure a running process instead (CPU only)
  -h, --help        this text
)";

struct Options {
  std::string bin;
  // Empty leaves SDL_RENDER_DRIVER as this program inherited it.
  std::string renderer;
  double seconds = 20;
  double warmup = 5;
  std::string size = "480x800";
  bool drag = false;
  // Zero means no --pid was given, so a game is started; Parse accepts only positive values.
  pid_t pid = 0;
  std::vector<std::string> gameArgs;
};

// Leaves through std::exit, so the locals of the calling functions are not destroyed. As it does
// not return, callers can use a checked value straight after the call.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "idle_cpu: " << message << "\n";
  std::exit(1);
}

// Accepts a whole number or fraction above 0 and up to 3600. "2.5" passes; "20s" fails because
// parsing stops at the "s". Writing the test as !(v > 0) also turns away NaN, which compares false
// with everything, and infinity fails the upper limit.
double PositiveNumber(const std::string& text, const char* what) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v > 0) || v > 3600)
    Fail(std::string("bad ") + what + ": " + text);
  return v;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures i by reference and moves it on, so the loop does not take the value for the next
    // option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--") {
      // Everything after "--" goes to the game unread, even words that look like options of this
      // program, which is why parsing stops here.
      o.gameArgs.assign(argv + i + 1, argv + argc);
      break;
    } else if (a == "--bin") {
      o.bin = value();
    } else if (a == "--renderer") {
      o.renderer = value();
    } else if (a == "--seconds") {
      o.seconds = PositiveNumber(value(), "--seconds");
    } else if (a == "--warmup") {
      o.warmup = PositiveNumber(value(), "--warmup");
    } else if (a == "--size") {
      o.size = value();
    } else if (a == "--drag") {
      o.drag = true;
    } else if (a == "--pid") {
      const std::string text = value();
      char* end = nullptr;
      const long pid = std::strtol(text.c_str(), &end, 10);
      // An empty text needs its own test, since strtol then leaves end on the terminating zero as
      // it does after a good number. Numbers too large for a long are clamped by strtol and so
      // fail the upper limit.
      if (text.empty() || *end != '\0' || pid <= 0 || pid > 1L << 30) Fail("bad --pid: " + text);
      o.pid = static_cast<pid_t>(pid);
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else {
      Fail("unknown option " + a + " (see --help)");
    }
  }
  return o;
}

// Resolves the running executable itself, so the game and the counter library are found next to it
// whatever the current directory is. A failure throws, and main reports it.
std::filesystem::path OwnFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// User plus system time of every thread of `pid`, in seconds; nullopt once it is gone.
std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  const std::size_t close = stat.rfind(')');  // the command name may hold spaces and parentheses
  if (close == std::string::npos) return std::nullopt;
  // Skips the parenthesis and the space after it, so the first field read is number 3 of the stat
  // line. That is why the count below starts at 3.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int n = 3; fields >> field; ++n) {
    if (n == 14) utime = std::stoull(field);
    if (n == 15) {
      stime = std::stoull(field);
      // Both fields are in clock ticks. At 100 ticks a second, 150 user and 50 system ticks give
      // 2.0 seconds. Time of child processes is in later fields and is not counted.
      return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  }
  return std::nullopt;
}

std::string ResidentSize(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      // Skips the six characters of "VmRSS:"; strtol passes over the blanks and stops before the
      // unit. The division rounds down: 123456 kB is shown as 120 MB.
      const long kb = std::strtol(line.c_str() + 6, nullptr, 10);
      return std::to_string(kb / 1024) + " MB";
    }
  }
  return "?";
}

std::vector<std::string> Environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

// Removes every earlier entry of the name before adding the new one, since with duplicates a
// program may see the old value. The "=" in the prefix keeps longer names that merely begin the
// same, so setting DISPLAY leaves DISPLAY_X alone.
void SetVariable(std::vector<std::string>& env, const std::string& name, const std::string& value) {
  const std::string prefix = name + "=";
  std::erase_if(env, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  env.push_back(prefix + value);
}

// Starts `args` (looked up on PATH) with `env`, its standard input from /dev/null and its output
// and errors to the file `log` (never written through a link; inherited when empty).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log = {}) {
  if (log.empty()) return BenchSupport::SpawnProcess(args, env, BenchSupport::kInheritOutput);
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot write " + log + ": " + std::strerror(errno));
  const pid_t pid = BenchSupport::SpawnProcess(args, env, fd);
  // Only this process's copy is closed; the child goes on writing through its own.
  close(fd);
  return pid;
}

std::vector<std::string> DisplayEnvironment(const std::string& display) {
  std::vector<std::string> env = Environment();
  SetVariable(env, "DISPLAY", display);
  return env;
}

// The game's window, as xdotool finds it by process id; empty when none appears.
std::string FindWindow(pid_t game, const std::string& display,
                       const std::filesystem::path& folder) {
  const std::string out = (folder / "window").string();
  const pid_t pid = Spawn({"xdotool", "search", "--sync", "--pid", std::to_string(game)},
                          DisplayEnvironment(display), out);
  waitpid(pid, nullptr, 0);
  // Only the first word of the output is taken, so one window is used when several match. Anything
  // but digits is treated as no window, because the value is passed on as a window id.
  std::ifstream in(out);
  std::string window;
  in >> window;
  return window.find_first_not_of("0123456789") == std::string::npos ? window : std::string();
}

// One stroke: press on a row of letters a third of the way down, sweep across and back, release.
void DragStroke(const std::string& window, const std::string& display, int width, int height) {
  // For 480 x 800 this gives y = 240, left = 60 and right = 420, so each of the 15 steps moves 24
  // pixels.
  const int y = height * 30 / 100, left = width / 8, right = width * 7 / 8;
  // The whole stroke is one xdotool command line, so a single process plays all the moves with
  // their pauses. The 31 moves wait 0.03 s each, which makes a stroke last a little over 0.9 s.
  std::vector<std::string> args{"xdotool"};
  auto move = [&](int x) {
    args.insert(args.end(), {"mousemove", "--window", window, std::to_string(x), std::to_string(y),
                             "sleep", "0.03"});
  };
  move(left);
  args.insert(args.end(), {"mousedown", "1"});
  constexpr int kSteps = 15;
  for (int i = 1; i <= kSteps; ++i) move(left + (right - left) * i / kSteps);
  // Starts one step short of the right end, where the sweep across has just stopped, and finishes
  // on the starting point.
  for (int i = kSteps - 1; i >= 0; --i) move(left + (right - left) * i / kSteps);
  args.insert(args.end(), {"mouseup", "1"});
  const pid_t pid = Spawn(args, DisplayEnvironment(display), "/dev/null");
  waitpid(pid, nullptr, 0);
}

// The share is of one core: 0.5 s of CPU over 20 s prints 2.50 %, and several busy threads can
// take it above 100 %. The frame part is left out when there is no count.
void Report(const char* what, double seconds, double cpu, std::optional<std::uint64_t> frames) {
  std::printf("%s over %.1f s: CPU %.2f %% of a core", what, seconds, 100.0 * cpu / seconds);
  if (frames)
    std::printf(", %llu frames presented (%.1f a second)", static_cast<unsigned long long>(*frames),
                static_cast<double>(*frames) / seconds);
  std::printf("\n");
}

int MeasurePid(const Options& o) {
  const auto start = CpuSeconds(o.pid);
  if (!start) Fail("no process " + std::to_string(o.pid));
  std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
  const auto end = CpuSeconds(o.pid);
  if (!end) Fail("process " + std::to_string(o.pid) + " ended during the measurement");
  // No frame count here: the counter library has to be loaded when a process starts, so one
  // already running cannot be counted.
  Report("process", o.seconds, *end - *start, std::nullopt);
  std::printf("resident: %s\n", ResidentSize(o.pid).c_str());
  return 0;
}

int Run(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  if (o.pid > 0) return MeasurePid(o);

  int width = 0, height = 0;
  // Checked before anything is started; the numbers are also needed to place the drag strokes.
  if (std::sscanf(o.size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
    Fail("bad --size: " + o.size);
  const std::filesystem::path own = OwnFolder();
  const std::string bin = o.bin.empty() ? (own / "lettergrove").string() : o.bin;
  const std::string preload = (own / "lg_present_counter.so").string();
  // The dynamic loader only warns about a preload it cannot find and runs the program anyway,
  // which would end in a report of zero frames.
  if (access(preload.c_str(), R_OK) != 0) Fail("missing " + preload);

  const char* tmp = std::getenv("TMPDIR");
  std::string folderTemplate = std::string(tmp && *tmp ? tmp : "/tmp") + "/idle_cpu.XXXXXX";
  // mkdtemp replaces the X characters in place, so the string must be writable and holds the real
  // folder name afterwards.
  if (!mkdtemp(folderTemplate.data())) Fail("cannot make a temporary folder");
  const std::filesystem::path folder = folderTemplate;
  const std::string counterPath = (folder / "presents").string();
  const int counterFd =
      open(counterPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // The new file is empty; growing it gives a counter that starts at zero. Without this the
  // mapping would have no file content behind it, and reading it would raise SIGBUS.
  if (counterFd < 0 || ftruncate(counterFd, sizeof(std::uint64_t)) != 0)
    Fail("cannot make " + counterPath);
  void* shared =
      mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, counterFd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(counterFd);
  if (shared == MAP_FAILED) Fail("cannot map " + counterPath);
  const auto* presents = static_cast<const std::atomic<std::uint64_t>*>(shared);

  // Xvfb gets the plain environment. The preload is added afterwards to the game's copy alone, so
  // neither Xvfb nor xdotool adds to the frame count.
  const auto [xvfb, display] = BenchSupport::StartXvfb("1280x1024x24", Environment());
  std::vector<std::string> env = DisplayEnvironment(display);
  SetVariable(env, "LD_PRELOAD", preload);
  SetVariable(env, "LG_PRESENT_COUNTER", counterPath);
  if (!o.renderer.empty()) SetVariable(env, "SDL_RENDER_DRIVER", o.renderer);
  std::vector<std::string> args{bin, "--data-dir", (folder / "data").string(), "--size", o.size};
  args.insert(args.end(), o.gameArgs.begin(), o.gameArgs.end());
  const std::string log = (folder / "game.log").string();
  const pid_t game = Spawn(args, env, log);

  std::this_thread::sleep_for(std::chrono::duration<double>(o.warmup));
  int status = 0;
  // Asks without waiting: the result is the game's id only if it has already exited, and 0 while
  // it runs.
  bool ended = waitpid(game, &status, WNOHANG) == game;
  std::optional<double> cpu0 = ended ? std::nullopt : CpuSeconds(game);
  // The counter has been running since launch, so only its growth from here on is reported.
  const std::uint64_t frames0 = presents->load();
  const auto t0 = std::chrono::steady_clock::now();
  const auto until = t0 + std::chrono::duration<double>(o.seconds);
  if (o.drag) {
    const std::string window = ended ? std::string() : FindWindow(game, display, folder);
    if (window.empty()) {
      BenchSupport::StopProcess(game);
      BenchSupport::StopProcess(xvfb);
      Fail("no game window to drag in (is xdotool installed?); the game's log is in " + log);
    }
    while (std::chrono::steady_clock::now() < until) DragStroke(window, display, width, height);
  } else {
    std::this_thread::sleep_until(until);
  }
  // The time really taken, not the time asked for: a stroke begun just before the end is still
  // finished, and dividing by the set time would overstate the rates.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::optional<double> cpu1 = CpuSeconds(game);
  const std::uint64_t frames1 = presents->load();
  const std::string resident = ResidentSize(game);
  if (!ended) BenchSupport::StopProcess(game);
  BenchSupport::StopProcess(xvfb);

  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("SDL renderer:") != std::string::npos ||
        line.find("Window frames:") != std::string::npos)
      std::printf("game: %s\n", line.c_str());
  }
  std::error_code ignored;
  // The folder is kept on this path so that the log named in the message can still be read.
  if (!cpu0 || !cpu1) {
    std::fprintf(stderr, "idle_cpu: the game ended early; its log is in %s\n", log.c_str());
    return 1;
  }
  Report(o.drag ? "dragging" : "idle", seconds, *cpu1 - *cpu0, frames1 - frames0);
  std::printf("resident: %s\n", resident.c_str());
  // The results are already printed, so a failure to delete is ignored rather than thrown.
  std::filesystem::remove_all(folder, ignored);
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
