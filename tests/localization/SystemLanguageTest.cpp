// Language numbers and names, locale mapping, and the puzzle-language lexicon codes.
#include <gtest/gtest.h>

#include <string>

#include "app/localization/PuzzleLanguages.h"
#include "app/localization/SystemLanguage.h"

// Pins the mappings that connect languages to numbers, names, locale strings and lexicon codes.
// The numbers act as the common key: a locale resolves to a language, its number selects the name
// or the lexicon code, and a number without a lexicon ends at "en". The tables here are written
// out independently of the code under test, so a reordered enum or a changed code shows up as a
// mismatch.
TEST(SystemLanguage, NumbersAndNamesAreTheStoredOnes) {
  // The "language" setting stores these numbers and analytics sends these names: both are fixed.
  const char* names[] = {"Afrikaans",
                         "Arabic",
                         "Basque",
                         "Belarusian",
                         "Bulgarian",
                         "Catalan",
                         "Chinese",
                         "Czech",
                         "Danish",
                         "Dutch",
                         "English",
                         "Estonian",
                         "Faroese",
                         "Finnish",
                         "French",
                         "German",
                         "Greek",
                         "Hebrew",
                         "Hungarian",
                         "Icelandic",
                         "Indonesian",
                         "Italian",
                         "Japanese",
                         "Korean",
                         "Latvian",
                         "Lithuanian",
                         "Norwegian",
                         "Polish",
                         "Portuguese",
                         "Romanian",
                         "Russian",
                         "SerboCroatian",
                         "Slovak",
                         "Slovenian",
                         "Spanish",
                         "Swedish",
                         "Thai",
                         "Turkish",
                         "Ukrainian",
                         "Vietnamese",
                         "ChineseSimplified",
                         "ChineseTraditional",
                         "Hindi",
                         "Unknown"};
  // Stops the build if a language is added or removed without updating the list, and keeps the
  // loop below within the array.
  static_assert(std::size(names) == SystemLanguages::Count);
  // The position in the array is the language number: "English" stands at index 10 and "French" at
  // 14. Inserting a name in the middle would shift every later number.
  for (int i = 0; i < SystemLanguages::Count; ++i) EXPECT_EQ(SystemLanguages::Name(i), names[i]);
  EXPECT_EQ(SystemLanguages::Number(SystemLanguage::English), 10);
  EXPECT_EQ(SystemLanguages::Number(SystemLanguage::French), 14);
  EXPECT_EQ(SystemLanguages::Number(SystemLanguage::Hindi), 42);
  // The last number is 43, "Unknown", so 44 is the first without a name. Such numbers come back as
  // decimal text, negative ones included.
  EXPECT_EQ(SystemLanguages::Name(44), "44");
  EXPECT_EQ(SystemLanguages::Name(-1), "-1");
}

TEST(SystemLanguage, FromLocale) {
  // The rows accept a dash or an underscore as separator, ignore letter case and drop an encoding
  // or modifier, as in "de_DE@euro". Chinese also depends on what follows: "zh_CN" and "zh-Hans"
  // are simplified, "zh_HK" and "zh-Hant-TW" traditional, and a bare "zh" stays general. "iw" is
  // the older code for Hebrew. The language part must match as a whole, so "english" isn't
  // shortened to "en".
  const struct {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"de_DE@euro", SystemLanguage::German},
      {"pt-BR", SystemLanguage::Portuguese},
      {"en", SystemLanguage::English},
      {"EN_us", SystemLanguage::English},
      {"nl_BE.ISO-8859-1", SystemLanguage::Dutch},
      {"pl_PL", SystemLanguage::Polish},
      {"es-419", SystemLanguage::Spanish},
      {"it_CH", SystemLanguage::Italian},
      {"fi_FI.UTF-8", SystemLanguage::Finnish},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"nb_NO", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
      {"english", SystemLanguage::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemLanguages::FromLocale(c.locale), c.expected) << c.locale;
}

TEST(PuzzleLanguages, LexiconCodeOfEveryNumber) {
  // The complete set of languages with a lexicon. Order is irrelevant, as the loop below searches
  // it by number.
  const struct {
    SystemLanguage language;
    const char* code;
  } withLexicon[] = {
      {SystemLanguage::Dutch, "nl"},      {SystemLanguage::English, "en"},
      {SystemLanguage::French, "fr"},     {SystemLanguage::German, "de"},
      {SystemLanguage::Italian, "it"},    {SystemLanguage::Polish, "pl"},
      {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Spanish, "es"},
  };
  // Includes one number on each side of the valid range.
  for (int number = -1; number <= SystemLanguages::Count; ++number) {
    // Starts from the fallback and is overwritten only on a match. The flag is needed because the
    // code alone is ambiguous: 10, English, and 13, Finnish, both give "en", yet only English has
    // a lexicon of its own.
    std::string expected = "en";
    bool own = false;
    for (const auto& w : withLexicon) {
      if (SystemLanguages::Number(w.language) == number) {
        expected = w.code;
        own = true;
      }
    }
    EXPECT_EQ(PuzzleLanguages::LexiconCode(number), expected) << number;
    EXPECT_EQ(PuzzleLanguages::HasLexicon(number), own) << number;
  }
  // The loop tests lookups by number; the size check also catches a surplus or repeated entry in
  // the list.
  EXPECT_EQ(PuzzleLanguages::All().size(), std::size(withLexicon));
}

TEST(PuzzleLanguages, ForcedLanguageOverridesTheStoredOne) {
  // The first argument wins when it isn't empty: with French stored, "de" gives "de" and "" gives
  // "fr".
  const int french = SystemLanguages::Number(SystemLanguage::French);
  EXPECT_EQ(PuzzleLanguages::CurrentLanguage("", french), "fr");
  EXPECT_EQ(PuzzleLanguages::CurrentLanguage("de", french), "de");
  EXPECT_EQ(PuzzleLanguages::CurrentLanguage("", SystemLanguages::Number(SystemLanguage::Finnish)),
            "en");
}
