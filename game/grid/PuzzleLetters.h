// PuzzleLetters: the letter map of a puzzle language, read once from "Lex/<code>.letters".
#pragma once

#include <string>
#include <string_view>

#include "puzzle/LetterMap.h"

// Lexicon letters 26-31 stand for a language's own letters ("Ä", "Ñ", "Ł"...); "A"-"Z" are
// themselves. Main thread only.
class PuzzleLetters {
 public:
  // The map of `language`; "A"-"Z" only when the language has no map, its code is not a plain
  // lower-case code, or the map cannot be read (reported as non-fatal, once per language).
  static const Tamsel::WordSearch::LetterMap& ForLanguage(const std::string& language);
  // The UTF-8 text of a lexicon string (letter codes 65-96) in `language`.
  static std::string Display(const std::string& language, std::string_view letters);
  // Forgets the maps read so far (tests).
  static void ClearCache();
};
