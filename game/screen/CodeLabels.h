// CodeLabels: the texts of puzzle codes and the daily puzzle in the eight interface languages.
#pragma once

#include <string>

#include "puzzle/PuzzleCode.h"

class Loc;

struct CodeLabels {
  std::string playCode;     // the settings panel's button
  std::string dailyPuzzle;  // the settings panel's button and the end screen's title line
  std::string codeFmt;      // "Code: {0}"
  std::string enterCode;    // the entry dialog's title
  std::string play;         // the entry dialog's button
  std::string errorLength;
  std::string errorCharacterFmt;  // {0}: the character
  std::string errorCheck;
  std::string errorVersion;
  std::string errorLanguage;
  std::string windowNeededFmt;  // {0}: "W x H" pixels

  // The labels of `loc`'s language (English for a table that is not one of the eight).
  static const CodeLabels& For(const Loc& loc);

  // The message for a code DecodePuzzleCode refused; `character` is the one it stopped at.
  std::string ErrorText(Tamsel::WordSearch::PuzzleCodeError error, char character) const;
};
