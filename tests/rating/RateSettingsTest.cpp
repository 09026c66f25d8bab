// The rate helper's remote settings: the type rule of every member, partial application on errors.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/json/BoundedJson.h"
#include "services/rating/RateDialogSettings.h"

namespace {

using Tamsel::Utils::GooglePlaySettings;
using Tamsel::Utils::Settings;
namespace Json = Tamsel::Utils::RateSettingsJson;

TEST(RateSettingsJson, InvariantFloats) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // Spaces, tabs and line breaks around the number are dropped, but none may stand inside it. One
  // sign is allowed and the decimal mark is a point whatever the locale, so "1,5" is refused
  // instead of being read as 1. A value beyond the range of a float, such as 1e99, gives no value
  // rather than infinity.
  const Case cases[] = {
      {"2", 2.0f},
      {" 1.5 ", 1.5f},
      {"+3", 3.0f},
      {"-0.5", -0.5f},
      {"1e2", 100.0f},
      {".25", 0.25f},
      {"2.5E-1", 0.25f},
      {"\t4\n", 4.0f},
      {"", std::nullopt},
      {"1,5", std::nullopt},
      {"1 000", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"+-1", std::nullopt},
      {"0x10", std::nullopt},
      {"1e99", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Exact comparison works because the expected values, such as 0.25 and 1.5, have an exact
    // binary form.
    EXPECT_EQ(Json::ParseInvariantFloat(c.text), c.value);
  }
}

TEST(RateSettingsJson, IntegersOnlyAsJsonIntegersTruncatedTo32Bits) {
  struct Case {
    const char* json;
    std::int32_t expected;
  };
  // Only the low 32 bits are kept: 2^32 + 1 leaves 1, 2^31 becomes the smallest negative value,
  // and 2^64 - 1, with all bits set, becomes -1. A number written with a decimal point is not an
  // integer here, so even 100.0 is ignored.
  const Case cases[] = {
      {R"({"minSecondsInterval": 100})", 100},
      {R"({"minSecondsInterval": -7})", -7},
      {R"({"minSecondsInterval": 4294967297})", 1},          // 2^32 + 1
      {R"({"minSecondsInterval": 2147483648})", INT32_MIN},  // 2^31
      {R"({"minSecondsInterval": 18446744073709551615})", -1},
      {R"({"minSecondsInterval": 100.5})", 42},
      {R"({"minSecondsInterval": 100.0})", 42},
      {R"({"minSecondsInterval": "100"})", 42},
      {R"({"minSecondsInterval": true})", 42},
      {R"({"minSecondsInterval": null})", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Settings s;
    // 42 appears in none of the inputs, so finding it afterwards proves that the member was left
    // alone.
    s.minSecondsInterval = 42;
    Json::ApplyObject(Engine::Json::Parse(c.json), s);
    EXPECT_EQ(s.minSecondsInterval, c.expected);
  }
}

TEST(RateSettingsJson, MultipliersOnlyAsStrings) {
  struct Case {
    const char* json;
    float expected;
  };
  // The reverse of the integer rule: the value must be a string holding a number in the format
  // tested above. The refused rows keep the default of 1.0.
  const Case cases[] = {
      {R"({"sessionBackoffMultiplier": "2.0"})", 2.0f},
      {R"({"sessionBackoffMultiplier": " 1.5e0 "})", 1.5f},
      {R"({"sessionBackoffMultiplier": 2.0})", 1.0f},  // a JSON number is ignored
      {R"({"sessionBackoffMultiplier": 3})", 1.0f},
      {R"({"sessionBackoffMultiplier": "x"})", 1.0f},
      {R"({"sessionBackoffMultiplier": "1,5"})", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Settings s;
    Json::ApplyObject(Engine::Json::Parse(c.json), s);
    EXPECT_EQ(s.sessionBackoffMultiplier, c.expected);
  }
}

TEST(RateSettingsJson, EveryIntegerMemberIsRead) {
  Settings s;
  // Each member gets a different value, so two members mixed up while reading would show.
  Json::ApplyObject(Engine::Json::Parse(R"({"minSecondsInterval": 1,
      "minSecondsSinceSessionStart": 2, "minSecondsSinceFirstLaunch": 3, "maxSessionDisplays": 4,
      "delaySinceInterstitial": 5, "stopShowingAtOKClicks": 6, "stopShowingAtLaterClicks": 7,
      "lifetimeBackoffMultiplier": "0.5", "showAtLaunches": [3, 10]})"),
                    s);
  EXPECT_EQ(s.minSecondsInterval, 1);
  EXPECT_EQ(s.minSecondsSinceSessionStart, 2);
  EXPECT_EQ(s.minSecondsSinceFirstLaunch, 3);
  EXPECT_EQ(s.maxSessionDisplays, 4);
  EXPECT_EQ(s.delaySinceInterstitial, 5);
  EXPECT_EQ(s.stopShowingAtOKClicks, 6);
  EXPECT_EQ(s.stopShowingAtLaterClicks, 7);
  EXPECT_EQ(s.lifetimeBackoffMultiplier, 0.5f);
  EXPECT_EQ(s.showAtLaunches, (std::vector<std::int32_t>{3, 10}));
}

TEST(RateSettingsJson, MalformedLaunchListKeepsTheMembersBeforeIt) {
  Settings s;
  // The list starts with a value of its own, to show that a failed read does not touch it.
  s.showAtLaunches = {1};
  // The list comes first in the text, yet the interval and the multiplier are applied before the
  // error, because the members are read in a fixed order with the list last.
  EXPECT_THROW(Json::ApplyObject(Engine::Json::Parse(R"({"showAtLaunches": [2, "3"],
      "minSecondsInterval": 100, "sessionBackoffMultiplier": "3"})"),
                                 s),
               Engine::Json::JsonError);
  EXPECT_EQ(s.minSecondsInterval, 100);
  EXPECT_EQ(s.sessionBackoffMultiplier, 3.0f);
  // The 2 was readable but is not kept: the list is replaced as a whole or not at all.
  EXPECT_EQ(s.showAtLaunches, (std::vector<std::int32_t>{1}));
  // Not an array at all: the list stays, no error.
  EXPECT_NO_THROW(Json::ApplyObject(Engine::Json::Parse(R"({"showAtLaunches": 5})"), s));
  EXPECT_EQ(s.showAtLaunches, (std::vector<std::int32_t>{1}));
}

TEST(RateSettingsJson, RootAndGooglePlaySettings) {
  Settings s;
  GooglePlaySettings gp;
  // Empty text means "no settings" and returns nothing without an error. Text that is broken, or
  // whose root is not an object, throws instead.
  EXPECT_FALSE(Json::Apply("", s, gp));
  EXPECT_THROW(Json::Apply("[1]", s, gp), Engine::Json::JsonError);
  EXPECT_THROW(Json::Apply("{", s, gp), Engine::Json::JsonError);

  // The returned object is the one in which the caller looks for further members of its own, such
  // as useSegmentation. Both settings records carry over from call to call in this test.
  auto hook = Json::Apply(R"({"maxSessionDisplays": 2, "useSegmentation": true})", s, gp);
  ASSERT_TRUE(hook);
  EXPECT_TRUE(hook->contains("useSegmentation"));  // the root goes to the hook
  EXPECT_EQ(s.maxSessionDisplays, 2);

  hook = Json::Apply(R"({"googlePlaySettings": {"useGooglePlayInAppReview": true,
      "overrideDefaultSettings": "yes", "settings": {"maxSessionDisplays": 9, "inner": 1}}})",
                     s, gp);
  ASSERT_TRUE(hook);
  EXPECT_TRUE(hook->contains("inner"));  // the inner settings go to the hook
  EXPECT_TRUE(gp.useGooglePlayInAppReview);
  EXPECT_FALSE(gp.overrideDefaultSettings);  // not a boolean: left
  EXPECT_EQ(gp.settings.maxSessionDisplays, 9);
  // The inner 9 went to the store's settings alone; the general limit still has the 2 from the
  // call before.
  EXPECT_EQ(s.maxSessionDisplays, 2);

  // When the inner settings are not an object they are passed over without an error, and the root
  // is returned as in the first call.
  hook = Json::Apply(R"({"googlePlaySettings": {"settings": 3}, "x": 1})", s, gp);
  ASSERT_TRUE(hook);
  EXPECT_TRUE(hook->contains("x"));
}

}  // namespace
