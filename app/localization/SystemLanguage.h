// System-language numbers as the localization code uses them (the platform's enumeration).
#pragma once

#include <string>
#include <string_view>

#include "platform/system/SystemLanguage.h"

// The number of each language is what the "language" setting stores; never renumber.
using SystemLanguage = Engine::SystemLanguage;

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
  // ("pt-BR", "zh-Hant-TW") or a bare ISO 639 code ("nl"). Case does not matter.
  static SystemLanguage FromLocale(std::string_view locale);
};
