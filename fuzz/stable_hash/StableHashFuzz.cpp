// Fuzz target: the platform's UTF-8 reading and the stable hash over it, over any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/Utf8.h"
#include "services/usage/StringExtensions.h"

using Tamsel::Utils::StringExtensions;

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "UTF-8 reading broken: %s\n", what);
  std::abort();
}

// UTF-16 (well-formed) back to UTF-8.
std::string ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
        Fail("lone high surrogate");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      Fail("lone low surrogate");
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units = Tamsel::Utf8::ToUtf16(bytes);
  // Never more units than bytes, and the reading is well-formed: written back as UTF-8 it reads
  // the same again (a fixed point), and the two hash overloads agree.
  if (units.size() > size) Fail("more code units than bytes");
  const std::string again = ToUtf8(units);
  if (Tamsel::Utf8::ToUtf16(again) != units) Fail("not a fixed point");
  if (StringExtensions::GetStableHashCode(bytes) != StringExtensions::GetStableHashCode(units))
    Fail("the overloads disagree");
  return 0;
}
