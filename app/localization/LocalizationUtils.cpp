// Closest-language matching of language codes.
#include "app/localization/LocalizationUtils.h"

#include <algorithm>
#include <vector>

namespace Tamsel {

namespace {

// Finds the closest language code by making passes over the parsed candidates, from strict to
// loose. Each code is lower-cased and cut at its first dash once, in the LanguageCode constructor,
// and the passes compare those forms. The answer is the untouched original, so callers can look it
// up in their own list.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

LocalizationUtils::LanguageCode::LanguageCode(std::string_view code)
    : Original(code), Lowercase(AsciiLower(code)) {
  const std::size_t dash = Lowercase.find('-');
  // "pt-BR" gives "pt", while "pt_BR" stays whole as "pt_br" and does not match "pt".
  LanguagePart = dash == std::string::npos ? Lowercase : Lowercase.substr(0, dash);
}

std::optional<std::string> LocalizationUtils::GetClosestOfLanguage(
    std::string_view targetLanguage, std::span<const std::string> languageCodes,
    bool requireLanguageMatch) {
  if (languageCodes.empty()) return std::nullopt;
  std::vector<LanguageCode> codes;
  codes.reserve(languageCodes.size());
  for (const std::string& code : languageCodes) codes.emplace_back(code);
  const LanguageCode target(targetLanguage);

  auto first = [&](auto&& matches) -> std::optional<std::string> {
    auto it = std::find_if(codes.begin(), codes.end(), matches);
    if (it == codes.end()) return std::nullopt;
    return it->Original;
  };

  // A full pass of its own, so for target "pt-BR" the list "pt-PT", "pt-BR" gives the second code,
  // not the first with the same language part.
  if (auto hit = first([&](const LanguageCode& c) { return c.Lowercase == target.Lowercase; }))
    return hit;
  if (auto hit =
          first([&](const LanguageCode& c) { return c.LanguagePart == target.LanguagePart; }))
    return hit;
  if (requireLanguageMatch) return std::nullopt;

  static constexpr std::string_view English = "en";
  if (auto hit = first([](const LanguageCode& c) {
        // An empty code gives n = 0 and compares equal, so it can win here.
        const std::size_t n = std::min(c.Lowercase.size(), English.size());
        return std::string_view(c.Lowercase).substr(0, n) == English.substr(0, n);
      }))
    return hit;
  return codes.front().Original;
}

}  // namespace Tamsel
