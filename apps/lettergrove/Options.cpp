// The lettergrove command line: the option table, its parser and the --help text made from it.
#include "apps/lettergrove/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "app/startup/ServiceChoices.h"
#include "platform/net/Http.h"
#include "platform/system/WindowPlacement.h"
#include "puzzle/PuzzleCode.h"
#include "services/ads/sdk/AdSdkStandIn.h"
#include "services/consent/ConsentSdk.h"
#include "services/remote_config/QXServerApi.h"

namespace {

// Turns the command line into LaunchOptions, driven by one table. A row of Options holds an
// option's names, the way it takes a value, its help text and a function that checks the value and
// stores it, so the parser and the usage text work from the same entries. ParseOptions looks
// arguments up with Find, collects a value as the row demands and calls the row's function; rules
// between options wait until all arguments are read. The helpers above the table build these
// functions for switches, plain text and fixed choices.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up: "60x" stops at the x and is refused, and so is an empty text.
  // In the first case `out` already holds 60, so a caller must drop its result on false.
  return ec == std::errc() && ptr == end;
}

// Splits at the first x of either case, so "480X800" gives 480 and 800, while "480x800x2" fails
// because "800x2" is not a number. The outputs may have been written even when it returns false.
bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
         width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

// Tells ParseOptions whether it may consume the next argument as a value. An optional value never
// does: in "--autoplay 5" the 5 is looked up as an argument of its own and ends up reported as
// unknown.
enum class Takes {
  Nothing,        // a switch: "--name=VALUE" is refused
  Value,          // "--name VALUE" or "--name=VALUE"
  OptionalValue,  // "--name" or "--name=VALUE" only
};

// `value` is empty for a switch and for an optional value left out. False (with `error`) refuses
// the value.
using Apply =
    std::function<bool(LaunchOptions&, std::optional<std::string_view> value, std::string& error)>;

// One row of the table. The texts are views, so they must outlive the table, as string literals
// do. `takes` and `apply` have to agree: a function that reads its value without testing for it
// belongs only in a Takes::Value row.
struct Option {
  std::string_view name;
  std::string_view shortName;  // "" when none
  Takes takes;
  std::string_view shown;  // the entry in the help text: name and value
  std::string_view help;   // lines after the first are indented under it
  Apply apply;
};

// Wraps a setter that cannot fail. The value is ignored because ParseOptions has already refused
// one for a switch.
Apply Switch(std::function<void(LaunchOptions&)> set) {
  return [set = std::move(set)](LaunchOptions& o, std::optional<std::string_view>, std::string&) {
    set(o);
    return true;
  };
}

// A value that must not be empty, stored by `set`.
Apply Text(std::string_view name, std::function<void(LaunchOptions&, std::string_view)> set) {
  return [name, set = std::move(set)](LaunchOptions& o, std::optional<std::string_view> value,
                                      std::string& error) {
    // The value is present here because ParseOptions stops before this call when a Takes::Value
    // option has none; "--input=" does arrive, as an empty text, and is refused.
    if (value->empty()) {
      error = std::string(name) + " needs a non-empty value";
      return false;
    }
    set(o, *value);
    return true;
  };
}

// One of `choices`, stored in `field` as its enum value: the options are parsed once, here.
template <class E, std::size_t N>
Apply Choice(std::string_view name, std::array<std::pair<std::string_view, E>, N> choices,
             std::optional<E> GameOptions::*field) {
  // Captures its own copy of `choices`, since the function stays in the table long after the call
  // that made it has returned.
  return [name, choices, field](LaunchOptions& o, std::optional<std::string_view> value,
                                std::string& error) {
    // The match is exact and case-sensitive: "Ok" does not select "ok".
    for (const auto& [choiceName, choice] : choices) {
      if (*value == choiceName) {
        // The member pointer lets one template serve options with different enum types; without
        // the option on the command line the field keeps its initial value.
        o.game.*field = choice;
        return true;
      }
    }
    // Joins the names as a sentence: the first after a space, the last after "or", the others
    // after a comma. Three choices read "--ads-test-fill needs one of ok, fail or never", and two
    // read "none or google".
    error = std::string(name) + " needs one of";
    for (std::size_t i = 0; i < N; ++i)
      error += (i == 0 ? " " : i + 1 == N ? " or " : ", ") + std::string(choices[i].first);
    error += ", not \"" + std::string(*value) + "\"";
    return false;
  };
}

// The choices under the names their own types give them.
template <class E, std::size_t N, class NameOf>
std::array<std::pair<std::string_view, E>, N> Named(std::array<E, N> values, NameOf nameOf) {
  // Keeps only views of the names, so `nameOf` must return text that outlives the table.
  std::array<std::pair<std::string_view, E>, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = {nameOf(values[i]), values[i]};
  return out;
}

// The table is built on the first call and shared afterwards, which keeps the pointers that Find
// returns valid. The order of the rows is the order of the help text.
const std::vector<Option>& Options() {
  using Fill = Tamsel::Ads::Sdk::FillMode;
  using Status = Tamsel::Consent::ConsentStatus;
  static const std::vector<Option> options = {
      {"--headless", "", Takes::Nothing, "--headless",
       "run without a window (software rendering, fixed 1/60 s frames)",
       Switch([](LaunchOptions& o) { o.backend.headless = true; })},
      {"--frames", "", Takes::Value, "--frames N",
       "stop after N frames (headless default: 60; with --autoplay, the frames\n"
       "run after the last word, default 90)",
       [](LaunchOptions& o, std::optional<std::string_view> value, std::string& error) {
         // Zero is refused rather than stored, because RunGame takes a frame count of 0 or less to
         // mean that none was asked for and puts in a default.
         if (!ParseNumber(*value, o.backend.frames) || o.backend.frames < 1) {
           error =
               "--frames needs a whole number of at least 1, not \"" + std::string(*value) + "\"";
           return false;
         }
         return true;
       }},
      {"--autoplay", "", Takes::OptionalValue, "--autoplay[=N]",
       "headless: find every word (or N words) one by one, each by a pointer\n"
       "drag from its first to its last letter, as a player does, after\n"
       "answering any dialog over the game with its first button",
       [](LaunchOptions& o, std::optional<std::string_view> value, std::string& error) {
         // A bare "--autoplay" stores -1 for every word. An explicit count must be at least 1, so
         // it can never be mistaken for that marker.
         if (!value) {
           o.game.autoplay = -1;
           return true;
         }
         int n = 0;
         if (!ParseNumber(*value, n) || n < 1) {
           error = "--autoplay=N needs a whole number of at least 1, not \"" + std::string(*value) +
                   "\"";
           return false;
         }
         o.game.autoplay = n;
         return true;
       }},
      {"--input", "", Takes::Value, "--input FILE",
       "play a script of lines \"at FRAME key NAME\", \"at FRAME click X Y\",\n"
       "\"at FRAME drag X1 Y1 X2 Y2\" (window pixels from the top-left)\n"
       "through the input queue (keys: Escape, Tab, BackTab, Return, space,\n"
       "Left, Right, Up, Down, Home, End, Page_Up, Page_Down, KP_1-KP_4,\n"
       "KP_6-KP_9); headless, the run lasts until 90 frames after its last\n"
       "event unless --frames says otherwise",
       Text("--input", [](LaunchOptions& o, std::string_view v) { o.game.inputScript = v; })},
      {"--words", "", Takes::Value, "--words FILE",
       "puzzles of your own words: FILE holds one word a line (UTF-8), folded\n"
       "to the puzzle language's letters; these puzzles leave the saved game\n"
       "and the best times alone",
       Text("--words", [](LaunchOptions& o, std::string_view v) { o.game.ownWordsFile = v; })},
      {"--puzzle", "", Takes::Value, "--puzzle CODE",
       "start with the puzzle of a code (as the end screen and wsgen show it;\n"
       "case, hyphens and the look-alikes I, L, O do not matter) instead of\n"
       "the saved game, which it replaces as a new game does",
       [](LaunchOptions& o, std::optional<std::string_view> value, std::string& error) {
         // Decoding serves here only to refuse a bad code at start-up with the decoder's own
         // message; what is stored is the text as typed, not the decoded key.
         const auto decoded = Tamsel::WordSearch::DecodePuzzleCode(*value);
         if (!decoded.key) {
           error = "--puzzle: " + decoded.message;
           return false;
         }
         o.game.puzzleCode = *value;
         return true;
       }},
      {"--screenshot", "", Takes::Value, "--screenshot FILE", "write the last frame as a PNG",
       Text("--screenshot",
            [](LaunchOptions& o, std::string_view v) { o.backend.screenshot = v; })},
      {"--size", "", Takes::Value, "--size WxH",
       "window or surface size in pixels (default 480x800; without it the\n"
       "window opens at the size and place it was left)",
       [](LaunchOptions& o, std::optional<std::string_view> value, std::string& error) {
         if (!ParseSize(*value, o.backend.width, o.backend.height)) {
           error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384), not \"" +
                   std::string(*value) + "\"";
           return false;
         }
         // ParseOptions turns restoring on before it reads the arguments; an explicit size has to
         // turn it off, or the saved placement would compete with it.
         o.backend.restorePlacement = false;
         return true;
       }},
      {"--dpi", "", Takes::Value, "--dpi N",
       "screen density (window default: 160 x the display scale;\n"
       "headless default: 160)",
       [](LaunchOptions& o, std::optional<std::string_view> value, std::string& error) {
         // Comparisons with NaN are false, so !(dpi > 0) refuses it where dpi <= 0 would let it
         // through. The upper bound also stops infinity.
         if (!ParseNumber(*value, o.backend.dpi) || !(o.backend.dpi > 0) || o.backend.dpi > 10000) {
           error = "--dpi needs a number above 0, not \"" + std::string(*value) + "\"";
           return false;
         }
         return true;
       }},
      {"--data-dir", "", Takes::Value, "--data-dir DIR",
       "the folder for the save files instead of the default one",
       Text("--data-dir", [](LaunchOptions& o, std::string_view v) { o.backend.dataDir = v; })},
      {"--demo", "", Takes::Nothing, "--demo", "the engine demonstration scene",
       Switch([](LaunchOptions& o) { o.demo = true; })},
      {"--gallery", "", Takes::Nothing, "--gallery",
       "the interface component gallery: screens, popup, toggles, buttons,\n"
       "pager and procedural quads",
       Switch([](LaunchOptions& o) { o.gallery = true; })},
      {"--api-url", "", Takes::Value, "--api-url URL",
       "the maker's API server's base address (https, or http to a loopback\n"
       "address; a missing final '/' is added)",
       [](LaunchOptions& o, std::optional<std::string_view> value, std::string& error) {
         // Each check returns a reason when it refuses and nothing when it accepts. The general
         // URL rules come first, then those for a base address, and only an address that passed
         // both is normalized and stored.
         if (const std::optional<std::string> refusal = Engine::Http::CheckUrl(*value)) {
           error = "--api-url needs an https URL, or http to a loopback address: " + *refusal;
           return false;
         }
         if (const std::optional<std::string> refusal = Tamsel::QXServerApi::CheckBaseUrl(*value)) {
           error = "--api-url needs the server's base address: " + *refusal;
           return false;
         }
         // The routes are appended to it: "/api" means "/api/".
         o.game.apiBaseUrl = Tamsel::QXServerApi::NormalizedBaseUrl(std::string(*value));
         return true;
       }},
      {"--no-ads", "", Takes::Nothing, "--no-ads", "no advertising (every placement off)",
       Switch([](LaunchOptions& o) { o.game.adsEnabled = false; })},
      {"--ads-test-fill", "", Takes::Value, "--ads-test-fill FILL",
       "how the test ads load: ok, fail or never",
       Choice("--ads-test-fill",
              Named(std::array{Fill::Ok, Fill::Fail, Fill::Never}, Tamsel::Ads::Sdk::FillModeName),
              &GameOptions::adsTestFill)},
      {"--remote-config", "", Takes::Value, "--remote-config SOURCE",
       "where the remote settings come from: none, server or firebase",
       Choice("--remote-config",
              std::array<std::pair<std::string_view, Tamsel::RemoteConfigNetwork>, 3>{{
                  {"none", Tamsel::RemoteConfigNetwork::None},
                  {"server", Tamsel::RemoteConfigNetwork::QXServer},
                  {"firebase", Tamsel::RemoteConfigNetwork::Firebase},
              }},
              &GameOptions::remoteConfigNetwork)},
      {"--cmp", "", Takes::Value, "--cmp PLATFORM", "the consent platform: none or google",
       Choice("--cmp",
              std::array<std::pair<std::string_view, Tamsel::CMPProvider>, 2>{{
                  {"none", Tamsel::CMPProvider::None},
                  {"google", Tamsel::CMPProvider::Google},
              }},
              &GameOptions::cmpProvider)},
      {"--consent-status", "", Takes::Value, "--consent-status STATUS",
       "the simulated consent platform's answer: unknown, required,\n"
       "not-required or obtained",
       Choice("--consent-status",
              Named(std::array{Status::Unknown, Status::Required, Status::NotRequired,
                               Status::Obtained},
                    Tamsel::Consent::ConsentStatusName),
              &GameOptions::consentStatus)},
      {"--log-file", "", Takes::Nothing, "--log-file", "save the log to a file in the data folder",
       Switch([](LaunchOptions& o) { o.game.logFile = true; })},
      {"--no-log-file", "", Takes::Nothing, "--no-log-file", "no log file (the default)",
       Switch([](LaunchOptions& o) { o.game.logFile = false; })},
      {"--help", "-h", Takes::Nothing, "-h, --help", "this text",
       Switch([](LaunchOptions& o) { o.help = true; })},
      {"--version", "", Takes::Nothing, "--version", "print the program's name and version",
       Switch([](LaunchOptions& o) { o.version = true; })},
  };
  return options;
}

// Returns null for an unknown name. The test for an empty short name matters: without it an empty
// argument would equal the "" of the first row and switch on --headless.
const Option* Find(std::string_view name) {
  for (const Option& option : Options())
    if (name == option.name || (!option.shortName.empty() && name == option.shortName))
      return &option;
  return nullptr;
}

}  // namespace

// Returns nothing, with `error` set, at the first fault in a known option. Options apply from left
// to right, so a repeated one overwrites the earlier value: "--log-file --no-log-file" leaves the
// log file off.
std::optional<LaunchOptions> ParseOptions(std::span<const std::string_view> args,
                                          std::string& error) {
  LaunchOptions o;
  // The window keeps its placement between launches and stays large enough to play in.
  o.backend.rememberPlacement = true;
  o.backend.restorePlacement = true;
  o.backend.minimumWindowSize = Engine::WindowPlacement::MinimumSize;
  // Only the first unknown argument is kept, and it is reported after the loop, so that "--foo
  // --help" still shows the help.
  std::optional<std::string_view> unknown;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Splits at the first '=' only, so a value may contain more of them: "--words=a=b.txt" names
      // the file "a=b.txt". Arguments without the leading "--" are looked up whole.
      if (const auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    const Option* option = Find(name);
    if (!option) {
      if (!unknown) unknown = arg;
      continue;
    }
    std::optional<std::string_view> value;
    switch (option->takes) {
      case Takes::Nothing:
        if (inlineValue) {
          error = std::string(name) + " takes no value";
          return std::nullopt;
        }
        break;
      case Takes::OptionalValue:
        // Stays empty when there was no '=', which the row's function reads as the value left out.
        value = inlineValue;
        break;
      case Takes::Value:
        if (inlineValue) {
          value = inlineValue;
        } else if (i + 1 < args.size()) {
          // Takes the next argument whatever it looks like and moves past it, so in "--input
          // --headless" the script file is named "--headless". The test above keeps the index
          // within `args`.
          value = args[++i];
        } else {
          error = std::string(name) + " needs a value";
          return std::nullopt;
        }
        break;
    }
    if (!option->apply(o, value, error)) return std::nullopt;
  }
  // Help and version come before the remaining checks, so they answer even beside a combination
  // refused below. A bad value has already ended the loop by now, and wins over both.
  if (o.help || o.version) return o;
  if (unknown) {
    error = "unknown argument " + std::string(*unknown);
    return std::nullopt;
  }
  // Tests whether a value is present, not its size, so the -1 for every word counts as well.
  if (o.game.autoplay && !o.backend.headless) {
    error = "--autoplay needs --headless";
    return std::nullopt;
  }
  // RunGame looks at the script first, so with both options set the autoplay would be dropped
  // without a word.
  if (o.game.autoplay && !o.game.inputScript.empty()) {
    error = "--input and --autoplay cannot be combined";
    return std::nullopt;
  }
  // Both options decide which puzzle is played, so neither could be honoured without ignoring the
  // other.
  if (!o.game.puzzleCode.empty() && !o.game.ownWordsFile.empty()) {
    error = "--puzzle and --words cannot be combined";
    return std::nullopt;
  }
  return o;
}

// Writes one entry per row of the table, with the help texts lined up in a column of their own.
std::string OptionsUsage(std::string_view program) {
  constexpr std::size_t kColumn = 25;  // the help texts start two spaces after the widest entry
  std::string out = "Usage: " + std::string(program) + " [options]\n";
  out += "A word-search puzzle game: find the words hidden in a grid of letters.\nOptions:\n";
  for (const Option& option : Options()) {
    std::string line = "  " + std::string(option.shown);
    // Pads to 27 characters: "--consent-status STATUS" takes 25 with its indent, which leaves two
    // spaces. A longer entry would still get one space, at the cost of its alignment.
    line.resize(std::max(line.size() + 1, kColumn + 2), ' ');
    std::string_view help = option.help;
    // Emits the help text line by line: the first shares its line with the option, the later ones
    // are indented by blanks of the same width. The exit test sits after the output so that the
    // last line, which has no newline of its own, is written too.
    for (bool first = true;; first = false) {
      const std::size_t end = help.find('\n');
      out +=
          (first ? line : std::string(kColumn + 2, ' ')) + std::string(help.substr(0, end)) + "\n";
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
    }
  }
  out += "Options with a value also take it as --name=VALUE.\n";
  return out;
}
