// Builds lexicon file bytes from a word list as a minimised word graph (shared suffixes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/LetterMap.h"

namespace Tamsel::WordSearch {

// A word list that the lexicon format cannot hold.
class WSLexBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WSLexBuilder {
 public:
  struct Stats {
    std::size_t words = 0;  // distinct words
    std::size_t nodes = 0;  // nodes written, root included
    std::size_t edges = 0;  // header edge count (sum of child counts)
  };

  // Format limits.
  static constexpr int MaxChildren = 26;
  static constexpr std::size_t MaxNodes = 65535;
  static constexpr std::size_t MaxFirstEdge = 262143;

  // `letters` only names letters in error messages.
  explicit WSLexBuilder(LetterMap letters = {}) : _letters(std::move(letters)) {}

  // Adds one word given as letter indexes 0-31. Throws std::invalid_argument for an empty word or
  // an index above 31. Duplicates are allowed and counted once.
  void Add(std::span<const std::uint8_t> word);

  // The lexicon file. The bytes depend only on the set of words added, not on their order.
  // Throws WSLexBuildError when the list is empty, a node would get more than 26 children (the
  // message names the node's prefix), or the graph outgrows the format's indexes.
  std::vector<std::uint8_t> Build(Stats* stats = nullptr) const;

 private:
  LetterMap _letters;
  std::vector<std::string> _words;  // letter indexes as bytes
};

}  // namespace Tamsel::WordSearch
