// The C boundary of the puzzle core in the WebAssembly build: lexicons and letter maps loaded from
// bytes, a puzzle built from a language, size and seed, from a puzzle code or for a day, and the
// puzzle read back as JSON.
//
// Error policy: nothing throws across the boundary. Every function that can fail returns a
// status (LgStatus); on failure lg_error() holds an English message and the previous puzzle and
// lexicons stay as they were. Inside, the core throws and catches as it does natively (the build
// uses WebAssembly exceptions and web/core/ExceptionRuntime.cpp).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "puzzle/LetterMap.h"
#include "puzzle/PuzzleCode.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"

namespace {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::PuzzleKey;
using Tamsel::WordSearch::WSLex;
using Tamsel::WordSearch::WSLexTables;
using Tamsel::WordSearch::WSPuzzle;

enum LgStatus : int {
  LgOk = 0,
  LgBadArgument = 1,  // a bad code, language or size
  LgNoLexicon = 2,    // the language's lexicon was not loaded
  LgFailed = 3,       // the core failed (a damaged lexicon or letter map)
};

struct Language {
  std::shared_ptr<const WSLexTables> tables;
  LetterMap letters;
};

std::map<std::string, Language, std::less<>> languages;
std::unique_ptr<WSPuzzle> puzzle;
PuzzleKey puzzleKey;
std::string error;
std::string text;  // the last string handed out

std::string_view View(const char* data, std::size_t size) {
  return data ? std::string_view(data, size) : std::string_view();
}

int Fail(LgStatus status, std::string message) {
  error = std::move(message);
  return status;
}

// Runs `body`, turning every exception into LgFailed with its message.
template <class Body>
int Guarded(Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return Fail(LgFailed, e.what());
  } catch (...) {
    return Fail(LgFailed, "unexpected failure");
  }
}

void AppendJsonString(std::string& out, std::string_view s) {
  out.push_back('"');
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// Builds into a new puzzle and keeps it only when the build succeeds.
int Build(const PuzzleKey& key, std::optional<std::int32_t> lexiconSeed) {
  const auto it = languages.find(key.language);
  if (it == languages.end() || !it->second.tables)
    return Fail(LgNoLexicon, "the lexicon of '" + key.language + "' is not loaded");
  if (key.width < 1 || key.width > 256 || key.height < 1 || key.height > 256)
    return Fail(LgBadArgument, "a puzzle is 1 to 256 letters wide and high");
  return Guarded([&] {
    auto built = std::make_unique<WSPuzzle>(key.width, key.height);
    if (lexiconSeed) {
      TSRandom permutations(*lexiconSeed);
      const WSLex lex(it->second.tables, permutations);
      WSPuzzle::Random().Seed(key.seed);
      built->Create(key.language, lex);
    } else {
      Tamsel::WordSearch::BuildSeededPuzzle(*built, it->second.tables, key);
    }
    puzzle = std::move(built);
    puzzleKey = key;
    return static_cast<int>(LgOk);
  });
}

}  // namespace

// Exported by name from the module; a plain C function in a native build (the fuzz target).
#ifdef __wasm__
#define LG_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else
#define LG_EXPORT(name) extern "C"
#endif

// Memory for the bytes JavaScript hands in; lg_free releases it.
LG_EXPORT(lg_alloc) void* lg_alloc(std::size_t size) {
  return std::malloc(size ? size : 1);
}
LG_EXPORT(lg_free) void lg_free(void* p) {
  std::free(p);
}

// The message of the last failure, NUL-terminated, valid until the next call.
LG_EXPORT(lg_error) const char* lg_error() {
  return error.c_str();
}

// Reads and keeps the lexicon of `language` (a lexicon file's bytes, copied).
LG_EXPORT(lg_load_lexicon)
int lg_load_lexicon(const char* language, std::size_t languageSize, const std::uint8_t* bytes,
                    std::size_t size) {
  const std::string lang(View(language, languageSize));
  if (lang.size() != 2) return Fail(LgBadArgument, "a language is two letters");
  return Guarded([&] {
    languages[lang].tables = WSLexTables::Shared(lang, std::span(bytes, size));
    return static_cast<int>(LgOk);
  });
}

// Reads and keeps the letter map of `language` (the text of its .letters file).
LG_EXPORT(lg_load_letters)
int lg_load_letters(const char* language, std::size_t languageSize, const char* map,
                    std::size_t size) {
  const std::string lang(View(language, languageSize));
  if (lang.size() != 2) return Fail(LgBadArgument, "a language is two letters");
  return Guarded([&] {
    languages[lang].letters = LetterMap::Parse(View(map, size));
    return static_cast<int>(LgOk);
  });
}

// The puzzle `wsgen --lang L --size WxH --seed S` prints first.
LG_EXPORT(lg_build)
int lg_build(const char* language, std::size_t languageSize, int width, int height,
             std::int32_t seed) {
  return Build(PuzzleKey{std::string(View(language, languageSize)), width, height, seed},
               std::nullopt);
}

// The puzzle a code names; LgBadArgument with the reason for a code that names none.
LG_EXPORT(lg_build_code) int lg_build_code(const char* code, std::size_t size) {
  const auto decoded = Tamsel::WordSearch::DecodePuzzleCode(View(code, size));
  if (!decoded.key) return Fail(LgBadArgument, decoded.message);
  return Build(*decoded.key, std::nullopt);
}

// The key a code names as JSON ({"language","width","height","seed"}), NUL-terminated and valid
// until the next call; an empty string (with lg_error) for a code that names none.
LG_EXPORT(lg_decode_code) const char* lg_decode_code(const char* code, std::size_t size) {
  text.clear();
  const auto decoded = Tamsel::WordSearch::DecodePuzzleCode(View(code, size));
  if (!decoded.key) {
    error = decoded.message;
    return text.c_str();
  }
  text += "{\"language\":";
  AppendJsonString(text, decoded.key->language);
  text += ",\"width\":" + std::to_string(decoded.key->width) +
          ",\"height\":" + std::to_string(decoded.key->height) +
          ",\"seed\":" + std::to_string(decoded.key->seed) + "}";
  return text.c_str();
}

// The daily puzzle of a UTC date.
LG_EXPORT(lg_build_daily)
int lg_build_daily(int year, int month, int day, const char* language, std::size_t languageSize) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999)
    return Fail(LgBadArgument, "not a date");
  return Build(Tamsel::WordSearch::DailyPuzzleKey(year, month, day, View(language, languageSize)),
               std::nullopt);
}

// A puzzle whose lexicon child order is drawn from `lexiconSeed` and whose generator starts from
// `seed` (the generator's exact-output cases use two seeds).
LG_EXPORT(lg_build_with_lexicon_seed)
int lg_build_with_lexicon_seed(const char* language, std::size_t languageSize, int width,
                               int height, std::int32_t lexiconSeed, std::int32_t seed) {
  return Build(PuzzleKey{std::string(View(language, languageSize)), width, height, seed},
               lexiconSeed);
}

// The next value of the generator's random source (where a build left it).
LG_EXPORT(lg_next_sample) std::int32_t lg_next_sample() {
  return WSPuzzle::Random().InternalSample();
}

// The built puzzle as JSON, NUL-terminated, valid until the next call; an empty string before
// the first build:
//   {"language","width","height","seed","code" (empty for a key no code holds),
//    "letters": [rows of one string per cell], "raw": the cells' lexicon characters in order,
//    "words": [{"word", "raw", "cells": [[x, y], ...]}, ...]}
LG_EXPORT(lg_puzzle_json) const char* lg_puzzle_json() {
  text.clear();
  if (!puzzle) return text.c_str();
  const LetterMap& letters = languages[puzzleKey.language].letters;
  std::string code;
  try {
    code = Tamsel::WordSearch::EncodePuzzleCode(puzzleKey);
  } catch (const std::exception&) {
    // A language outside the codes' list: no code.
  }
  text += "{\"language\":";
  AppendJsonString(text, puzzleKey.language);
  text += ",\"width\":" + std::to_string(puzzle->Width());
  text += ",\"height\":" + std::to_string(puzzle->Height());
  text += ",\"seed\":" + std::to_string(puzzleKey.seed);
  text += ",\"code\":";
  AppendJsonString(text, code);
  text += ",\"letters\":[";
  for (int y = 0; y < puzzle->Height(); ++y) {
    text += y ? ",[" : "[";
    for (int x = 0; x < puzzle->Width(); ++x) {
      if (x) text.push_back(',');
      AppendJsonString(text, letters.Decode(std::string(1, puzzle->GetLetter(x, y))));
    }
    text.push_back(']');
  }
  text += "],\"raw\":";
  AppendJsonString(text, puzzle->LettersList());
  text += ",\"words\":[";
  bool first = true;
  for (const auto& w : puzzle->Words()) {
    if (!first) text.push_back(',');
    first = false;
    const std::string raw = w->ToString();
    text += "{\"word\":";
    AppendJsonString(text, letters.Decode(raw));
    text += ",\"raw\":";
    AppendJsonString(text, raw);
    text += ",\"cells\":[";
    bool firstCell = true;
    for (const auto* cell : w->Cells()) {
      if (!firstCell) text.push_back(',');
      firstCell = false;
      text += "[" + std::to_string(cell->X) + "," + std::to_string(cell->Y) + "]";
    }
    text += "]}";
  }
  text += "]}";
  return text.c_str();
}

// The code of a key, "XXXX-XXXX-XXXX", or an empty string (with lg_error) for one no code holds.
LG_EXPORT(lg_encode_code)
const char* lg_encode_code(const char* language, std::size_t languageSize, int width, int height,
                           std::int32_t seed) {
  text.clear();
  Guarded([&] {
    text = Tamsel::WordSearch::EncodePuzzleCode(
        PuzzleKey{std::string(View(language, languageSize)), width, height, seed});
    return static_cast<int>(LgOk);
  });
  return text.c_str();
}
