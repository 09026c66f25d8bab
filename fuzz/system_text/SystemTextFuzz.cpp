// Fuzz target: outside text read by the system facilities (locale names, links, resource names,
// the desktop's theme settings).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/DesktopTheme.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/system/Resources.h"
#include "platform/system/SystemLanguage.h"
#include "platform/system/UrlOpener.h"

namespace {

// Traps instead of using assert, so a broken rule stops the run even in a build where NDEBUG is
// defined.
void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// These three compare ASCII ranges by hand, so the result does not depend on the C locale and a
// negative char is simply out of range.
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "und", or a lower-case language of 2-3 letters with an optional "-XX" or "-999" region.
bool IsLanguageTag(std::string_view tag) {
  if (tag == "und") return true;
  // Counts the leading lower-case letters, so "de-AT" gives n = 2 and leaves "-AT". A bare "de-"
  // fails, because the region is empty once the hyphen is removed and matches neither length.
  std::size_t n = 0;
  while (n < tag.size() && IsLower(tag[n])) ++n;
  if (n < 2 || n > 3) return false;
  std::string_view region = tag.substr(n);
  if (region.empty()) return true;
  if (region.front() != '-') return false;
  region.remove_prefix(1);
  if (region.size() == 2) return IsUpper(region[0]) && IsUpper(region[1]);
  return region.size() == 3 && IsDigit(region[0]) && IsDigit(region[1]) && IsDigit(region[2]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  auto language = Engine::SystemLanguageFromLocale(text);
  // The bounds are literals, so a language numbered above 43 needs this limit raised with it.
  Require(static_cast<int>(language) >= 0 && static_cast<int>(language) <= 43);
  Require(IsLanguageTag(Engine::LanguageCodeFromLocale(text)));

  // A false result means the link was accepted, so the rules below bind accepted links only.
  if (!Engine::UrlOpener::CheckUrl(text)) {
    Require(!text.empty() && text.size() <= Engine::UrlOpener::MaxLength && text[0] != '-');
    for (unsigned char c : text) Require(c > 0x20 && c < 0x7F);
    std::string lower;
    // Lowers the scheme by hand, so "HTTPS" and "https" meet the same list.
    for (char c : text.substr(0, text.find(':'))) lower += IsUpper(c) ? char(c - 'A' + 'a') : c;
    Require(lower == "https" || lower == "http" || lower == "market" || lower == "mailto");
    Require(text.find('\\') == std::string_view::npos);
    if (lower == "https" || lower == "http") {
      std::string_view authority = text.substr(text.find(':') + 3);
      authority = authority.substr(0, authority.find_first_of("/?#"));
      Require(authority.find('@') == std::string_view::npos &&
              authority.find('%') == std::string_view::npos);
    }
  }

  if (Engine::Resources::IsValidName(text)) {
    Require(text.front() != '/' && text.back() != '/');
    // With a slash at both ends, one search finds a dot segment at the start, middle or end:
    // "../a" becomes "/../a/", while "a..b" passes.
    std::string padded = "/" + std::string(text) + "/";
    Require(padded.find("/../") == std::string::npos && padded.find("/./") == std::string::npos);
    Require(padded.find("//") == std::string::npos);
    // Reading bytes as unsigned keeps those from 0x80 up from turning negative. Unlike in links, a
    // space (0x20) is allowed.
    for (unsigned char c : text) Require(c >= 0x20 && c < 0x7F && c != '\\');
  }

  if (Engine::DeviceIdentifier::IsWellFormed(text)) Require(text.size() == 32);

  // Only the exact words answer; anything else leaves the choice to the next source.
  if (auto dark = Engine::DesktopTheme::GtkThemeIsDark(text)) {
    // Without a colon, rfind gives npos and adding 1 wraps to 0, so the whole text is the variant.
    // "Adwaita:dark" gives "dark".
    const std::string_view variant = text.substr(text.rfind(':') + 1);
    Require(variant.substr(0, *dark ? 4 : 5) == (*dark ? "dark" : "light"));
  }
  if (auto dark = Engine::DesktopTheme::ColorSchemeIsDark(text))
    Require(text.find(*dark ? "'prefer-dark'" : "'") != std::string_view::npos);
  return 0;
}
