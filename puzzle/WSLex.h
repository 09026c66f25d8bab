// WSLex: the lexicon of one puzzle language as a packed word graph, and its pattern search.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/ByteReader.h"

namespace Tamsel::Utils {
class TSRandom;
}

namespace Tamsel::WordSearch {

// "Invalid WSLEX" (not a lexicon) or "WSLEX corrupted" (a lexicon whose tables are unusable).
class WSLexException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WSLex {
 public:
  static constexpr int MaxWords = 12;
  static constexpr int MaxChildren = 26;
  static constexpr int FirstEdgeLimit = 262144;
  // Longest pattern a search takes (the walk recurses once per pattern cell).
  static constexpr std::size_t MaxPatternLength = 1024;
  // Depth of the search summaries kept per node (the generator asks for at most 12 letters).
  static constexpr int SummaryDepth = 12;

  // Bit accessors on packed node words: letter in bits 0-4, end-of-word flag in bit 6, child count
  // in bits 7-11, first-edge index from bit 13.
  struct Node {
    static int GetEdgeCount(std::int32_t node) { return (node >> 7) & 0x1F; }
    static int GetFirstEdge(std::int32_t node) { return (node >> 13) & 0xFFFFFF; }
    static int GetLetter(std::int32_t node) { return node & 0x1F; }
    static bool IsWord(std::int32_t node) { return (node & 0x40) != 0; }
  };
  // Edge entries hold the child's index in bits 0-15. Loading also caches the child's letter in
  // bits 16-20 and its end-of-word flag in bit 21, so a scan of siblings stays in the edge table.
  struct Edge {
    static int GetNode(std::int32_t edge) { return edge & 0xFFFF; }
    static int GetLetter(std::int32_t edge) { return (edge >> 16) & 0x1F; }
    static bool IsWord(std::int32_t edge) { return (edge & (1 << 21)) != 0; }
  };

  // A lexicon with no file read: every query returns nothing.
  WSLex();

  // Reads a lexicon file. The child order of every node is scattered by permutations drawn from
  // `permutationSource` (by default the application's general random source).
  // Throws WSLexException ("Invalid WSLEX", "WSLEX corrupted") or EndOfDataException; on failure
  // nothing is built.
  explicit WSLex(ByteReader& reader);
  WSLex(ByteReader& reader, Utils::TSRandom& permutationSource);

  // Up to MaxWords words of exactly the pattern's length agreeing with its fixed letters, in the
  // random order of discovery. The pattern holds letters (codes 65-96) and "." for free cells.
  // Draws from the puzzle generator's shared Random, or from `random`. Throws
  // std::invalid_argument for a pattern longer than MaxPatternLength.
  std::vector<std::string> FindRandomPattern(std::string_view pattern) const;
  // The same, into `words` (cleared first), so a caller can reuse one list.
  void FindRandomPattern(std::string_view pattern, std::vector<std::string>& words,
                         Utils::TSRandom& random) const;

  // The child of `node` carrying the letter with code `letter`, or -1. Edges naming a node at or
  // beyond the node count are skipped.
  int GetChild(int node, char letter) const;
  // The child in `position` (0 to child count - 1; not range checked) among the node's edges.
  int GetChildAt(int node, int position) const {
    return Edge::GetNode(_edges[Node::GetFirstEdge(_nodes[node]) + position]);
  }

  int NumNodes() const { return _numNodes; }
  int Start() const { return _start; }
  std::int32_t NodeAt(int index) const { return _nodes.at(index); }
  // The permutation of 0..k-1 used for nodes with k children (k = 1..26).
  std::span<const std::uint8_t> Permutation(int k) const {
    return std::span<const std::uint8_t>(_rands.at(k).data(), static_cast<std::size_t>(k));
  }

 private:
  struct Query;

  void MakePermutations(Utils::TSRandom& source);
  void AddPackedWords(ByteReader& reader);
  void Summarize();
  bool StepOver(Query& q, int node, int i) const;
  void Find(Query& q, int node, int i) const;

  std::array<std::array<std::uint8_t, MaxChildren>, MaxChildren + 1> _rands{};
  std::vector<std::int32_t> _nodes;
  std::vector<std::int32_t> _edges;
  int _numNodes = 0;
  int _start = -1;
  bool _childrenSorted = false;  // every node's children were read in increasing letter order

  // What lies below a node, indexed by depth k = 0..SummaryDepth steps down (depth 0 is the node
  // itself). They let the search step over a part of the graph that cannot match while drawing
  // exactly what walking it would have drawn.
  struct Summary {
    std::uint32_t letters[SummaryDepth + 1];  // [k]: letters of the nodes exactly k steps down
    std::uint64_t pairs[SummaryDepth + 1];  // [k]: hashed set (PairBit) of letter pairs at k, k + 1
    std::uint16_t draws[SummaryDepth + 1];  // [k]: draws of a walk over k free cells
    std::uint16_t wordDepths;               // bit k: a word ends exactly k steps down
  };
  static std::uint64_t PairBit(int first, int second) {
    return 1ull << ((static_cast<std::uint32_t>(first * 32 + second) * 0x9E3779B1u) >> 26);
  }
  static constexpr std::uint16_t TooManyDraws = 0xFFFF;
  std::vector<Summary> _summaries;  // one per node
  // Beside each edge entry: the letters of its child's children (its child's letters one step
  // down), so the commonest check of a search needs no look at the child's summary.
  std::vector<std::uint32_t> _grandchildLetters;
};

}  // namespace Tamsel::WordSearch
