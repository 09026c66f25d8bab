// LexiconLoader: a puzzle language's lexicon and letter map, loaded from the resources by language.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Tamsel::Utils {
class TSRandom;
}
namespace Tamsel::WordSearch {
class LetterMap;
class WSLex;
class WSLexTables;
}  // namespace Tamsel::WordSearch

// The lexicon of one puzzle language, read from the resource "Lex/<language>", with the letter
// map of its letters 26-31 from "Lex/<language>.letters" ("A"-"Z" only when the language has no
// map). Both are shared and immutable, so one load can serve many builds.
struct PuzzleLexicon {
  std::string language;
  std::shared_ptr<const Tamsel::WordSearch::WSLex> words;
  std::shared_ptr<const Tamsel::WordSearch::LetterMap> letters;
};

// The lexicon of a language cannot be had: the code is not a language code, the resource is
// missing or unreadable, or it holds no words. The message names the resource.
class LexiconLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads the lexicon of `language` (a lower-case code: "en", "de"); the child order of its nodes
// is scattered from the application's general random source. Throws LexiconLoadError, or what
// WSLex throws for a damaged file (WSLexException, EndOfDataException).
PuzzleLexicon LoadLexicon(const std::string& language);
// The same with the node order drawn from `permutations`, so a seed gives the same puzzles.
PuzzleLexicon LoadLexicon(const std::string& language, Tamsel::Utils::TSRandom& permutations);

// The checked tables of `language`'s lexicon (no child order yet: a build makes its own from its
// seed), after the same checks as LoadLexicon. Throws as LoadLexicon does.
std::shared_ptr<const Tamsel::WordSearch::WSLexTables> LoadLexiconTables(
    const std::string& language);

// The letter map of `language` alone: "A"-"Z" only when the language has no map or its code is
// not a language code; a map that cannot be read is reported as non-fatal and gives "A"-"Z" too.
Tamsel::WordSearch::LetterMap LoadLetterMap(const std::string& language);

// Two to eight lower-case ASCII letters.
bool IsLexiconLanguageCode(const std::string& language);
