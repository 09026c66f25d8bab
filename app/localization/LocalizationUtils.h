// Closest-language matching of language codes, for texts that carry their own translations.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tamsel {

class LocalizationUtils {
 public:
  // A parsed language code. Lower-casing is ASCII-only (language codes are ASCII); only "-"
  // separates the language part, an underscore does not.
  struct LanguageCode {
    std::string Original;
    std::string Lowercase;
    std::string LanguagePart;

    explicit LanguageCode(std::string_view code);
  };

  // The code of `languageCodes` closest to `targetLanguage`, in its original spelling:
  //   1. the first whose lower-case form equals the target's;
  //   2. else the first with the same language part;
  //   3. else nothing when `requireLanguageMatch` is set;
  //   4. else the first that agrees with "en" over the shorter length (so "en-GB", but also "e" or
  //      an empty code);
  //   5. else the first code.
  // Nothing when `languageCodes` is empty. An empty code can win, so "nothing" is std::nullopt.
  static std::optional<std::string> GetClosestOfLanguage(std::string_view targetLanguage,
                                                         std::span<const std::string> languageCodes,
                                                         bool requireLanguageMatch);
};

}  // namespace Tamsel
