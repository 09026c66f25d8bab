// The web edition's C boundary on arbitrary input: NUL-separated letter map text, puzzle code and
// lexicon bytes. The committed English lexicon is loaded once, so codes and keys that name it
// build; every failure must be a status with a message, and every puzzle read back must be JSON
// whose letters and words fit its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

extern "C" {
void* lg_alloc(std::size_t size);
void lg_free(void* p);
const char* lg_error();
int lg_load_lexicon(const char* language, std::size_t languageSize, const std::uint8_t* bytes,
                    std::size_t size);
int lg_load_letters(const char* language, std::size_t languageSize, const char* map,
                    std::size_t size);
int lg_build(const char* language, std::size_t languageSize, int width, int height,
             std::int32_t seed);
int lg_build_code(const char* code, std::size_t size);
const char* lg_decode_code(const char* code, std::size_t size);
const char* lg_puzzle_json();
}

namespace {

void CheckPuzzle() {
  const auto j = nlohmann::json::parse(lg_puzzle_json());
  const int width = j.at("width"), height = j.at("height");
  if (j.at("letters").size() != static_cast<std::size_t>(height)) std::abort();
  for (const auto& row : j.at("letters"))
    if (row.size() != static_cast<std::size_t>(width)) std::abort();
  if (j.at("raw").get<std::string>().size() != static_cast<std::size_t>(width * height))
    std::abort();
  for (const auto& w : j.at("words"))
    for (const auto& cell : w.at("cells")) {
      const int x = cell.at(0), y = cell.at(1);
      if (x < 0 || y < 0 || x >= width || y >= height) std::abort();
    }
}

void Expect(int status) {
  if (status == 0) {
    CheckPuzzle();
  } else if (status < 0 || status > 3 || *lg_error() == '\0') {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool loaded = [] {
    std::ifstream in(std::filesystem::path(LG_DATA_DIR) / "Lex" / "en", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return lg_load_lexicon("en", 2, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           bytes.size()) == 0;
  }();
  if (!loaded) std::abort();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t first = input.find('\0');
  const std::string_view letters = input.substr(0, first);
  const std::string_view rest = first == std::string_view::npos ? "" : input.substr(first + 1);
  const std::size_t second = rest.find('\0');
  const std::string_view code = rest.substr(0, second);
  const std::string_view lexicon = second == std::string_view::npos ? "" : rest.substr(second + 1);

  // Letter maps go to a language of their own, so the English puzzles stay buildable.
  const int mapStatus = lg_load_letters("xx", 2, letters.data(), letters.size());
  if (mapStatus != 0 && *lg_error() == '\0') std::abort();
  const int lexStatus = lg_load_lexicon(
      "xx", 2, reinterpret_cast<const std::uint8_t*>(lexicon.data()), lexicon.size());
  if (lexStatus != 0 && *lg_error() == '\0') std::abort();
  if (lexStatus == 0) Expect(lg_build("xx", 2, 6, 5, 1));

  // A code builds only when it decodes, and only small puzzles here.
  const std::string_view key = lg_decode_code(code.data(), code.size());
  if (key.empty()) {
    if (lg_build_code(code.data(), code.size()) != 1) std::abort();
  } else {
    const auto j = nlohmann::json::parse(key);
    if (j.at("width").get<int>() <= 16 && j.at("height").get<int>() <= 16)
      Expect(lg_build_code(code.data(), code.size()));
  }
  // A key from the input's first bytes.
  if (size >= 3) Expect(lg_build("en", 2, 1 + data[0] % 12, 1 + data[1] % 12, data[2]));
  return 0;
}
