// PuzzleCode: the short code that names one puzzle (language, size, seed), and the daily puzzle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tamsel::WordSearch {

// A language, a size and a seed: with the language's lexicon, exactly one puzzle.
struct PuzzleKey {
  std::string language;  // two lower-case letters, one of PuzzleCodeLanguages()
  int width = 0;         // 1-256
  int height = 0;        // 1-256
  std::int32_t seed = 0;

  bool operator==(const PuzzleKey&) const = default;
};

// The languages a code can name, in the order of their number in the code.
std::span<const std::string_view> PuzzleCodeLanguages();

// Code layout: 55 bits (version 2, language 5, width - 1 8, height - 1 8, seed 32, most
// significant first) as 11 characters of the alphabet below, then a check character chosen so
// that the sum of character i times a^i over GF(32) (a = x, modulus x^5 + x^2 + 1) is zero: every
// single mistyped character and every swap of two neighbours is caught. Shown in groups of four.
inline constexpr std::string_view PuzzleCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr std::size_t PuzzleCodeLength = 12;

// "XXXX-XXXX-XXXX". Throws std::invalid_argument for a key no code can hold.
std::string EncodePuzzleCode(const PuzzleKey& key);

enum class PuzzleCodeError { None, Length, Character, Check, Version, Language };

struct PuzzleCodeResult {
  std::optional<PuzzleKey> key;
  PuzzleCodeError error = PuzzleCodeError::None;
  std::string message;  // English, for tools and logs; empty on success
};

// Reads a code regardless of case, hyphens and spaces; I and L read as 1, O as 0.
PuzzleCodeResult DecodePuzzleCode(std::string_view code);

// The daily puzzle of a UTC date: DailyPuzzleSize x DailyPuzzleSize, seed = the FNV-1a 32-bit
// hash of "YYYY-MM-DD:" followed by the language code, read as a two's-complement int32.
inline constexpr int DailyPuzzleSize = 12;
std::int32_t DailyPuzzleSeed(int year, int month, int day, std::string_view language);
PuzzleKey DailyPuzzleKey(int year, int month, int day, std::string_view language);

}  // namespace Tamsel::WordSearch
