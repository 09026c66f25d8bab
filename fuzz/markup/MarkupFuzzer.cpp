// Fuzzes the colour mark-up parser of text labels (remote texts may reach labels).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/TextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const Engine::Color32 base{1, 2, 3, 255};
  const auto runs = Engine::ParseColorMarkup(text, base);
  std::string joined;
  for (const auto& run : runs) joined += run.text;
  // The runs hold the text without its tags, in order.
  if (joined != Engine::StripColorMarkup(text)) std::abort();
  if (joined.size() > text.size()) std::abort();
  Engine::ParseHexColor(text);
  return 0;
}
