// The lettergrove command line: values, defaults, malformed input, the service options, --help.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/ServiceChoices.h"
#include "apps/lettergrove/Options.h"
#include "platform/system/WindowPlacement.h"
#include "services/ads/sdk/AdSdkStandIn.h"
#include "services/consent/ConsentSdk.h"
#include "tests/support/Files.h"

namespace {

using Args = std::vector<std::string_view>;

// Gives an empty optional when the command line is refused. ParseOptions needs a string for its
// message, so a local one is used and copied out only for callers that pass a pointer.
std::optional<LaunchOptions> Parse(const Args& args, std::string* error = nullptr) {
  std::string e;
  auto o = ParseOptions(args, e);
  if (error) *error = e;
  return o;
}

// Joins the arguments with single spaces for failure messages: {"--size", "600x700"} becomes
// "--size 600x700". An empty value shows only as a space at the end.
std::string Show(const Args& args) {
  std::string out;
  for (std::string_view a : args) out += std::string(out.empty() ? "" : " ") + std::string(a);
  return out;
}

TEST(OptionsTest, DefaultsAreAPortraitWindowUntilClosedWithNothingOverridden) {
  auto o = Parse({});
  // The checks below dereference the optional, so a refused command line has to stop the test
  // here.
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->backend.headless);
  EXPECT_EQ(o->backend.width, 480);
  EXPECT_EQ(o->backend.height, 800);
  // Zero means that no value was given. It cannot be confused with a given one, because --frames 0
  // and --dpi 0 are refused.
  EXPECT_EQ(o->backend.frames, 0);
  EXPECT_EQ(o->backend.dpi, 0);
  EXPECT_TRUE(o->backend.screenshot.empty());
  EXPECT_TRUE(o->backend.dataDir.empty());
  EXPECT_FALSE(o->demo);
  EXPECT_FALSE(o->help);
  EXPECT_FALSE(o->game.autoplay);
  EXPECT_TRUE(o->game.apiBaseUrl.empty());
  EXPECT_TRUE(o->game.adsEnabled);
  // Nothing is chosen for these services by default. Asking for none with an option is a choice of
  // its own, tested further down.
  EXPECT_FALSE(o->game.remoteConfigNetwork);
  EXPECT_FALSE(o->game.cmpProvider);
  EXPECT_FALSE(o->game.consentStatus);
  EXPECT_FALSE(o->game.logFile);
  // The window keeps its placement between launches, no smaller than the game needs.
  EXPECT_TRUE(o->backend.rememberPlacement);
  EXPECT_TRUE(o->backend.restorePlacement);
  EXPECT_EQ(o->backend.minimumWindowSize, Engine::WindowPlacement::MinimumSize);
}

// The two placement flags are separate: a given size stops the kept placement from being used at
// the start, yet the window's placement is still remembered for later launches.
TEST(OptionsTest, AGivenSizeOpensAtThatSizeInsteadOfTheKeptOne) {
  for (const Args& args : {Args{"--size", "600x700"}, Args{"--size=600x700"},
                           Args{"--headless", "--size", "600x700"}}) {
    auto o = Parse(args);
    ASSERT_TRUE(o) << Show(args);
    EXPECT_FALSE(o->backend.restorePlacement) << Show(args);
    EXPECT_TRUE(o->backend.rememberPlacement) << Show(args);
    EXPECT_EQ(o->backend.width, 600);
  }
}

TEST(OptionsTest, EveryOptionInBothSpellings) {
  // Both lists name the same options with the same values, so one set of checks serves for either.
  // The size is also written once with a small x and once with a capital X. --autoplay=3 keeps its
  // equals sign in both, since the option does not take its number as a separate argument.
  for (const Args& args :
       {Args{"--headless",   "--frames",        "12",
             "--screenshot", "/tmp/a.png",      "--size",
             "1080x1920",    "--dpi",           "480",
             "--data-dir",   "/tmp/d",          "--demo",
             "--autoplay=3", "--api-url",       "https://api.example.org/api/",
             "--no-ads",     "--remote-config", "server",
             "--cmp",        "google",          "--consent-status",
             "not-required", "--log-file"},
        Args{"--headless", "--frames=12", "--screenshot=/tmp/a.png", "--size=1080X1920",
             "--dpi=480", "--data-dir=/tmp/d", "--demo", "--autoplay=3",
             "--api-url=https://api.example.org/api/", "--no-ads", "--remote-config=server",
             "--cmp=google", "--consent-status=not-required", "--log-file"}}) {
    // Args holds string views, which do not own their text. They point at string literals here, so
    // they stay valid for the whole test.
    auto o = Parse(args);
    ASSERT_TRUE(o) << Show(args);
    EXPECT_TRUE(o->backend.headless);
    EXPECT_TRUE(o->demo);
    EXPECT_EQ(o->backend.frames, 12);
    EXPECT_EQ(o->backend.screenshot, "/tmp/a.png");
    EXPECT_EQ(o->backend.width, 1080);
    EXPECT_EQ(o->backend.height, 1920);
    EXPECT_EQ(o->backend.dpi, 480);
    EXPECT_EQ(o->backend.dataDir, "/tmp/d");
    EXPECT_EQ(o->game.autoplay, 3);
    EXPECT_EQ(o->game.apiBaseUrl, "https://api.example.org/api/");
    EXPECT_FALSE(o->game.adsEnabled);
    EXPECT_EQ(o->game.remoteConfigNetwork, Tamsel::RemoteConfigNetwork::QXServer);
    EXPECT_EQ(o->game.cmpProvider, Tamsel::CMPProvider::Google);
    EXPECT_EQ(o->game.consentStatus, Tamsel::Consent::ConsentStatus::NotRequired);
    EXPECT_EQ(o->game.logFile, true);
  }
}

TEST(OptionsTest, EachAcceptedSpellingSetsItsField) {
  struct Case {
    Args args;
    // A predicate instead of a field and a value lets one table cover fields of different types.
    std::function<bool(const LaunchOptions&)> holds;
    const char* what;
  };
  // Bare --autoplay is kept as -1, apart from 0 for off and a positive number of words. Repeated
  // options are applied in order, so --frames 3 --frames 7 leaves 7. A value is taken without a
  // look at its form, so --screenshot --headless names a file and does not turn headless on.
  const std::vector<Case> cases = {
      {{"--headless", "--autoplay"}, [](auto& o) { return o.game.autoplay == -1; }, "every word"},
      {{"--input", "play.txt"}, [](auto& o) { return o.game.inputScript == "play.txt"; }, "input"},
      {{"--input=a b.txt"}, [](auto& o) { return o.game.inputScript == "a b.txt"; }, "input="},
      {{"--api-url", "http://127.0.0.1:8080/api/"},
       [](auto& o) { return o.game.apiBaseUrl == "http://127.0.0.1:8080/api/"; },
       "http to loopback"},
      {{"--api-url", "http://localhost/api/"},
       [](auto& o) { return o.game.apiBaseUrl == "http://localhost/api/"; },
       "localhost"},
      {{"--api-url", "http://127.0.0.1:8080/api"},
       [](auto& o) { return o.game.apiBaseUrl == "http://127.0.0.1:8080/api/"; },
       "the final slash added"},
      {{"--remote-config", "none"},
       [](auto& o) { return o.game.remoteConfigNetwork == Tamsel::RemoteConfigNetwork::None; },
       "no source"},
      {{"--remote-config", "firebase"},
       [](auto& o) { return o.game.remoteConfigNetwork == Tamsel::RemoteConfigNetwork::Firebase; },
       "firebase"},
      {{"--ads-test-fill", "never"},
       [](auto& o) { return o.game.adsTestFill == Tamsel::Ads::Sdk::FillMode::Never; },
       "ads never load"},
      {{"--ads-test-fill=fail"},
       [](auto& o) { return o.game.adsTestFill == Tamsel::Ads::Sdk::FillMode::Fail; },
       "ads fail to load"},
      {{"--cmp", "none"},
       [](auto& o) { return o.game.cmpProvider == Tamsel::CMPProvider::None; },
       "no consent platform"},
      {{"--consent-status", "unknown"},
       [](auto& o) { return o.game.consentStatus == Tamsel::Consent::ConsentStatus::Unknown; },
       "unknown"},
      {{"--consent-status", "required"},
       [](auto& o) { return o.game.consentStatus == Tamsel::Consent::ConsentStatus::Required; },
       "required"},
      {{"--consent-status", "obtained"},
       [](auto& o) { return o.game.consentStatus == Tamsel::Consent::ConsentStatus::Obtained; },
       "obtained"},
      {{"--no-log-file"}, [](auto& o) { return o.game.logFile == false; }, "log file off"},
      {{"--log-file", "--no-log-file"},
       [](auto& o) { return o.game.logFile == false; },
       "the last one wins"},
      {{"--no-log-file", "--log-file"},
       [](auto& o) { return o.game.logFile == true; },
       "the last one wins"},
      {{"--frames", "3", "--frames", "7"},
       [](auto& o) { return o.backend.frames == 7; },
       "the last value wins"},
      {{"--screenshot", "--headless"},
       [](auto& o) { return o.backend.screenshot == "--headless" && !o.backend.headless; },
       "a value is the next argument, whatever it looks like"},
      {{"-h"}, [](auto& o) { return o.help; }, "short help"},
  };
  for (const Case& c : cases) {
    auto o = Parse(c.args);
    // Asserted before the predicate runs, because it is handed the dereferenced result.
    ASSERT_TRUE(o) << c.what;
    EXPECT_TRUE(c.holds(*o)) << c.what << ": " << Show(c.args);
  }
}

TEST(OptionsTest, MalformedValuesAreRefused) {
  // Some entries are wrong only in context: --autoplay and --input are each accepted elsewhere but
  // refused together. Names of choices must match in case, so Google and OK fail although google
  // is accepted. A width of 99999 is over the limit of 16384, and switches such as --demo take no
  // value at all.
  const std::vector<Args> bad = {
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--frames", "12x"},
      {"--size", "480"},
      {"--size", "0x800"},
      {"--size", "480x"},
      {"--size", "99999x10"},
      {"--dpi", "0"},
      {"--dpi", "abc"},
      {"--dpi", "nan"},
      {"--screenshot="},
      {"--data-dir"},
      {"--headless=yes"},
      {"--demo=1"},
      {"--help=me"},
      {"--headless", "--autoplay=0"},
      {"--headless", "--autoplay=x"},
      {"--headless", "--autoplay="},
      {"--autoplay"},  // needs --headless
      {"--input"},
      {"--input="},
      {"--headless", "--autoplay", "--input", "play.txt"},
      {"--nonsense"},
      {"--api-url", "http://example.com/api/"},  // plain http off the loopback
      {"--api-url", "ftp://127.0.0.1/"},
      {"--api-url", "https://exa mple.com/"},
      {"--api-url="},
      {"--api-url", "https://api.example.org/api/?key=1"},  // a query swallows the routes
      {"--api-url", "https://api.example.org/api#top"},
      {"--no-ads=no"},
      {"--remote-config", "qx"},
      {"--remote-config", ""},
      {"--cmp", "Google"},
      {"--consent-status", "granted"},
      {"--ads-test-fill", "OK"},
      {"--log-file=on"},
      {"--no-log-file=1"},
  };
  for (const Args& args : bad) {
    // A new string for each case, so a message from an earlier refusal cannot satisfy the check
    // for this one.
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << Show(args);
    // A refusal without a message would leave the user with no reason, so both the empty result
    // and the text are required.
    EXPECT_FALSE(error.empty()) << Show(args);
  }
}

TEST(OptionsTest, HelpIsGivenDespiteUnknownArgumentsButNotDespiteABadValue) {
  // --nonsense and --autoplay without --headless would each be refused alone; with --help among
  // the arguments neither stops the parse.
  auto o = Parse({"--nonsense", "--help", "--autoplay"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->help);
  std::string error;
  // --help comes first here, and the bad value after it is still reported, with the option's name
  // in the message.
  EXPECT_FALSE(Parse({"--help", "--frames", "0"}, &error));
  EXPECT_NE(error.find("--frames"), std::string::npos);
}

TEST(OptionsTest, TheHelpListsEveryOptionAndTheReadmeShowsIt) {
  // The argument is the program name to be used in the text. The README comparison below depends
  // on it, so it has to be the name the README shows.
  const std::string usage = OptionsUsage("lettergrove");
  // The newline and two spaces in front, and the space behind, make sure that an option starts its
  // own line of the help and is not just mentioned in another option's description.
  for (const char* option :
       {"--headless", "--frames N", "--autoplay[=N]", "--screenshot FILE", "--size WxH", "--dpi N",
        "--data-dir DIR", "--demo", "--api-url URL", "--no-ads", "--remote-config SOURCE",
        "--cmp PLATFORM", "--consent-status STATUS", "--log-file", "--no-log-file", "-h, --help"})
    EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  // The README's options block is the help text, indented as a code block.
  std::string block;
  // Walks the text line by line and puts four spaces before each. "a\nbc\n" is taken as "a\n" from
  // 0 and "bc\n" from 2, and the loop stops at 5. The text must end with a newline: otherwise find
  // gives npos, and npos + 1 wraps round to 0.
  for (std::size_t at = 0; at < usage.size();) {
    const std::size_t end = usage.find('\n', at);
    // The + 1 keeps the newline in the copied part. An empty line of the help therefore becomes
    // four spaces and a newline, and the README has to hold those spaces too.
    block += "    " + usage.substr(at, end - at + 1);
    at = end + 1;
  }
  // The README is read from the source tree, named by a macro of the build, when the test runs. A
  // change to the help text has to be made there as well, character for character.
  const std::string readme = TestSupport::ReadFile(std::string(LG_SOURCE_DIR) + "/README.md");
  EXPECT_NE(readme.find(block), std::string::npos) << "README.md should show:\n" << block;
}

}  // namespace
