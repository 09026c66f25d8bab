// The theme-data document: defaults, a good document, every kind of damage, and the look-ups.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/themes/ThemesData.h"
#include "app/themes/ThemesDataReader.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"

using Tamsel::Themes::Rgba;
using Tamsel::Themes::ThemesData;
using Tamsel::Themes::ThemesDataError;
using Tamsel::Themes::ThemesDataReader;

TEST(ThemesData, Defaults) {
  const ThemesData data;
  EXPECT_EQ(data.defaultThemeName, "Default");
  // A fresh object already has one group and one theme without entries, so the reader can start
  // from it when members are missing.
  EXPECT_EQ(data.targetGroups, std::vector<std::string>{"Group 1"});
  ASSERT_EQ(data.themes.size(), 1u);
  EXPECT_EQ(data.themes[0].name, "Default");
  EXPECT_TRUE(data.themes[0].entries.empty());
  EXPECT_EQ(ThemesData::ThemeEntry{}.color, (Rgba{0, 0, 0, 1}));
  EXPECT_EQ(ThemesData::ResourceName, "ThemesData");
}

TEST(ThemesDataReader, ReadsADocument) {
  const ThemesData data = ThemesDataReader::Read(R"({
    "defaultThemeName": "Night",
    "targetGroups": ["Background", "Text"],
    "themes": [
      {"name": "Day", "entries": [{"targetGroup": "Background", "color": "#FFFFFF"},
                                  {"targetGroup": "Text", "color": "#ff000080"}]},
      {"name": "Night", "entries": [{"targetGroup": "Text"}]},
      {"name": "Empty"}
    ]
  })");
  EXPECT_EQ(data.defaultThemeName, "Night");
  EXPECT_EQ(data.targetGroups, (std::vector<std::string>{"Background", "Text"}));
  ASSERT_EQ(data.themes.size(), 3u);
  const auto& day = data.themes[0];
  EXPECT_EQ(day.name, "Day");
  ASSERT_EQ(day.entries.size(), 2u);
  EXPECT_EQ(day.entries[0].color, (Rgba{1, 1, 1, 1}));
  // Eight digits carry the opacity in the last pair: 80 hex is 128, so alpha is 128 / 255, about
  // 0.502. Six digits, as in the entry before, mean fully opaque. Lower-case digits are read too.
  EXPECT_EQ(day.entries[1].color, (Rgba{1, 0, 0, 128 / 255.0f}));
  ASSERT_EQ(data.themes[1].entries.size(), 1u);
  EXPECT_EQ(data.themes[1].entries[0].color, (Rgba{0, 0, 0, 1})) << "colour defaults to black";
  EXPECT_TRUE(data.themes[2].entries.empty());
  // The default is found by name, so it is the second theme here and not the first.
  EXPECT_EQ(data.DefaultTheme(), &data.themes[1]);
}

TEST(ThemesDataReader, MissingMembersTakeTheDefaults) {
  const ThemesData data = ThemesDataReader::Read("{}");
  const ThemesData defaults;
  EXPECT_EQ(data.defaultThemeName, defaults.defaultThemeName);
  EXPECT_EQ(data.targetGroups, defaults.targetGroups);
  ASSERT_EQ(data.themes.size(), 1u);
  EXPECT_EQ(data.themes[0].name, "Default");

  // A present but empty list is not the same as a missing one: it replaces the built-in theme and
  // leaves none. DefaultTheme then answers null, so callers have to check it before use.
  const ThemesData none = ThemesDataReader::Read(R"({"themes": []})");
  EXPECT_TRUE(none.themes.empty());
  EXPECT_EQ(none.DefaultTheme(), nullptr);
}

TEST(ThemesDataReader, ReadsTheShippedResource) {
  const std::string bytes = TestSupport::ReadFile(std::string(LG_DATA_DIR) + "/ThemesData.json");
  // The byte overload is used here, as opposed to the text one in the other tests. The span only
  // views the string, which therefore has to stay alive during the call.
  const ThemesData data = ThemesDataReader::Read(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_GE(data.themes.size(), 4u);
  // Stops the test here on null, because the next line dereferences the result. The name
  // comparison then proves that the default was found by its name and is not the fallback to the
  // first theme.
  ASSERT_NE(data.DefaultTheme(), nullptr);
  EXPECT_EQ(data.DefaultTheme()->name, data.defaultThemeName);
}

TEST(ThemesDataReader, ResourceMissingOrDamagedGivesNothing) {
  TestSupport::LogCapture log;
  // A null pointer stands for a missing resource. It gives the same empty result as a damaged one,
  // and only the log tells the two apart.
  EXPECT_EQ(ThemesDataReader::ReadResource(nullptr), std::nullopt);
  EXPECT_TRUE(log.Messages().empty()) << "a missing resource is not an error";

  // The document is valid JSON with a name of the wrong type. Read would throw for it, while
  // ReadResource turns the error into one logged exception and an empty result, so a caller has
  // nothing to catch.
  const std::string damaged = R"({"themes": [{"name": 1}]})";
  const std::vector<std::uint8_t> bytes(damaged.begin(), damaged.end());
  EXPECT_EQ(ThemesDataReader::ReadResource(&bytes), std::nullopt);
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "ThemesData: themes[0].name: must be a string"),
            1);

  const std::string good = R"({"themes": [{"name": "A"}]})";
  const std::vector<std::uint8_t> goodBytes(good.begin(), good.end());
  const auto data = ThemesDataReader::ReadResource(&goodBytes);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->themes.at(0).name, "A");
}

// One broken document with the reason it must be refused for. The message part should be specific
// enough that a refusal for another reason does not pass.
struct Damage {
  const char* what;
  std::string document;
  const char* message;  // a part of the error message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage. Without it a failure would print the parameter in a generic form instead of by its
// label.
void PrintTo(const Damage& c, std::ostream* os) {
  *os << c.what;
}

class ThemesDataDamage : public testing::TestWithParam<Damage> {};

TEST_P(ThemesDataDamage, IsAClearError) {
  const Damage& c = GetParam();
  try {
    (void)ThemesDataReader::Read(c.document);
    // Reached only when the document was read without an error. Another exception type is not
    // caught below and fails the test as well.
    ADD_FAILURE() << "accepted: " << c.document;
  } catch (const ThemesDataError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the prefix.
    EXPECT_EQ(message.rfind("ThemesData: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// Each document should break one rule only, so that the expected message is the first one met. The
// colour cases leave out the group list and use "Group 1", the default group, so their entries
// pass the group check and the colour is what fails.
INSTANTIATE_TEST_SUITE_P(
    Documents, ThemesDataDamage,
    testing::Values(
        Damage{"empty", "", "not valid JSON"},
        Damage{"truncated", R"({"themes": [{"name": "A")", "not valid JSON"},
        Damage{"not JSON", "themes", "not valid JSON"},
        Damage{"broken UTF-8", "{\"defaultThemeName\": \"\xC3\x28\"}", "not valid JSON"},
        Damage{"trailing text", "{} {}", "not valid JSON"},
        Damage{"not an object", "[]", "document: must be an object"},
        Damage{"unknown member", R"({"theme": []})", "unknown member \"theme\""},
        Damage{"repeated member", R"({"themes": [], "themes": []})", "\"themes\" appears twice"},
        Damage{"repeated nested member", R"({"themes": [{"name": "A", "name": "B"}]})",
               "\"name\" appears twice"},
        Damage{"name not a string", R"({"defaultThemeName": 3})",
               "defaultThemeName: must be a string"},
        Damage{"groups not an array", R"({"targetGroups": "Text"})",
               "targetGroups: must be an array"},
        Damage{"group not a string", R"({"targetGroups": ["A", 1]})",
               "targetGroups[1]: must be a string"},
        Damage{"group listed twice", R"({"targetGroups": ["A", "A"]})", "targetGroups[1]"},
        Damage{"themes not an array", R"({"themes": {}})", "themes: must be an array"},
        Damage{"theme not an object", R"({"themes": ["A"]})", "themes[0]: must be an object"},
        Damage{"theme without name", R"({"themes": [{"entries": []}]})",
               "themes[0]: missing \"name\""},
        Damage{"unknown theme member", R"({"themes": [{"name": "A", "colour": 1}]})",
               "themes[0]: unknown member \"colour\""},
        Damage{"entries not an array", R"({"themes": [{"name": "A", "entries": {}}]})",
               "themes[0].entries: must be an array"},
        Damage{"entry without group",
               R"({"themes": [{"name": "A", "entries": [{"color": "#000000"}]}]})",
               "themes[0].entries[0]: missing \"targetGroup\""},
        Damage{
            "entry of an unlisted group",
            R"({"targetGroups": ["A"], "themes": [{"name": "T", "entries": [{"targetGroup": "B"}]}]})",
            "\"B\" is not one of \"targetGroups\""},
        Damage{
            "group repeated in a theme",
            R"({"targetGroups": ["A"], "themes": [{"name": "T", "entries": [{"targetGroup": "A"}, {"targetGroup": "A"}]}]})",
            "themes[0].entries[1]: target group \"A\" repeated"},
        Damage{
            "short colour",
            R"({"themes": [{"name": "T", "entries": [{"targetGroup": "Group 1", "color": "#FFF"}]}]})",
            "themes[0].entries[0].color: colour must be #RRGGBB"},
        Damage{
            "colour name",
            R"({"themes": [{"name": "T", "entries": [{"targetGroup": "Group 1", "color": "red"}]}]})",
            "not \"red\""},
        Damage{
            "colour not hex",
            R"({"themes": [{"name": "T", "entries": [{"targetGroup": "Group 1", "color": "#GG0000"}]}]})",
            "not a hex digit"},
        Damage{
            "colour as number",
            R"({"themes": [{"name": "T", "entries": [{"targetGroup": "Group 1", "color": 255}]}]})",
            "color: must be a string"}),
    [](const auto& test) {
      // Test names may hold only letters, digits and underscores, so "broken UTF-8" becomes
      // "broken_UTF_8". Labels must still differ after this replacement, since GoogleTest refuses
      // repeated names. The cast is needed because isalnum is undefined for negative char values.
      std::string name = test.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ThemesData, FindThemeAndDefaultTheme) {
  ThemesData data;
  data.themes = {ThemesData::Theme("A"), ThemesData::Theme("B"), ThemesData::Theme("B")};
  EXPECT_EQ(data.FindTheme("B"), &data.themes[1]) << "the first of two equal names";
  EXPECT_EQ(data.FindTheme("C"), nullptr);
  // The default name is still "Default", which none of the three themes has, so the fallback to
  // the first theme is what answers.
  EXPECT_EQ(data.DefaultTheme(), &data.themes[0]) << "no theme named Default: the first";
  data.defaultThemeName = "B";
  EXPECT_EQ(data.DefaultTheme(), &data.themes[1]);
  // The position is found by address and not by name: the third theme shares the name "B" with the
  // second and still gives 2, while a separate theme named "A" gives -1.
  EXPECT_EQ(data.IndexOf(&data.themes[2]), 2);
  const ThemesData::Theme stranger("A");
  EXPECT_EQ(data.IndexOf(&stranger), -1);
  EXPECT_EQ(data.IndexOf(nullptr), -1);
}

TEST(ThemesData, FindEntryBuildsItsIndexOnce) {
  ThemesData::Theme theme("T", {{"Text", Rgba{1, 0, 0, 1}}, {"Background", Rgba{0, 0, 1, 1}}});
  ASSERT_NE(theme.FindEntry("Text"), nullptr);
  EXPECT_EQ(theme.FindEntry("Text")->color, (Rgba{1, 0, 0, 1}));
  EXPECT_EQ(theme.FindEntry("Border"), nullptr);
  // Entries added after the first look-up are not found, so a theme has to be complete before
  // anyone searches it.
  theme.entries.push_back({"Border", Rgba{}});
  EXPECT_EQ(theme.FindEntry("Border"), nullptr) << "the index is kept after the first look-up";
}

TEST(ThemesData, RepeatedGroupFailsEveryLookUp) {
  // The repeat is met while the index is built, before the wanted group matters, so asking for an
  // unrelated group fails as well. The second call throws again, so a failed build is not taken
  // for a finished index.
  const ThemesData::Theme theme("T", {{"Text", Rgba{}}, {"Text", Rgba{1, 1, 1, 1}}});
  EXPECT_THROW((void)theme.FindEntry("Text"), std::invalid_argument);
  EXPECT_THROW((void)theme.FindEntry("Other"), std::invalid_argument);
}
