// The puzzle languages: which system-language numbers have a lexicon, and its code.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/localization/SystemLanguage.h"

class PuzzleLanguages {
 public:
  struct Language {
    SystemLanguage language;
    std::string_view lexiconCode;  // names the lexicon resource "Lex/<code>"
  };

  // The eight languages with a lexicon, by language number.
  static std::span<const Language> All();

  // The lexicon code of a stored puzzle-language number; "en" for a number without a lexicon.
  static std::string_view LexiconCode(int languageNumber);

  // True when the number has a lexicon of its own.
  static bool HasLexicon(int languageNumber);

  // The game screen's puzzle language: `forceLanguage` when not empty, else the lexicon code of
  // the stored puzzle-language number.
  static std::string CurrentLanguage(std::string_view forceLanguage, int storedLanguage);
};
