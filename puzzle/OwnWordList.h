// OwnWordList: a word list of one's own (one word per line, UTF-8), folded to a language's letters.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/LetterMap.h"

namespace Tamsel::WordSearch {

// A fault of a word list; `line` is 0 for one of the whole list (empty, not text).
class WordListError : public std::runtime_error {
 public:
  WordListError(int line, const std::string& message)
      : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
        _line(line) {}
  int line() const { return _line; }

 private:
  int _line;
};

struct ListedWord {
  int line = 0;         // 1-based line of the list
  std::string written;  // as written, without surrounding blanks
  std::string letters;  // folded: lexicon characters (codes 65-96), one per grid cell
};

struct OwnWordList {
  // Distinct folded words, in list order.
  std::vector<ListedWord> words;
  // A later line that folds to the same letters as an earlier word: (line, the earlier line).
  std::vector<std::pair<int, int>> duplicates;
};

// Folding, as the lexicons are folded: upper case; a letter of the language's letter map stays
// itself (German Ä Ö Ü, Spanish Ñ, Polish Ł Ę Ć Ś Ą Ó); any other accented Latin letter becomes
// its base letter (É to E, Ç to C, ß to SS); a letter the language drops (Polish Ż Ź Ń, for which
// no letter index is left) or one with no base letter in A-Z (Æ, Ø, Œ, Greek, digits, blanks,
// punctuation) cannot be folded. Returns false with the offending character (or "invalid UTF-8")
// in `badChar`.
bool FoldWord(std::string_view word, const LetterMap& letters, std::string_view language,
              std::string& out, std::string* badChar = nullptr);

class OwnWordListReader {
 public:
  static constexpr std::size_t MaxBytes = 1u << 20;
  static constexpr std::size_t MaxWords = 1000;
  static constexpr std::size_t MinLength = 2;

  // Reads list text: lines end with "\n" (a "\r" before it is dropped), a leading byte-order mark
  // is skipped, blanks around a word are trimmed and blank lines skipped. Throws WordListError for
  // text that is not UTF-8, a word with a letter outside the language, a word shorter than
  // MinLength letters, more than MaxWords words, more than MaxBytes bytes or no word at all.
  static OwnWordList Read(std::string_view text, const LetterMap& letters,
                          std::string_view language);
};

}  // namespace Tamsel::WordSearch
