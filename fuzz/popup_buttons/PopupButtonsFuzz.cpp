// Fuzz target for the popup button encoding: parsing never fails other than by its error, and a
// parsed encoding writes back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/native/NativePlugin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<Tamsel::NativePlugin::PopupButton> buttons;
  try {
    buttons = Tamsel::NativePlugin::DialogUtils::ParseButtons(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  std::string encoded;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i > 0) encoded += '|';
    if (buttons[i].title.find('|') != std::string::npos) std::abort();
    encoded += buttons[i].symbol;
    encoded += buttons[i].title;
  }
  if (encoded != text) std::abort();
  return 0;
}
