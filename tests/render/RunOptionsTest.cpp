// Command-line options of the game's entry: values, defaults, malformed input, desktop dpi.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/Runner.h"
#include "platform/sdl/SDLWindowBackend.h"

namespace Engine {
namespace {

// Checks the command-line parser and the desktop dpi rule by value, without opening a window. Each
// parser test goes through Parse, which hands the arguments to ParseRunOptions with a fresh error
// string and copies that string out only if the caller passed a pointer. A good command line gives
// a filled optional; a malformed one gives an empty optional and a message. The dpi test feeds
// pairs of scales straight to DesktopDpi.
std::optional<RunOptions> Parse(std::vector<std::string_view> args, std::string* error = nullptr) {
  std::string e;
  auto o = ParseRunOptions(args, e);
  if (error) *error = e;
  return o;
}

TEST(RunOptionsTest, DefaultsAreAPortraitWindowUntilClosed) {
  auto o = Parse({});
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->width, 480);
  EXPECT_EQ(o->height, 800);
  // Zero means not set for frames and dpi. It cannot be asked for on the command line, because
  // "--frames 0" and "--dpi 0" are refused below.
  EXPECT_EQ(o->frames, 0);
  EXPECT_EQ(o->dpi, 0);
  EXPECT_TRUE(o->screenshot.empty());
  EXPECT_TRUE(o->dataDir.empty());
}

TEST(RunOptionsTest, EveryOptionInBothSpellings) {
  // Both lists must give the same result, with a value as the next argument or after an equals
  // sign. The second also writes the size with a capital X.
  for (const auto& args : {std::vector<std::string_view>{"--headless", "--frames", "12", "--screenshot", "/tmp/a.png",
                                                         "--size", "1080x1920", "--dpi", "480", "--data-dir", "/tmp/d",
                                                         "--demo", "--autoplay=3"},
                           std::vector<std::string_view>{"--headless", "--frames=12", "--screenshot=/tmp/a.png",
                                                         "--size=1080X1920", "--dpi=480", "--data-dir=/tmp/d", "--demo",
                                                         "--autoplay=3"}}) {
    auto o = Parse(args);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->demo);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->screenshot, "/tmp/a.png");
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_EQ(o->dpi, 480);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    // An option the parser does not know is no error: it is kept whole, value included, while
    // known ones such as "--demo" stay out of this list.
    EXPECT_EQ(o->extra, std::vector<std::string>{"--autoplay=3"});
  }
}

TEST(RunOptionsTest, MalformedValuesAreRefused) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frames"},          {"--frames", "0"},     {"--frames", "-3"},     {"--frames", "12x"},
      {"--size", "480"},     {"--size", "0x800"},   {"--size", "480x"},     {"--size", "99999x10"},
      {"--dpi", "0"},        {"--dpi", "abc"},      {"--dpi", "nan"},       {"--screenshot="},
      {"--data-dir"},        {"--headless=yes"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0] << (args.size() > 1 ? std::string(" ") + std::string(args[1]) : "");
    EXPECT_FALSE(error.empty());
  }
}

TEST(DesktopDpiTest, ContentScaleTimes160) {
  struct Case {
    float backing, displayDpi, expected;
  };
  // The display's dpi is divided by 96, rounded to quarters and held between 1 and 4. So 144 / 96
  // = 1.5 gives 240, 100 / 96 = 1.04 becomes 1 and gives 160, and 2000 / 96 = 20.8 is cut to 4 and
  // gives 640.
  const Case cases[] = {
      {1, 0, 160},      // the display does not say (Xvfb, dummy driver): 1x
      {1, -1, 160},     // SDL's failure value
      {1, 96, 160},     // a plain desktop
      {1, 144, 240},    // Xft.dpi 144: 1.5x
      {1, 192, 320},    // 2x
      {1, 100, 160},    // rounded to a quarter step
      {1, 60, 160},     // never below 1x
      {2, 96, 320},     // high-density window: its backing scale wins
      {1, 2000, 640},   // at most 4x
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DesktopDpi(c.backing, c.displayDpi), c.expected) << c.displayDpi;
}

}  // namespace
}  // namespace Engine
