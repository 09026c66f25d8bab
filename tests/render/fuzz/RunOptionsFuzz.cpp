// Fuzz target: the command-line parser over NUL-separated arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/Runner.h"

// Splits the fuzzer's bytes at NUL characters into at most 64 arguments, runs ParseRunOptions on
// them and aborts if the answer breaks the parser's rules: accepted options lie within their
// ranges and leave the error empty, and a refusal comes with a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  std::size_t start = 0;
  while (start <= bytes.size() && args.size() < 64) {
    // Without another NUL, find returns npos and min cuts it to the size; start then becomes size
    // + 1 and ends the loop. An empty input still gives one empty argument.
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.emplace_back(bytes.data() + start, end - start);
    start = end + 1;
  }
  std::string error;
  const auto options = Engine::ParseRunOptions(args, error);
  if (options) {
    // What the parser accepts stays within its documented ranges.
    if (options->frames < 0 || options->width < 1 || options->height < 1 || options->width > 16384 ||
        options->height > 16384 || options->dpi < 0 || options->dpi > 10000 || !error.empty()) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
