// The hints' texts in the eight interface languages.
#pragma once

#include <string>

class Loc;

struct HintLabels {
  std::string pressAgain;       // the top bar, while a second press reveals a word
  std::string solvedWithHints;  // the end screen; {0} is the number of hints

  // The labels of `loc`'s language (English for a table that is not one of the eight).
  static const HintLabels& For(const Loc& loc);
  // solvedWithHints with the count in place of {0}.
  std::string SolvedWith(int hints) const;
};
