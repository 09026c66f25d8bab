// Fuzz target: the kept window placement record read back from the store.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system/WindowPlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto placement = Engine::WindowPlacement::Decode(text)) {
    // What decodes encodes to the same record, and fits within its bounds.
    if (Engine::WindowPlacement::Decode(placement->Encode()) != placement) __builtin_trap();
    const auto fitted = placement->FitTo({{0, 0, 1920, 1080}});
    if (fitted.size.x < Engine::WindowPlacement::MinimumSize.x || fitted.size.x > 1920)
      __builtin_trap();
  }
  return 0;
}
