// The platform's system-language numbers, their names, and the mapping from locale names to them.
#pragma once

#include <string>
#include <string_view>

// The number of each language is what the "language" setting stores; never renumber.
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

class SystemLanguages {
 public:
  static constexpr int Count = 44;

  static constexpr int Number(SystemLanguage language) { return static_cast<int>(language); }
  static constexpr bool IsDefined(int number) { return number >= 0 && number < Count; }

  // The enumeration name ("French", "SerboCroatian"); a number outside the enumeration is written
  // as its decimal digits, so a stored value that no longer names a language still prints.
  static std::string Name(int number);
  static std::string Name(SystemLanguage language) { return Name(Number(language)); }

  // The language of a locale or language tag: POSIX ("fr_FR.UTF-8", "de_DE@euro"), BCP 47
  // ("pt-BR", "zh-Hant-TW") or a bare ISO 639 code ("nl"). Case does not matter. Chinese with a
  // simplified script or region (Hans, CN, SG) is ChineseSimplified, with a traditional one
  // (Hant, TW, HK, MO) ChineseTraditional, otherwise Chinese. "C", "POSIX", an empty text and
  // unknown codes give Unknown.
  static SystemLanguage FromLocale(std::string_view locale);
};
