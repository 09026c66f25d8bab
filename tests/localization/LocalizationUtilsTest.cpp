// Closest-language matching and the choice of a LocalizableString's text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/localization/ILocalizationSource.h"
#include "app/localization/LocalizableString.h"
#include "app/localization/LocalizationUtils.h"

using Tamsel::ILocalizationSource;
using Tamsel::LocalizableString;
using Tamsel::LocalizationError;
using Tamsel::LocalizationUtils;

// Covers how a language code is split, how the closest code in a list is picked, and how
// LocalizableString uses that to choose a text. The tests build on each other in that order: the
// split supplies the language part used for matching, and the matching selects an entry. For a
// text with a key, a localization source takes over when no entry fits the language, and
// LocalizationError is expected when nothing is left to try.
TEST(LanguageCode, SplitsOnlyAtTheFirstDash) {
  // Only a dash separates the language part, so "pt_BR" stays whole. A dash in first place leaves
  // an empty part, as "-x" shows, and the lowercase form keeps the complete code.
  const struct {
    const char* code;
    const char* lower;
    const char* part;
  } cases[] = {
      {"pt-BR", "pt-br", "pt"},
      {"zh-Hant-TW", "zh-hant-tw", "zh"},
      {"pt_BR", "pt_br", "pt_br"},
      {"EN", "en", "en"},
      {"", "", ""},
      {"-x", "-x", ""},
  };
  for (const auto& c : cases) {
    const LocalizationUtils::LanguageCode parsed(c.code);
    EXPECT_EQ(parsed.Original, c.code);
    EXPECT_EQ(parsed.Lowercase, c.lower) << c.code;
    EXPECT_EQ(parsed.LanguagePart, c.part) << c.code;
  }
}

struct ClosestCase {
  const char* target;
  std::vector<std::string> codes;
  // When true, neither the English fallback nor the first entry may stand in for a missing match.
  bool requireLanguageMatch;
  // The optional separates "no result" from an empty code, which is a valid winner in some rows.
  std::optional<std::string> expected;
};

// Prints the inputs of a failing row in readable form; GoogleTest picks it up by
// argument-dependent lookup.
void PrintTo(const ClosestCase& c, std::ostream* os) {
  *os << "\"" << c.target << "\" among {";
  for (const auto& code : c.codes) *os << " \"" << code << "\"";
  *os << " }" << (c.requireLanguageMatch ? " requiring a language match" : "");
}

class GetClosestOfLanguage : public testing::TestWithParam<ClosestCase> {};

TEST_P(GetClosestOfLanguage, PicksByTheMatchingRules) {
  const ClosestCase& c = GetParam();
  EXPECT_EQ(LocalizationUtils::GetClosestOfLanguage(c.target, c.codes, c.requireLanguageMatch),
            c.expected);
}

// Together the rows fix an order of preference: a full match, then the first entry with the same
// language part, then, if no match is required, the first English entry, then the first entry. For
// "de" among "fr" and "es", "es" differs from "en" in its second letter, so the search ends at
// "fr". For "fr-CA" among "fr-FR" and "fr" both share the part "fr", so the earlier one wins.
INSTANTIATE_TEST_SUITE_P(
    Rules, GetClosestOfLanguage,
    testing::Values(
        // The language part matches; an underscore does not split.
        ClosestCase{"pt-BR", {"pt", "en"}, true, "pt"},
        ClosestCase{"pt_BR", {"pt", "en"}, true, std::nullopt},
        ClosestCase{"pt_BR", {"pt", "en"}, false, "en"},
        ClosestCase{"pt_BR", {"fr", "pt_br"}, true, "pt_br"},
        // No language match: English if allowed.
        ClosestCase{"de", {"fr", "en-GB"}, false, "en-GB"},
        ClosestCase{"de", {"fr", "en-GB"}, true, std::nullopt},
        // Case is ignored; the winner keeps the entry's spelling.
        ClosestCase{"EN-us", {"fr", "en-US"}, true, "en-US"},
        ClosestCase{"pt", {"PT", "pt"}, true, "PT"},
        // A full match beats an earlier match of the language part only.
        ClosestCase{"en-US", {"en", "en-US"}, true, "en-US"},
        ClosestCase{"fr-CA", {"fr-FR", "fr"}, true, "fr-FR"},
        ClosestCase{"fr", {"de", "fr-CA"}, true, "fr-CA"},
        // The English rule compares over the shorter length: "e", "" and "eng" count.
        ClosestCase{"de", {"fr", "e"}, false, "e"}, ClosestCase{"de", {"fr", ""}, false, ""},
        ClosestCase{"de", {"fr", "eng"}, false, "eng"},
        ClosestCase{"de", {"fr", "es"}, false, "fr"},
        // An empty target matches an empty code exactly.
        ClosestCase{"", {"fr", ""}, true, ""},
        // No codes, no result.
        ClosestCase{"en", {}, false, std::nullopt}, ClosestCase{"en", {}, true, std::nullopt}));

namespace {

// A source that knows a single key, which lets the tests tell a text found by key from one taken
// out of the entries.
class MapSource : public ILocalizationSource {
 public:
  std::optional<std::string> GetText(std::string_view key) const override {
    if (key == "title_key") return std::string("From source");
    return std::nullopt;
  }
  std::optional<std::string> CurrentLanguageCode() const override { return "en"; }
};

}  // namespace

TEST(LocalizableString, FromTextsKeepsTheGivenOrder) {
  const auto s = LocalizableString::FromTexts({{"fr", "Bonjour"}, {"es", "Hola"}, {"en", "Hi"}});
  // ASSERT ends the test on a wrong size, since the lines below index into the list.
  ASSERT_EQ(s.Entries.size(), 3u);
  EXPECT_EQ(s.Entries[0], (LocalizableString::Entry{"fr", "Bonjour"}));
  EXPECT_EQ(s.Entries[2], (LocalizableString::Entry{"en", "Hi"}));
  EXPECT_TRUE(s.LocalizationKey.empty());
}

TEST(LocalizableString, PicksTheEntryOfTheClosestLanguage) {
  const auto texts = LocalizableString::FromTexts({{"fr", "Bonjour"}, {"pt", "Ola"}, {"en", "Hi"}});
  // Lacks an English entry, so an unmatched language has to fall through to the first one.
  const auto noEnglish = LocalizableString::FromTexts({{"fr", "Bonjour"}, {"es", "Hola"}});
  const struct {
    const LocalizableString* text;
    const char* language;
    const char* expected;
  } cases[] = {
      {&texts, "fr", "Bonjour"},     {&texts, "pt-BR", "Ola"},
      {&texts, "de", "Hi"},           // no match: the English entry
      {&noEnglish, "de", "Bonjour"},  // no match, no English: the first entry
      {&noEnglish, "ES", "Hola"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text->GetLocalizedString(c.language), c.expected);
}

TEST(LocalizableString, AKeyedTextFallsBackToTheSource) {
  const MapSource source;
  auto keyed = LocalizableString::FromKey("title_key");
  EXPECT_EQ(keyed.GetLocalizedString("fr", &source), "From source");

  // Entries that match the language win over the key; others leave it to the source.
  keyed.Entries = {{"fr", "Titre"}};
  // "fr-CA" matches the entry "fr" by its language part, so the source's text is not used.
  EXPECT_EQ(keyed.GetLocalizedString("fr-CA", &source), "Titre");
  // Without a key, "de" would get the first entry, as in the test above. A key makes the language
  // match mandatory, so "Titre" is passed over.
  EXPECT_EQ(keyed.GetLocalizedString("de", &source), "From source");
}

TEST(LocalizableString, RaisesWhenNoTextCanBeFound) {
  const MapSource source;
  // The message depends on what the text holds: without entries and key it is the same with or
  // without a source, while a key that can't be resolved is named.
  const struct {
    LocalizableString text;
    const ILocalizationSource* source;
    const char* message;
  } cases[] = {
      {LocalizableString(), nullptr, "No entries or localization key set"},
      {LocalizableString(), &source, "No entries or localization key set"},
      {LocalizableString::FromKey("title_key"), nullptr, "Localization key not found: title_key"},
      {LocalizableString::FromKey("other"), &source, "Localization key not found: other"},
  };
  for (const auto& c : cases) {
    try {
      (void)c.text.GetLocalizedString("en", c.source);
      // Reached only if the call returned instead of throwing.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const LocalizationError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Even with an entry present, a keyed text with no source throws for an unmatched language
  // instead of showing the French title.
  auto keyedWithOthers = LocalizableString::FromKey("k");
  keyedWithOthers.Entries = {{"fr", "Titre"}};
  EXPECT_THROW((void)keyedWithOthers.GetLocalizedString("de"), LocalizationError);
}
