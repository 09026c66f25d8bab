// The program entry: command-line options, the window or headless backend, the frame loop.
#include "platform/sdl/Runner.h"

#include <charconv>
#include <exception>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SDLWindowBackend.h"
#include "platform/system/Application.h"
#include "platform/system/WindowPlacement.h"

namespace Engine {
namespace {

// Turns command-line arguments into RunOptions and runs a scene with them, headless or in a
// window. ParseRunOptions walks the arguments once, has the number helpers check the values, and
// stops at the first bad one with a message in error. RunApp sets up the data folder before it
// makes a backend, because the scene may need files while build fills it. It then runs the frames
// and reports failure as exit code 1.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "480x800" gives 480 and 800. "480x" fails because empty text is no number, and "480x800x2" fails
// because the second number must reach the end of the text. The outputs may already be changed on
// failure; the caller then discards the options.
bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 1 &&
         height >= 1 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(std::span<const std::string_view> args, std::string& error) {
  RunOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    // Keeps "--size=" (an empty value, which is refused) apart from "--size" (the value is the
    // next argument).
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Only the first "=" splits, so "--data-dir=a=b" names the folder "a=b".
      if (const auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    const bool takesValue = name == "--frames" || name == "--screenshot" || name == "--size" ||
                            name == "--dpi" || name == "--data-dir";
    if (!takesValue) {
      if (inlineValue && (name == "--headless" || name == "--demo" || name == "--help")) {
        error = std::string(name) + " takes no value";
        return std::nullopt;
      }
      if (name == "--headless") {
        o.headless = true;
      } else if (name == "--demo") {
        o.demo = true;
      } else if (name == "--help" || name == "-h") {
        o.help = true;
      } else {
        // The whole argument is kept, with any "=value" part, so the program can parse it itself.
        o.extra.emplace_back(arg);
      }
      continue;
    }
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: "--frames --demo" reads "--demo" as the
      // count and fails.
      value = args[++i];
    } else {
      error = std::string(name) + " needs a value";
      return std::nullopt;
    }
    if (name == "--frames") {
      // Zero is refused because RunOptions uses 0 for "no count given". A number too large for the
      // type fails in ParseNumber.
      if (!ParseNumber(value, o.frames) || o.frames < 1) {
        error = "--frames needs a whole number of at least 1, not \"" + std::string(value) + "\"";
        return std::nullopt;
      }
    } else if (name == "--size") {
      if (!ParseSize(value, o.width, o.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384), not \"" + std::string(value) + "\"";
        return std::nullopt;
      }
      o.sizeGiven = true;
    } else if (name == "--dpi") {
      // Written as !(dpi > 0) so that "nan", which from_chars accepts, is refused too; "inf" falls
      // to the upper limit.
      if (!ParseNumber(value, o.dpi) || !(o.dpi > 0) || o.dpi > 10000) {
        error = "--dpi needs a number above 0, not \"" + std::string(value) + "\"";
        return std::nullopt;
      }
    } else if (value.empty()) {
      // Only --screenshot and --data-dir get this far; the numeric options refuse empty text when
      // they parse it.
      error = std::string(name) + " needs a non-empty value";
      return std::nullopt;
    } else if (name == "--screenshot") {
      o.screenshot = value;
    } else {
      o.dataDir = value;
    }
  }
  return o;
}

std::string RunOptionsUsage(std::string_view program) {
  return "Usage: " + std::string(program) +
         " [options]\n"
         "  --headless         run without a window (software rendering)\n"
         "  --frames N         stop after N frames (headless default: 60)\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --size WxH         window or surface size in pixels (default 480x800)\n"
         "  --dpi N            screen density (window default: 160 x the display scale;\n"
         "                     headless default: 160)\n"
         "  --data-dir DIR     persistent data folder\n"
         "  --demo             the engine demonstration scene\n";
}

int RunApp(const RunOptions& options, const std::function<void(Scene&)>& build) {
  std::unique_ptr<PosixFileSystem> fileSystem;
  if (!options.dataDir.empty()) {
    fileSystem = std::make_unique<PosixFileSystem>(options.dataDir);
    try {
      fileSystem->CreateDirectories(options.dataDir);
    } catch (const FileError& e) {
      Log::Error(std::string("Cannot use the data folder: ") + e.what());
      return 1;
    }
    SetFileSystem(fileSystem.get());
  }
  // Declared after fileSystem and so destroyed before it: the global pointer is cleared while the
  // object still exists. The backends live in the inner block and are gone before both.
  struct RestoreFileSystem {
    bool active;
    ~RestoreFileSystem() {
      if (active) SetFileSystem(nullptr);
    }
  } restore{fileSystem != nullptr};

  try {
    if (options.headless) {
      HeadlessOptions h;
      h.width = options.width;
      h.height = options.height;
      h.dpi = options.dpi > 0 ? options.dpi : 160;
      HeadlessBackend backend(h);
      if (build) build(backend.scene());
      const std::int64_t frames = options.frames > 0 ? options.frames : RunOptions::kDefaultHeadlessFrames;
      // A quit request ends the loop before the count is reached.
      for (std::int64_t i = 0; i < frames && !Application::IsQuitRequested(); ++i) backend.Step();
      backend.scene().NotifyApplicationQuit();
      // A picture that cannot be saved makes the run fail, although its frames were completed.
      if (!options.screenshot.empty() && !backend.SavePng(options.screenshot)) return 1;
      return 0;
    }
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.dpi = options.dpi;
    w.rememberPlacement = true;
    // An explicit --size wins over the remembered placement.
    w.restorePlacement = !options.sizeGiven;
    w.minimumSize = WindowPlacement::MinimumSize;
    SDLWindowBackend backend(w);
    if (build) build(backend.scene());
    return backend.Run(options.frames, options.screenshot) ? 0 : 1;
  } catch (const std::exception& e) {
    // Exceptions from making the backend, from build and from the frames end here as a log line
    // and exit code 1.
    Log::Error(e.what());
    return 1;
  }
}

}  // namespace Engine
