// A text with per-language variants, or a key into a localization source.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tamsel {

class ILocalizationSource;

// Raised when a LocalizableString has no text for a language.
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LocalizableString {
 public:
  struct Entry {
    std::string LanguageCode;
    std::string Text;
    bool operator==(const Entry&) const = default;
  };

  std::string LocalizationKey;
  std::vector<Entry> Entries;

  // An empty text: no key, no entries.
  LocalizableString() = default;
  // A text named by a localization key.
  static LocalizableString FromKey(std::string localizationKey);
  // A text with one entry per (language code, text) pair, in the order given (the order of the
  // source's map).
  static LocalizableString FromTexts(
      std::vector<std::pair<std::string, std::string>> textsByLanguage);

  // The text for `languageCode`:
  //   1. the entry of the closest code with a language match;
  //   2. else, without a key, the entry of the closest code without that requirement (English, or
  //      the first entry); with neither key nor entries, LocalizationError "No entries or
  //      localization key set";
  //   3. else the key's text from `source`; LocalizationError "Localization key not found: <key>"
  //      when the source has none or no source is given.
  // `source` is the shared localization-source slot (not owned; may be null).
  std::string GetLocalizedString(std::string_view languageCode,
                                 const ILocalizationSource* source = nullptr) const;

 private:
  const Entry* FirstEntryWithCode(std::string_view code) const;
};

}  // namespace Tamsel
