// Fuzz target: the HTTP URL rules and URL escaping over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/Http.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  if (!Engine::Http::CheckUrl(text)) {
    Require(!text.empty() && text.size() <= Engine::Http::MaxUrlLength);
    for (unsigned char c : text) Require(c > 0x20 && c < 0x7F);
  }
  Engine::Http::IsLoopbackHost(text);

  // A redirect from a remote https host is never allowed to a loopback host or to plain http.
  const auto cut = text.find('|');
  if (cut != std::string_view::npos) {
    const std::string_view from = text.substr(0, cut), to = text.substr(cut + 1);
    if (!Engine::Http::CheckRedirect(from, to)) {
      Require(!Engine::Http::CheckUrl(from) && !Engine::Http::CheckUrl(to));
      auto isHttps = [](std::string_view u) {
        if (u.size() < 6) return false;
        std::string head(u.substr(0, 6));
        for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return head == "https:";
      };
      Require(!isHttps(from) || isHttps(to));
    }
  }

  // Escaping gives only unreserved characters and %XX, and decodes back to the input.
  std::string escaped = Engine::Http::EscapeURL(text);
  std::string decoded;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    if (c == '%') {
      Require(i + 2 < escaped.size());
      int hi = HexValue(escaped[i + 1]), lo = HexValue(escaped[i + 2]);
      Require(hi >= 0 && lo >= 0);
      decoded += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
      Require(unreserved);
      decoded += c;
    }
  }
  Require(decoded == text);
  return 0;
}
