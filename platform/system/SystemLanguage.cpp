// Locale names to system-language numbers and language tags.
#include "platform/system/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace Engine {
namespace {

// Maps POSIX locale names to language numbers and language tags. The environment supplies a locale
// string, one parser splits it into lower-case language, title-case script and upper-case
// territory, and both mappings work from those parts. Chinese is decided by script and territory,
// other languages by a table of codes. This array is indexed by the enumeration's value, so its
// order must match the numbers 0 to 43, with "Unknown" last as the fallback. There is no mutable
// shared state.
constexpr std::array<std::string_view, 44> kNames = {
    "Afrikaans",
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
    "Unknown",
};

// ISO 639 codes (and the legacy ones still found in locale names) to system languages.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

// Compares ASCII ranges directly, so the result does not depend on the C locale as isalpha would.
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True for an empty string, so callers test the length as well.
bool AllOf(std::string_view s, bool (*pred)(char)) {
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  // A negative number converts to a huge index, so one comparison catches both ends of the range.
  auto index = static_cast<std::size_t>(language);
  return index < kNames.size() ? kNames[index] : kNames.back();
}

LocaleName ParseLocaleName(std::string_view locale) {
  // The modifier and the codeset do not change the language.
  if (auto at = locale.find('@'); at != std::string_view::npos) locale = locale.substr(0, at);
  // After both cuts "de_DE.UTF-8@euro" is "de_DE".
  if (auto dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);

  // Without a separator the whole name is the language and the territory stays empty, as for "fr".
  std::string_view language = locale, territory;
  if (auto sep = locale.find_first_of("_-"); sep != std::string_view::npos) {
    language = locale.substr(0, sep);
    territory = locale.substr(sep + 1);
  }
  // A language tag may carry a four-letter script before the region ("zh-Hant-TW").
  std::string_view script;
  // The separator test keeps a longer word from losing its first four letters as a script. For
  // "zh-Hant-TW" the rest is "Hant-TW": the script takes "Hant" and position 5 onwards leaves
  // "TW".
  if (territory.size() >= 4 && AllOf(territory.substr(0, 4), IsAsciiLetter) &&
      (territory.size() == 4 || territory[4] == '-' || territory[4] == '_')) {
    script = territory.substr(0, 4);
    territory = territory.size() > 5 ? territory.substr(5) : std::string_view{};
  }
  LocaleName result;
  // "C" and "POSIX" fail the length test; a language is two or three letters.
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter)) return result;
  for (char c : language) result.language += Lower(c);
  // Only the first letter is raised, so "HANT" and "hant" both become "Hant", the spelling the
  // Chinese mapping compares with.
  for (char c : script) result.script += result.script.empty() ? Upper(c) : Lower(c);
  // Two letters or three digits count as a region, so "es-419" keeps "419"; anything else is
  // dropped while the language remains.
  bool regionCode = territory.size() == 2 && AllOf(territory, IsAsciiLetter);
  bool regionNumber = territory.size() == 3 && AllOf(territory, IsAsciiDigit);
  if (regionCode || regionNumber)
    for (char c : territory) result.territory += Upper(c);
  return result;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  LocaleName name = ParseLocaleName(locale);
  if (name.language == "zh") {
    const std::string& t = name.territory;
    // Script outranks territory: "zh-Hant-CN" is Traditional although CN alone means Simplified.
    // Plain "zh" stays the undivided Chinese.
    if (name.script == "Hans") return SystemLanguage::ChineseSimplified;
    if (name.script == "Hant") return SystemLanguage::ChineseTraditional;
    if (t == "CN" || t == "SG") return SystemLanguage::ChineseSimplified;
    if (t == "TW" || t == "HK" || t == "MO") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  // An empty or three-letter language matches no code here and ends as Unknown.
  for (const auto& [code, language] : kCodes)
    if (code == name.language) return language;
  return SystemLanguage::Unknown;
}

std::string LanguageCodeFromLocale(std::string_view locale) {
  LocaleName name = ParseLocaleName(locale);
  if (name.language.empty()) return "und";
  // The script is left out: "zh-Hant-TW" gives "zh-TW".
  return name.territory.empty() ? name.language : name.language + "-" + name.territory;
}

std::string MessagesLocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset: with LC_ALL empty, LC_MESSAGES missing
    // and LANG "de_DE", the result is "de_DE".
    if (value && *value) return value;
  }
  return {};
}

}  // namespace Engine
