// Test lexicons, and reference search and generation written straight from the rules, as oracles.
#include "PuzzleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "puzzle/ByteReader.h"
#include "puzzle/WSLexBuilder.h"
#include "tests/support/Files.h"

namespace PuzzleTest {

using Tamsel::Utils::TSRandom;
using Tamsel::WordSearch::WSLex;

// The file is read on the first call and kept for the rest of the run, so the returned reference
// stays valid. Empty lines are skipped.
const std::vector<std::string>& TestWords() {
  static const std::vector<std::string> words = [] {
    std::istringstream in(
        TestSupport::ReadFile(std::string(LG_SOURCE_DIR) + "/tests/puzzle/data/words.txt"));
    std::vector<std::string> list;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) list.push_back(line);
    return list;
  }();
  return words;
}

// Letters become indices from "A", so "CAB" is added as 2, 0, 1. Words must consist of A to Z;
// other characters would give indices outside 0 to 25.
std::vector<std::uint8_t> BuildLexicon(const std::vector<std::string>& words) {
  Tamsel::WordSearch::WSLexBuilder builder;
  std::vector<std::uint8_t> letters;
  for (const auto& w : words) {
    letters.clear();
    for (const char c : w) letters.push_back(static_cast<std::uint8_t>(c - 'A'));
    builder.Add(letters);
  }
  return builder.Build();
}

// Uses a generator of its own for loading, so the generator a test later hands to the search is
// not advanced here.
WSLex LoadLexicon(const std::vector<std::uint8_t>& bytes, int permutationSeed) {
  TSRandom permutations(permutationSeed);
  Tamsel::WordSearch::ByteReader reader(bytes);
  return WSLex(reader, permutations);
}

namespace {

// Walks the graph depth first. The letter and the word flag sit on the child node, so the letter
// is appended before the flag is tested and taken off again after the subtree.
void Collect(const WSLex& lex, int node, std::string& prefix, std::vector<std::string>& out,
             int depth) {
  // Bounds the recursion if the nodes of a faulty lexicon form a loop.
  if (depth > 64) return;
  const std::int32_t n = lex.NodeAt(node);
  for (int k = 0; k < WSLex::Node::GetEdgeCount(n); ++k) {
    const int child = lex.GetChildAt(node, k);
    prefix.push_back(static_cast<char>(65 + WSLex::Node::GetLetter(lex.NodeAt(child))));
    if (WSLex::Node::IsWord(lex.NodeAt(child))) out.push_back(prefix);
    Collect(lex, child, prefix, out, depth + 1);
    prefix.pop_back();
  }
}

// Matches the pattern from a node downwards, "." standing for any letter. The search stops at 12
// words. The order of the random draws is part of the result: one per wildcard node that has
// children, none for a fixed letter.
void RefFind(const WSLex& lex, int node, std::string_view pattern, const std::string& word,
             std::vector<std::string>& words, TSRandom& random) {
  if (node < 0 || pattern.empty()) return;
  if (pattern[0] == '.') {
    const int c = WSLex::Node::GetEdgeCount(lex.NodeAt(node));
    if (c == 0) return;
    // Start position in the ring of children: with c = 3 and a = 2 they are visited as 2, 0, 1.
    // Both loops below share this one draw.
    const int a = random.Next(0, c);
    const auto letterOf = [&](int child) {
      return static_cast<char>(65 + WSLex::Node::GetLetter(lex.NodeAt(child)));
    };
    if (pattern.size() == 1) {
      for (int k = 0; k < c; ++k) {
        const int child = lex.GetChildAt(node, (a + k) % c);
        if (WSLex::Node::IsWord(lex.NodeAt(child))) {
          words.push_back(word + letterOf(child));
          if (words.size() > 11) return;
        }
      }
    }
    // For a one-character pattern these calls return at once on the empty rest and draw nothing.
    for (int k = 0; k < c; ++k) {
      const int child = lex.GetChildAt(node, (a + k) % c);
      RefFind(lex, child, pattern.substr(1), word + letterOf(child), words, random);
      if (words.size() > 11) return;
    }
  }
  const int child = lex.GetChild(node, pattern[0]);
  if (child == -1) return;
  if (pattern.size() == 1 && WSLex::Node::IsWord(lex.NodeAt(child)))
    words.push_back(word + pattern[0]);
  RefFind(lex, child, pattern.substr(1), word + pattern[0], words, random);
}

std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

}  // namespace

// Sorted, so that the result does not depend on the order in which the lexicon stores its
// children.
std::vector<std::string> AllWords(const WSLex& lex) {
  std::vector<std::string> out;
  std::string prefix;
  if (lex.Start() >= 0) Collect(lex, lex.Start(), prefix, out, 0);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ReferenceFind(const WSLex& lex, std::string_view pattern,
                                       TSRandom& random) {
  std::vector<std::string> words;
  if (lex.Start() >= 0) RefFind(lex, lex.Start(), pattern, "", words, random);
  return words;
}

// Builds a puzzle with a fixed sequence of draws. Adding, dropping or moving a single draw changes
// all later choices, so calls to random must keep their order even where their result goes unused.
ReferencePuzzle ReferenceCreate(int width, int height, const WSLex& lex, TSRandom& random) {
  static constexpr int kStep[8][2] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                      {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
  const int n = width * height;
  std::vector<char> value(n, 0);
  std::vector<int> crossing(n, 0);
  // Cells without a letter, in ascending order. Random draws index into this list, so removals
  // must keep the order.
  std::vector<int> empty(n);
  for (int i = 0; i < n; ++i) empty[i] = i;
  std::vector<std::pair<std::string, std::vector<int>>> words;

  // Rejects a word that contains a placed word or is contained in one, read in either direction:
  // after "CAT", both "CATS" and "TAC" are refused.
  const auto exists = [&](const std::string& test) {
    for (const auto& [w, cells] : words) {
      const std::string r = Reversed(w);
      if (test.find(w) != std::string::npos || test.find(r) != std::string::npos ||
          w.find(test) != std::string::npos || r.find(test) != std::string::npos)
        return true;
    }
    return false;
  };

  const int maxReduction = n / 100;
  const auto findWord = [&](int start, int dir) {
    std::vector<int> prop{start};
    int limit = 12;
    // A grid of 20 x 20 has n / 100 = 4, so the limit falls between 9 and 12. Below 100 cells
    // nothing is drawn.
    if (maxReduction > 0) limit -= random.Next(0, maxReduction);
    int x = start % width;
    int y = start / width;
    while (static_cast<int>(prop.size()) < limit) {
      x += kStep[dir][0];
      y += kStep[dir][1];
      if (x < 0 || y < 0 || x >= width || y >= height) break;
      prop.push_back(x + y * width);
    }
    // Drawn before the length test, so a run that is too short still uses this draw. The float
    // constant is widened to double, which is not the same number as 0.99.
    const int minLength = random.NextDouble() < static_cast<double>(0.99f) ? 4 : 3;
    if (static_cast<int>(prop.size()) < minLength) return false;
    // Tries the full run first, then drops cells from its far end. It gives up once all remaining
    // cells have letters, which also ends the loop for an empty run.
    while (std::any_of(prop.begin(), prop.end(), [&](int c) { return value[c] == 0; })) {
      std::string pattern;
      for (const int c : prop) pattern.push_back(value[c] == 0 ? '.' : value[c]);
      const auto candidates = ReferenceFind(lex, pattern, random);
      if (!candidates.empty()) {
        const int count = static_cast<int>(candidates.size());
        const int b = random.Next(0, count);
        for (int i = 0; i < count; ++i) {
          const std::string& candidate = candidates[(b + i) % count];
          // Drawn for each candidate looked at, even one that exists() then rejects.
          const double r = random.NextDouble();
          if (exists(candidate)) continue;
          const int need = r < static_cast<double>(0.92f) ? 2 : 1;
          // Counts the cells no placed word uses yet; the new word must cover at least one or two
          // of them.
          const auto unused =
              std::count_if(prop.begin(), prop.end(), [&](int c) { return crossing[c] == 0; });
          if (unused < need) continue;
          // Candidates have one letter per pattern cell, so both indices run together. Crossed
          // cells already have the same letter and have left the empty list.
          for (std::size_t k = 0; k < prop.size(); ++k) {
            value[prop[k]] = candidate[k];
            const auto it = std::find(empty.begin(), empty.end(), prop[k]);
            if (it != empty.end()) empty.erase(it);
          }
          words.emplace_back(candidate, prop);
          for (const int c : prop) ++crossing[c];
          return true;
        }
      }
      prop.pop_back();
    }
    return false;
  };

  // Number of cells that may stay empty for random letters; for n = 100 it is 2 + 5 + 5 = 12.
  const int allowance =
      static_cast<int>(std::nearbyint(static_cast<float>(n) * 0.02f)) + 5 + n / 20;
  for (int attempt = 0;; ++attempt) {
    const int cell = empty[random.Next(0, static_cast<int>(empty.size()))];
    const int s = random.Next(0, 8);
    // Tries the eight directions in turn from a random one and stops at the first that takes a
    // word, so an attempt places at most one.
    for (int j = 0; j < 8; ++j)
      if (findWord(cell, (s + j) % 8)) break;
    if (attempt == 100) break;
    if (static_cast<int>(empty.size()) <= allowance) break;
  }
  for (const int c : empty) value[c] = static_cast<char>(65 + random.Next(0, 26));
  // exists() keeps equal words out, so the order by word is unambiguous.
  std::sort(words.begin(), words.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  ReferencePuzzle out;
  out.letters.assign(value.begin(), value.end());
  for (const auto& [w, cells] : words) {
    std::vector<std::pair<int, int>> xy;
    for (const int c : cells) xy.emplace_back(c % width, c / width);
    out.words.emplace_back(w, std::move(xy));
  }
  return out;
}

// Takes both generators by value, so comparing them does not advance those of the caller.
bool SameState(TSRandom a, TSRandom b) {
  for (int i = 0; i < 60; ++i)
    if (a.InternalSample() != b.InternalSample()) return false;
  return true;
}

std::vector<std::uint8_t> WorkedExample() {
  return {0x51, 0x58, 0x2D, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x04, 0x00, 0x80, 0x00, 0x01,
          0x00, 0x82, 0x00, 0x02, 0x01, 0x00, 0x00, 0x03, 0x00, 0x04, 0x00, 0x53, 0x00, 0x51};
}

}  // namespace PuzzleTest
