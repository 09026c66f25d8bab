// Names of the system-language numbers and the locale-to-language mapping.
#include "app/localization/SystemLanguage.h"

std::string SystemLanguages::Name(int number) {
  if (!IsDefined(number)) return std::to_string(number);
  return std::string(Engine::SystemLanguageName(static_cast<SystemLanguage>(number)));
}

SystemLanguage SystemLanguages::FromLocale(std::string_view locale) {
  return Engine::SystemLanguageFromLocale(locale);
}
