// System-language numbers and the mapping from a POSIX locale name to them and to a language tag.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The platform's system-language numbers; stored settings hold these values, so never renumber.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Hindi = 42,
  Unknown = 43,
};

// The language's English name as the enumeration spells it ("French", "SerboCroatian");
// "Unknown" for a number outside the table.
std::string_view SystemLanguageName(SystemLanguage language);

// The parts of a locale name "language[_TERRITORY][.codeset][@modifier]" that the mappings use.
// `language` is lower case, `territory` upper case; both empty when the name is not a usable
// language locale ("C", "POSIX", empty, or malformed).
struct LocaleName {
  std::string language;
  std::string territory;
  std::string script;  // "Hans", "Hant"... when a language tag names one
};
LocaleName ParseLocaleName(std::string_view locale);

// The system language a locale name stands for: "de_DE.UTF-8" is German, "zh_TW" Chinese
// Traditional; "C", "POSIX" and languages outside the table are Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The device language code as a language tag: "de_DE.UTF-8" gives "de-DE", "fr" gives "fr";
// a locale without a language gives "und" (undetermined).
std::string LanguageCodeFromLocale(std::string_view locale);

// The locale that decides the message language: the first non-empty of LC_ALL, LC_MESSAGES and
// LANG; empty when none is set.
std::string MessagesLocaleFromEnvironment();

}  // namespace Engine
