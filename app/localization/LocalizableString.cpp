// Picking the text of a LocalizableString for a language code.
#include "app/localization/LocalizableString.h"

#include "app/localization/ILocalizationSource.h"
#include "app/localization/LocalizationUtils.h"

namespace Tamsel {

// Builds texts from a key or from per-language entries and resolves them for a language code.
// Resolution collects the entry codes, lets LocalizationUtils pick the closest one, and maps that
// code back to its entry. A key redirects an unmatched language to the source instead of to
// another language's entry.
LocalizableString LocalizableString::FromKey(std::string localizationKey) {
  LocalizableString s;
  s.LocalizationKey = std::move(localizationKey);
  return s;
}

LocalizableString LocalizableString::FromTexts(
    std::vector<std::pair<std::string, std::string>> textsByLanguage) {
  LocalizableString s;
  s.Entries.reserve(textsByLanguage.size());
  // The pairs are owned by this function, so their strings can be moved. Duplicate codes are kept,
  // and lookup takes the first.
  for (auto& [code, text] : textsByLanguage)
    s.Entries.push_back({std::move(code), std::move(text)});
  return s;
}

const LocalizableString::Entry* LocalizableString::FirstEntryWithCode(std::string_view code) const {
  for (const Entry& e : Entries)
    if (e.LanguageCode == code) return &e;
  return nullptr;
}

std::string LocalizableString::GetLocalizedString(std::string_view languageCode,
                                                  const ILocalizationSource* source) const {
  std::vector<std::string> codes;
  codes.reserve(Entries.size());
  for (const Entry& e : Entries) codes.push_back(e.LanguageCode);

  if (!codes.empty()) {
    // The result is one of the codes passed in, spelled as in Entries, so FirstEntryWithCode finds
    // it and does not return null.
    if (auto code = LocalizationUtils::GetClosestOfLanguage(languageCode, codes, true))
      return FirstEntryWithCode(*code)->Text;
  }
  if (LocalizationKey.empty()) {
    if (codes.empty()) throw LocalizationError("No entries or localization key set");
    // Without the language requirement a non-empty code list always yields a code.
    const auto code = LocalizationUtils::GetClosestOfLanguage(languageCode, codes, false);
    return FirstEntryWithCode(*code)->Text;
  }
  // A missing source and an unknown key end in the same exception.
  if (source != nullptr) {
    if (auto text = source->GetText(LocalizationKey)) return *text;
  }
  throw LocalizationError("Localization key not found: " + LocalizationKey);
}

}  // namespace Tamsel
