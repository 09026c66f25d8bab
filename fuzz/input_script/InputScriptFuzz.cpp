// Fuzz target: arbitrary text read as an input script, and a parsed one played into a queue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/input/InputScript.h"
#include "tests/support/NullBackend.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = InputScript::Parse(text, error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::int64_t previous = -1;
  for (const InputScript::Action& a : script->actions()) {
    if (a.frame < previous || a.frame > InputScript::MaxFrame) std::abort();
    previous = a.frame;
  }
  if (script->actions().size() > 200) return 0;  // playing is linear in the actions
  TestSupport::NullBackend backend;
  InputScriptPlayer player(*script, backend);
  const std::int64_t last = script->LastEventFrame();
  // The frames with events, stepping over the gaps between them.
  while (!player.done()) {
    const std::int64_t frame = player.nextFrame();
    if (frame > last || frame < 0) std::abort();  // every event is due by the last one's frame
    player.BeforeFrame(frame, 800);
    if (player.nextFrame() == frame) std::abort();  // a frame's events all go in at once
    backend.ClearQueue();
  }
  return 0;
}
