// A registered source of translated texts by key, with its current language code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tamsel {

class ILocalizationSource {
 public:
  virtual ~ILocalizationSource() = default;
  // The text of `key` in the source's current language, or nothing when the key is unknown.
  virtual std::optional<std::string> GetText(std::string_view key) const = 0;
  // The source's current language code, or nothing when it has none.
  virtual std::optional<std::string> CurrentLanguageCode() const = 0;
};

}  // namespace Tamsel
