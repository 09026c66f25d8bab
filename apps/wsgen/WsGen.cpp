// wsgen: prints puzzles generated from a lexicon or a word list (text, JSON or printable pages),
// or the words of a pattern query.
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
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/wsgen/print/Sheets.h"
#include "platform/base/ProgramInfo.h"
#include "puzzle/ByteReader.h"
#include "puzzle/LetterMap.h"
#include "puzzle/OwnWordList.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSPuzzle.h"
#include "puzzle/WordListPuzzle.h"

namespace {

using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSPuzzle;
namespace WS = Tamsel::WordSearch;

// Resolves the arguments to a lexicon path, a language and a letter map, then takes one of three
// ways: it lists the words matching a pattern, prints lexicon puzzles as text or JSON, or hands
// word-list puzzles and printable pages to a separate routine. Words and grids are held in the
// lexicon's one-character letters, and the letter map translates at the edges, inwards for
// patterns and outwards for printing. Seeds tie the ways together: where a puzzle has a code, it
// is built from language, size and seed alone, so the printed code is enough to build it again.
// Failures end in exit status 2, and 1 is kept for words that found no place.
constexpr std::string_view kUsage =
    "Usage: wsgen [--lang CODE | --lex FILE] [--data DIR] [--letters MAP] [--size WxH]\n"
    "             [--seed N] [--count N] [--format text|json|pdf|svg|png] [--out FILE]\n"
    "             [--words FILE|- [--directions LIST]] [--title TEXT] [--answers]\n"
    "             [--paper a4|letter]\n"
    "  or:  wsgen --code CODE [--data DIR] [--format F] [--out FILE] [--title TEXT] [--answers]\n"
    "             [--paper a4|letter]\n"
    "  or:  wsgen [--lang CODE | --lex FILE] --query PATTERN\n"
    "Prints word-search puzzles built from a lexicon, as the game builds them, or from a word\n"
    "list, as text, JSON or printable pages; or the words of a pattern query. The same seed gives\n"
    "the same puzzle.\n"
    "  --lang CODE    lexicon DIR/Lex/CODE (two lower-case letters; default en)\n"
    "  --lex FILE     lexicon file; its letter map is FILE.letters when present\n"
    "  --data DIR     data folder (default: the game's, share/lettergrove when installed)\n"
    "  --letters MAP  letter map (lines INDEX<TAB>CHAR for letter indexes 26-31)\n"
    "  --size WxH     columns x rows, 1-256 each (default 12x16)\n"
    "  --seed N       seed of the lexicon permutations and the generator (default: the clock);\n"
    "                 puzzle n (from 0) is built with seed N + n\n"
    "  --count N      puzzles to print, 1-10000 (default 1)\n"
    "  --code CODE    prints the puzzle of a code (its language's lexicon under --data)\n"
    "  --format F     text: \"Code: XXXX-XXXX-XXXX\", the grid, a blank line, the sorted words;\n"
    "                 json: one object a line, with its \"code\" (a puzzle of a --lex lexicon\n"
    "                 or a word list has no code: no line, no member);\n"
    "                 pdf, svg, png: printable pages written to --out (several svg or png pages\n"
    "                 go to FILE-1.EXT, FILE-2.EXT, ...)\n"
    "  --out FILE     where printable pages go (written whole through a temporary file)\n"
    "  --title TEXT   title of printed pages (default \"Word Search\")\n"
    "  --answers      an answer-key page after each printed puzzle\n"
    "  --paper P      a4 or letter (default: from the locale, LC_ALL, LC_PAPER or LANG)\n"
    "  --words FILE   hide the words of FILE (one a line, UTF-8; - for standard input) instead\n"
    "                 of lexicon words; fill letters follow the lexicon's letter frequencies.\n"
    "                 Exit status 1 when some word could not be placed (listed on stderr)\n"
    "  --directions L directions for --words: comma-separated right, left, down, up, down-right,\n"
    "                 down-left, up-right, up-left, or all (default)\n"
    "  --query P      prints the words of a pattern query (\".\" for a free cell), one a line\n"
    "  --version      prints the program's name and version\n";

// 16 MiB, the default limit of ReadFile, used for lexicons and letter maps alike.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// Thrown for errors already worded for the user. It is not a std::exception, so the handlers for
// library errors in this file do not catch it by accident.
struct Failure {
  std::string message;
};

// The result of Parse. The optional members tell "not given" apart from any value, which the
// checks between options and the defaults chosen later depend on.
struct Options {
  // Empty when --lang was not given; Run then uses "en", or the file name of --lex.
  std::string lang;
  std::optional<std::string> lex, data, letters, query;
  int width = 12, height = 16, count = 1;
  std::optional<std::int32_t> seed;
  bool json = false;
  // Set for the page formats only; without it the puzzles go to standard output.
  std::optional<Sheets::PageFormat> print;
  std::optional<std::string> out, title, words, directions, paper;
  bool answers = false;
  std::optional<Tamsel::WordSearch::PuzzleKey> code;
  // Width, height and count have defaults, so these flags record whether the user gave them; the
  // check of --code needs to know.
  bool sized = false, counted = false;
};

// The whole text must be one number from lo to hi. Trailing characters, an empty text and values
// too large for T all fail with the same message, which states the range.
template <class T>
T Number(std::string_view text, std::string_view what, T lo, T hi) {
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < lo || v > hi)
    throw Failure{"bad " + std::string(what) + " '" + std::string(text) + "' (expected " +
                  std::to_string(lo) + " to " + std::to_string(hi) + ")"};
  return v;
}

// Reads the options one by one, then checks combinations once all are known, so their order on the
// command line does not matter for those checks.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (a == "--answers") {
      o.answers = true;
      continue;
    }
    const bool known = a == "--lang" || a == "--lex" || a == "--data" || a == "--letters" ||
                       a == "--size" || a == "--seed" || a == "--count" || a == "--format" ||
                       a == "--query" || a == "--out" || a == "--title" || a == "--words" ||
                       a == "--directions" || a == "--paper" || a == "--code";
    if (!known) throw Failure{"unknown argument '" + std::string(a) + "' (see --help)"};
    if (i + 1 >= argc) throw Failure{std::string(a) + " needs a value"};
    // Every option that gets this far takes a value, and the next argument is used even if it
    // starts with a dash, as a negative seed does.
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
      // Split at the first x: "12x16" gives 12 columns and 16 rows, while "12x16x2" leaves "16x2"
      // as the height, which Number refuses.
      const auto x = v.find('x');
      if (x == std::string_view::npos)
        throw Failure{"bad size '" + std::string(v) + "' (expected WxH)"};
      o.width = Number<int>(v.substr(0, x), "width", 1, 256);
      o.height = Number<int>(v.substr(x + 1), "height", 1, 256);
      o.sized = true;
    } else if (a == "--seed") {
      // The full signed 32-bit range is allowed, the same range NthSeed wraps in.
      o.seed = Number<std::int32_t>(v, "seed", INT32_MIN, INT32_MAX);
    } else if (a == "--count") {
      o.count = Number<int>(v, "count", 1, 10000);
      o.counted = true;
    } else if (a == "--format") {
      if (v == "pdf" || v == "svg" || v == "png")
        o.print = v == "pdf"   ? Sheets::PageFormat::Pdf
                  : v == "svg" ? Sheets::PageFormat::Svg
                               : Sheets::PageFormat::Png;
      else if (v != "text" && v != "json")
        throw Failure{"bad format '" + std::string(v) + "' (text, json, pdf, svg or png)"};
      o.json = v == "json";
    } else if (a == "--out" || a == "--title" || a == "--words" || a == "--directions" ||
               a == "--paper") {
      auto& field = a == "--out"     ? o.out
                    : a == "--title" ? o.title
                    : a == "--words" ? o.words
                    : a == "--paper" ? o.paper
                                     : o.directions;
      field = std::string(v);
    } else if (a == "--code") {
      const auto decoded = Tamsel::WordSearch::DecodePuzzleCode(v);
      // The code is decoded at once, so a mistyped one is reported with the decoder's reason
      // before any file is opened.
      if (!decoded.key) throw Failure{"bad code '" + std::string(v) + "': " + decoded.message};
      o.code = decoded.key;
    } else {
      o.query = std::string(v);
    }
  }
  if (o.lex && o.data) throw Failure{"--lex and --data exclude each other"};
  if (!o.print && (o.out || o.title || o.answers || o.paper))
    throw Failure{"--out, --title, --answers and --paper need --format pdf, svg or png"};
  if (o.print && !o.out) throw Failure{"--format pdf, svg and png need --out FILE"};
  if (o.directions && !o.words) throw Failure{"--directions needs --words"};
  if (o.query && (o.words || o.print)) throw Failure{"--query prints words only"};
  // This has to come before the code's values are copied below, because the copy fills in lang and
  // seed, which are tested here.
  if (o.code && (o.lex || !o.lang.empty() || o.sized || o.seed || o.counted || o.query || o.words))
    throw Failure{
        "--code names the language, size and seed: it takes only --data, --format and "
        "the printing options"};
  // From here on a code looks like the same puzzle asked for by language, size and seed, so the
  // rest of the program needs no special case. The count stays at 1.
  if (o.code) {
    o.lang = o.code->language;
    o.width = o.code->width;
    o.height = o.code->height;
    o.seed = o.code->seed;
  }
  return o;
}

// The limit is compared with the size on disk before anything is read, so an oversized file costs
// no memory. `what` names the purpose in that message.
std::string ReadFile(const std::filesystem::path& path, std::uintmax_t limit = kMaxFileBytes,
                     std::string_view what = "a lexicon") {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw Failure{"cannot read " + path.string() + ": " + ec.message()};
  if (size > limit) throw Failure{path.string() + " is too large for " + std::string(what)};
  if (!std::filesystem::is_regular_file(path, ec))
    throw Failure{"cannot read " + path.string() + ": not a regular file"};
  // Stream failures need not set errno; clearing it first keeps an older, unrelated error out of
  // the message.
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
    // The length is in bytes, so a letter such as Ä is looked up as a whole and not byte by byte.
    const std::size_t len = LetterMap::Utf8Length(pattern, pos);
    if (len == 0) throw Failure{"the pattern is not valid UTF-8"};
    const int index = letters.IndexOf(pattern.substr(pos, len));
    if (index < 0)
      throw Failure{"'" + std::string(pattern.substr(pos, len)) +
                    "' is not a letter of the lexicon"};
    // Letter indexes become consecutive characters from 65: A with index 0 stays 'A', and index
    // 26, the first one beyond Z, becomes '[' (91). None of them can be confused with the dot for
    // a free cell.
    out.push_back(static_cast<char>(65 + index));
    pos += len;
  }
  return out;
}

// Prints one puzzle to standard output. Letters go through Decode in both formats, so the output
// is UTF-8 and not lexicon characters.
void PrintPuzzle(const WSPuzzle& puzzle, const LetterMap& letters, bool json, int n,
                 const std::optional<std::string>& code) {
  if (json) {
    nlohmann::json j;
    // The member is left out when there is no code, not set to null.
    if (code) j["code"] = *code;
    j["width"] = puzzle.Width();
    j["height"] = puzzle.Height();
    j["language"] = puzzle.Language();
    auto& rows = j["letters"] = nlohmann::json::array();
    for (int y = 0; y < puzzle.Height(); ++y) {
      std::string row;
      // Decoded cell by cell, so each row is one string even where a letter takes several bytes.
      for (int x = 0; x < puzzle.Width(); ++x)
        row += letters.Decode(std::string(1, puzzle.GetLetter(x, y)));
      rows.push_back(row);
    }
    auto& words = j["words"] = nlohmann::json::array();
    for (const auto& w : puzzle.Words()) {
      nlohmann::json cells = nlohmann::json::array();
      // Each cell is an [x, y] pair, the column first.
      for (const auto* c : w->Cells()) cells.push_back({c->X, c->Y});
      words.push_back({{"word", letters.Decode(w->ToString())}, {"cells", cells}});
    }
    // dump() without an indent puts no line breaks in, which gives one object a line.
    std::cout << j.dump() << "\n";
  } else {
    // An empty line between puzzles, but none before the first.
    if (n > 0) std::cout << "\n";
    if (code) std::cout << "Code: " << *code << "\n";
    std::cout << letters.Decode(puzzle.ToString()) << "\n";
    for (const auto& w : puzzle.Words()) std::cout << letters.Decode(w->ToString()) << "\n";
  }
}

// Whether puzzles of `language` have codes: a code names a language of the data folder's lexicons.
bool Keyed(const Options& o, const std::string& language) {
  // A lexicon given with --lex has no code even if its file is called "en": whoever types the code
  // in would get the lexicon of the data folder, which may hold other words.
  const auto& languages = WS::PuzzleCodeLanguages();
  return !o.lex && std::find(languages.begin(), languages.end(), language) != languages.end();
}

// Seeds wrap as 32-bit integers do.
std::int32_t NthSeed(std::int32_t base, int n) {
  // Added as unsigned because signed overflow is undefined: 2147483647 with n = 1 becomes
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(base) +
                                   static_cast<std::uint32_t>(n));
}

// The word list of --words: a file, or standard input for "-".
std::string ReadWords(const std::string& path) {
  constexpr std::size_t limit = WS::OwnWordListReader::MaxBytes;
  if (path != "-") return ReadFile(path, limit, "a word list");
  std::string text;
  char chunk[65536];
  // The last, shorter read sets the stream's fail state but still delivers bytes, hence the gcount
  // test. 100000 bytes arrive as 65536 and then 34464; the read after that delivers nothing and
  // ends the loop.
  while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
    // Tested after each chunk, so endless input is stopped at most one chunk past the limit.
    if (text.size() > limit) throw Failure{"the word list on standard input is too large"};
  }
  // Tells a real read error apart from the normal end of input.
  if (std::cin.bad()) throw Failure{"cannot read standard input"};
  return text;
}

// Word-list puzzles in any format, and lexicon puzzles as printable pages: puzzle n is built
// from seed S + n, so each one's corner names what reproduces it: the puzzle code of a lexicon
// puzzle from the game's own lexicons, else the seed.
int RunSheets(const Options& o, const std::string& language, const std::filesystem::path& lexPath,
              const LetterMap& letters) {
  // Empty for lexicon puzzles. Whether it holds a value decides below between the two ways of
  // building.
  std::optional<WS::OwnWordList> list;
  // All directions unless --directions narrows them; only the word-list branch uses it.
  WS::DirectionSet directions = WS::AllDirections;
  if (o.words) {
    const std::string where = *o.words == "-" ? "standard input" : *o.words;
    try {
      if (o.directions) directions = WS::ParseDirections(*o.directions);
      list = WS::OwnWordListReader::Read(ReadWords(*o.words), letters, language);
    } catch (const std::invalid_argument& e) {
      throw Failure{e.what()};
    } catch (const WS::WordListError& e) {
      throw Failure{where + ": " + e.what()};
    }
    // A word longer than the longest straight line in the allowed directions can never be placed,
    // so it is refused here with its line number. Words that could fit but find no room are dealt
    // with after building.
    const int longest = WS::LongestRun(o.width, o.height, directions);
    for (const auto& w : list->words)
      if (static_cast<int>(w.letters.size()) > longest)
        throw Failure{where + ": line " + std::to_string(w.line) + ": '" + w.written + "' has " +
                      std::to_string(w.letters.size()) + " letters; the longest line of a " +
                      std::to_string(o.width) + "x" + std::to_string(o.height) +
                      " grid in these directions holds " + std::to_string(longest)};
    // Repeated words are only reported; the run goes on and its exit status does not change.
    for (const auto& [line, first] : list->duplicates)
      std::cerr << "wsgen: " << where << ": line " << line << " repeats line " << first << "\n";
  }
  std::optional<Sheets::Paper> paper;
  if (o.paper && !(paper = Sheets::ParsePaper(*o.paper)))
    throw Failure{"unknown paper size '" + *o.paper + "' (a4 or letter)"};
  // Checked before the puzzles are built, so a bad target fails early.
  if (o.out) {
    std::error_code ec;
    if (std::filesystem::is_directory(*o.out, ec))
      throw Failure{"cannot write " + *o.out + ": it is a folder"};
    // equivalent compares the files themselves, not the spelling of the paths. With the error code
    // passed in, an output file that does not exist yet simply counts as different.
    if (o.words && *o.words != "-" && std::filesystem::equivalent(*o.out, *o.words, ec))
      throw Failure{"--out must not be the --words file " + *o.words};
  }

  const std::string bytes = ReadFile(lexPath);
  std::shared_ptr<const WS::WSLexTables> tables;
  try {
    WS::ByteReader reader(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    tables = std::make_shared<const WS::WSLexTables>(reader);
  } catch (const std::exception& e) {
    throw Failure{lexPath.string() + ": " + e.what()};
  }
  // Fill letters for word-list puzzles follow the lexicon's letters, which is why a lexicon is
  // loaded even with --words. Lexicon puzzles do not use these weights.
  const WS::LetterWeights fill =
      list ? WS::LexiconLetterWeights(WSLex(tables), letters) : WS::LetterWeights{};

  // The clock is read once, so all puzzles of the run have seeds that follow on from one base.
  const std::int32_t base = o.seed ? *o.seed : Tamsel::Utils::TSRandom::ClockSeed();
  // Owns the puzzles until the pages are written; the sheets hold bare pointers to them.
  std::vector<std::shared_ptr<WSPuzzle>> puzzles;
  std::vector<Sheets::Sheet> sheets;
  bool allPlaced = true;
  for (int n = 0; n < o.count; ++n) {
    const std::int32_t seed = NthSeed(base, n);
    std::shared_ptr<WSPuzzle> puzzle;
    std::string corner = "Seed: " + std::to_string(seed);
    std::optional<std::string> code;
    if (list) {
      // A new generator for each puzzle makes it independent of those before it: the third puzzle
      // of --seed 5 is the same as the first of --seed 7.
      Tamsel::Utils::TSRandom random(seed);
      auto built =
          WS::BuildWordListPuzzle(*list, language, o.width, o.height, directions, fill, random);
      // The puzzle is kept without these words. Each is named on standard error, and the whole run
      // then ends with status 1.
      for (const auto& w : built.unplaced) {
        std::cerr << "wsgen: puzzle " << n + 1 << ": no room for '" << w.written << "' (line "
                  << w.line << ")\n";
        allPlaced = false;
      }
      puzzle = std::move(built.puzzle);
    } else {
      puzzle = std::make_shared<WSPuzzle>(o.width, o.height);
      const WS::PuzzleKey key{language, o.width, o.height, seed};
      WS::BuildSeededPuzzle(*puzzle, tables, key);
      // Without a code the corner keeps the seed set above.
      if (Keyed(o, language)) {
        code = WS::EncodePuzzleCode(key);
        corner = "Code: " + *code;
      }
    }
    // Reached for word lists in text or JSON. `code` is empty for them, so no code is printed.
    if (!o.print) PrintPuzzle(*puzzle, letters, o.json, n, code);
    // The pointer has to be taken before the move below empties `puzzle`. The object itself stays
    // where it is, so the pointer remains good when the vector grows.
    sheets.push_back({puzzle.get(), corner});
    puzzles.push_back(std::move(puzzle));
  }
  if (o.print) {
    Sheets::SheetOptions options;
    options.format = *o.print;
    // getenv returns null for a variable that is not set. The three are passed separately, so the
    // choice between them is left to PaperFromLocale.
    options.paper = paper.value_or(Sheets::PaperFromLocale(
        std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG")));
    if (o.title) options.title = *o.title;
    options.answers = o.answers;
    options.letters = letters;
    try {
      // Called once, after all puzzles are built, because the output can hold many pages in one
      // file.
      Sheets::WriteSheets(*o.out, sheets, options);
    } catch (const Sheets::SheetError& e) {
      throw Failure{e.what()};
    }
  }
  return allPlaced ? 0 : 1;
}

// Works out the paths and the letter map shared by all modes, then branches. Printable pages and
// word lists leave early for RunSheets, which loads the lexicon itself.
int Run(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  std::filesystem::path lexPath;
  std::string language = o.lang.empty() ? "en" : o.lang;
  if (o.lex) {
    lexPath = *o.lex;
    // With --lex and no --lang the file name serves as the language, so --lex lists/de gives "de".
    if (o.lang.empty()) language = lexPath.filename().string();
  } else {
    lexPath = std::filesystem::path(o.data.value_or(Engine::ProgramInfo::DataFolder())) / "Lex" /
              language;
  }

  LetterMap letters;
  // The suffix is added to the full name and does not replace an extension: "my.lex" goes with
  // "my.lex.letters".
  std::filesystem::path mapPath = o.letters ? std::filesystem::path(*o.letters)
                                            : std::filesystem::path(lexPath.string() + ".letters");
  // A map named with --letters must be readable, otherwise ReadFile fails. The default one is
  // optional, and without it `letters` stays default-constructed.
  if (o.letters || std::filesystem::exists(mapPath)) {
    try {
      letters = LetterMap::Parse(ReadFile(mapPath));
    } catch (const std::invalid_argument& e) {
      throw Failure{mapPath.string() + ": " + e.what()};
    }
  }

  if (o.words || o.print) return RunSheets(o, language, lexPath, letters);

  if (o.seed) {
    // Both generators are seeded before the lexicon is constructed, so a draw made while loading
    // or using it already follows --seed.
    Tamsel::Utils::GeneralRandom().Seed(*o.seed);
    WSPuzzle::Random().Seed(*o.seed);
  }
  const std::string bytes = ReadFile(lexPath);
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  // Optional so that it can be constructed inside the try block, where errors get the file name,
  // and still be used after it.
  std::optional<WSLex> lex;
  try {
    Tamsel::WordSearch::ByteReader reader(span);
    lex.emplace(reader);
  } catch (const std::exception& e) {
    throw Failure{lexPath.string() + ": " + e.what()};
  }

  if (o.query) {
    // The pattern is translated to lexicon characters for the search, and each result is
    // translated back for printing.
    for (const auto& w : lex->FindRandomPattern(LexiconPattern(*o.query, letters)))
      std::cout << letters.Decode(w) << "\n";
    return 0;
  }

  // Every puzzle of a language a code can name is built from its key alone, so its code gives it
  // back; puzzle n of --seed S has seed S + n (the first is the seeded generator's first).
  const bool keyed = Keyed(o, language);
  std::shared_ptr<const WS::WSLexTables> tables;
  if (keyed) {
    try {
      // A second reader over the same bytes starts again from the first one; `reader` above has
      // already been used to build `lex`.
      WS::ByteReader reader(span);
      tables = std::make_shared<const WS::WSLexTables>(reader);
    } catch (const std::exception& e) {
      throw Failure{lexPath.string() + ": " + e.what()};
    }
  }
  for (int n = 0; n < o.count; ++n) {
    WSPuzzle puzzle(o.width, o.height);
    std::optional<std::string> code;
    if (keyed) {
      // The key is used both to build the puzzle and to make its code, so the two cannot differ.
      const WS::PuzzleKey key{language, o.width, o.height,
                              o.seed ? NthSeed(*o.seed, n) : Tamsel::Utils::TSRandom::ClockSeed()};
      WS::BuildSeededPuzzle(puzzle, tables, key);
      code = WS::EncodePuzzleCode(key);
    } else {
      // Puzzles without a code draw on the loaded lexicon directly, and PrintPuzzle then leaves
      // the code out.
      puzzle.Create(language, *lex);
    }
    PrintPuzzle(puzzle, letters, o.json, n, code);
  }
  return 0;
}

}  // namespace

// The version request is answered before the arguments are parsed, so Parse has no case for it.
int main(int argc, char** argv) {
  if (Engine::ProgramInfo::PrintVersionIfAsked(argc, argv, "wsgen")) return 0;
  try {
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::cerr << "wsgen: " << f.message << "\n";
  } catch (const std::exception& e) {
    std::cerr << "wsgen: " << e.what() << "\n";
  }
  // Reached only after one of the handlers above has printed its message.
  return 2;
}
