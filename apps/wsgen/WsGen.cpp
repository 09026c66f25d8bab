// wsgen: prints puzzles generated from a lexicon (text or JSON), or the words of a pattern query.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/ByteReader.h"
#include "puzzle/LetterMap.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"

namespace {

using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSPuzzle;

constexpr std::string_view kUsage =
    "usage: wsgen [--lang CODE | --lex FILE] [--data DIR] [--letters MAP] [--size WxH]\n"
    "             [--seed N] [--count N] [--format text|json]\n"
    "       wsgen --code CODE [--data DIR] [--format text|json]\n"
    "       wsgen [--lang CODE | --lex FILE] --query PATTERN\n"
    "  --lang CODE    lexicon DIR/Lex/CODE (two lower-case letters; default en)\n"
    "  --lex FILE     lexicon file; its letter map is FILE.letters when present\n"
    "  --data DIR     data folder (default: the source tree's data folder)\n"
    "  --letters MAP  letter map (lines INDEX<TAB>CHAR for letter indexes 26-31)\n"
    "  --size WxH     columns x rows, 1-256 each (default 12x16)\n"
    "  --seed N       seed of the lexicon permutations and the generator (default: the clock);\n"
    "                 with --lang, puzzle n (from 0) is built with seed N + n\n"
    "  --count N      puzzles to print, 1-10000 (default 1)\n"
    "  --code CODE    prints the puzzle of a code (its language's lexicon under --data)\n"
    "  --format F     text: \"Code: XXXX-XXXX-XXXX\", the grid, a blank line, the sorted\n"
    "                 words; json: one object a line, with its \"code\"; a puzzle of a --lex\n"
    "                 lexicon has no code (no line, no member)\n"
    "  --query P      prints the words of a pattern query (\".\" for a free cell), one a line\n";

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

struct Failure {
  std::string message;
};

struct Options {
  std::string lang;
  std::optional<std::string> lex, data, letters, query;
  std::optional<Tamsel::WordSearch::PuzzleKey> code;
  bool sized = false, counted = false;
  int width = 12, height = 16, count = 1;
  std::optional<std::int32_t> seed;
  bool json = false;
};

template <class T>
T Number(std::string_view text, std::string_view what, T lo, T hi) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < lo || v > hi)
    throw Failure{"bad " + std::string(what) + " '" + std::string(text) + "' (expected " +
                  std::to_string(lo) + " to " + std::to_string(hi) + ")"};
  return v;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    const bool known = a == "--lang" || a == "--lex" || a == "--data" || a == "--letters" ||
                       a == "--size" || a == "--seed" || a == "--count" || a == "--format" ||
                       a == "--query" || a == "--code";
    if (!known) throw Failure{"unknown argument '" + std::string(a) + "' (see --help)"};
    if (i + 1 >= argc) throw Failure{std::string(a) + " needs a value"};
    const std::string_view v = argv[++i];
    if (a == "--lang") {
      if (v.size() != 2 || v[0] < 'a' || v[0] > 'z' || v[1] < 'a' || v[1] > 'z')
        throw Failure{"bad language code '" + std::string(v) + "' (two lower-case letters)"};
      o.lang = std::string(v);
    } else if (a == "--lex") {
      o.lex = std::string(v);
    } else if (a == "--data") {
      o.data = std::string(v);
    } else if (a == "--letters") {
      o.letters = std::string(v);
    } else if (a == "--size") {
      const auto x = v.find('x');
      if (x == std::string_view::npos)
        throw Failure{"bad size '" + std::string(v) + "' (expected WxH)"};
      o.width = Number<int>(v.substr(0, x), "width", 1, 256);
      o.height = Number<int>(v.substr(x + 1), "height", 1, 256);
      o.sized = true;
    } else if (a == "--seed") {
      o.seed = Number<std::int32_t>(v, "seed", INT32_MIN, INT32_MAX);
    } else if (a == "--count") {
      o.count = Number<int>(v, "count", 1, 10000);
      o.counted = true;
    } else if (a == "--format") {
      if (v != "text" && v != "json")
        throw Failure{"bad format '" + std::string(v) + "' (text or json)"};
      o.json = v == "json";
    } else if (a == "--code") {
      const auto decoded = Tamsel::WordSearch::DecodePuzzleCode(v);
      if (!decoded.key) throw Failure{"bad code '" + std::string(v) + "': " + decoded.message};
      o.code = decoded.key;
    } else {
      o.query = std::string(v);
    }
  }
  if (o.lex && o.data) throw Failure{"--lex and --data exclude each other"};
  if (o.code && (o.lex || !o.lang.empty() || o.sized || o.seed || o.counted || o.query))
    throw Failure{"--code names the language, size and seed: it takes only --data and --format"};
  if (o.code) {
    o.lang = o.code->language;
    o.width = o.code->width;
    o.height = o.code->height;
    o.seed = o.code->seed;
  }
  return o;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw Failure{"cannot read " + path.string() + ": " + ec.message()};
  if (size > kMaxFileBytes) throw Failure{path.string() + " is too large for a lexicon"};
  if (!std::filesystem::is_regular_file(path, ec))
    throw Failure{"cannot read " + path.string() + ": not a regular file"};
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot open " + path.string() + ": " + std::strerror(errno)};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Failure{"cannot read " + path.string() + ": " + std::strerror(errno)};
  return bytes;
}

// The lexicon pattern for a UTF-8 pattern: "." stays, letters become their lexicon characters.
std::string LexiconPattern(std::string_view pattern, const LetterMap& letters) {
  std::string out;
  for (std::size_t pos = 0; pos < pattern.size();) {
    if (pattern[pos] == '.') {
      out.push_back('.');
      ++pos;
      continue;
    }
    const std::size_t len = LetterMap::Utf8Length(pattern, pos);
    if (len == 0) throw Failure{"the pattern is not valid UTF-8"};
    const int index = letters.IndexOf(pattern.substr(pos, len));
    if (index < 0)
      throw Failure{"'" + std::string(pattern.substr(pos, len)) +
                    "' is not a letter of the lexicon"};
    out.push_back(static_cast<char>(65 + index));
    pos += len;
  }
  return out;
}

int Run(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  std::filesystem::path lexPath;
  std::string language = o.lang.empty() ? "en" : o.lang;
  if (o.lex) {
    lexPath = *o.lex;
    if (o.lang.empty()) language = lexPath.filename().string();
  } else {
    lexPath = std::filesystem::path(o.data.value_or(LG_DATA_DIR)) / "Lex" / language;
  }

  LetterMap letters;
  std::filesystem::path mapPath = o.letters ? std::filesystem::path(*o.letters)
                                            : std::filesystem::path(lexPath.string() + ".letters");
  if (o.letters || std::filesystem::exists(mapPath)) {
    try {
      letters = LetterMap::Parse(ReadFile(mapPath));
    } catch (const std::invalid_argument& e) {
      throw Failure{mapPath.string() + ": " + e.what()};
    }
  }

  if (o.seed) {
    Tamsel::Utils::GeneralRandom().Seed(*o.seed);
    WSPuzzle::Random().Seed(*o.seed);
  }
  const std::string bytes = ReadFile(lexPath);
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  std::optional<WSLex> lex;
  try {
    Tamsel::WordSearch::ByteReader reader(span);
    lex.emplace(reader);
  } catch (const std::exception& e) {
    throw Failure{lexPath.string() + ": " + e.what()};
  }

  if (o.query) {
    for (const auto& w : lex->FindRandomPattern(LexiconPattern(*o.query, letters)))
      std::cout << letters.Decode(w) << "\n";
    return 0;
  }

  // A language a code can name, read from the data folder: every puzzle has a key, and is built
  // from it alone, so its code gives it back.
  const auto& codeLanguages = Tamsel::WordSearch::PuzzleCodeLanguages();
  const bool keyed = !o.lex && std::find(codeLanguages.begin(), codeLanguages.end(), language) !=
                                   codeLanguages.end();
  std::shared_ptr<const Tamsel::WordSearch::WSLexTables> tables;
  if (keyed) {
    try {
      Tamsel::WordSearch::ByteReader reader(span);
      tables = std::make_shared<const Tamsel::WordSearch::WSLexTables>(reader);
    } catch (const std::exception& e) {
      throw Failure{lexPath.string() + ": " + e.what()};
    }
  }

  for (int n = 0; n < o.count; ++n) {
    WSPuzzle puzzle(o.width, o.height);
    std::optional<std::string> code;
    if (keyed) {
      // Seeds wrap as 32-bit integers do.
      const auto seed = o.seed ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*o.seed) +
                                                           static_cast<std::uint32_t>(n))
                               : Tamsel::Utils::TSRandom::ClockSeed();
      const Tamsel::WordSearch::PuzzleKey key{language, o.width, o.height, seed};
      Tamsel::WordSearch::BuildSeededPuzzle(puzzle, tables, key);
      code = Tamsel::WordSearch::EncodePuzzleCode(key);
    } else {
      puzzle.Create(language, *lex);
    }
    if (o.json) {
      nlohmann::json j;
      if (code) j["code"] = *code;
      j["width"] = puzzle.Width();
      j["height"] = puzzle.Height();
      j["language"] = puzzle.Language();
      auto& rows = j["letters"] = nlohmann::json::array();
      for (int y = 0; y < puzzle.Height(); ++y) {
        std::string row;
        for (int x = 0; x < puzzle.Width(); ++x)
          row += letters.Decode(std::string(1, puzzle.GetLetter(x, y)));
        rows.push_back(row);
      }
      auto& words = j["words"] = nlohmann::json::array();
      for (const auto& w : puzzle.Words()) {
        nlohmann::json cells = nlohmann::json::array();
        for (const auto* c : w->Cells()) cells.push_back({c->X, c->Y});
        words.push_back({{"word", letters.Decode(w->ToString())}, {"cells", cells}});
      }
      std::cout << j.dump() << "\n";
    } else {
      if (n > 0) std::cout << "\n";
      if (code) std::cout << "Code: " << *code << "\n";
      std::cout << letters.Decode(puzzle.ToString()) << "\n";
      for (const auto& w : puzzle.Words()) std::cout << letters.Decode(w->ToString()) << "\n";
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::cerr << "wsgen: " << f.message << "\n";
  } catch (const std::exception& e) {
    std::cerr << "wsgen: " << e.what() << "\n";
  }
  return 2;
}
