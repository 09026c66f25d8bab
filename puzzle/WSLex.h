// WSLex: the lexicon of one puzzle language as a packed word graph with its own random child
// order, and its pattern search.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/ByteReader.h"
#include "puzzle/WSLexTables.h"

namespace Tamsel::Utils {
class TSRandom;
}

namespace Tamsel::WordSearch {

// The tables that do not depend on the child order (nodes, summaries, checks) come from a
// WSLexTables, shared by every WSLex of the same file; each WSLex draws its own child order.
class WSLex {
 public:
  static constexpr int MaxWords = 12;
  static constexpr int MaxChildren = WSLexTables::MaxChildren;
  static constexpr int FirstEdgeLimit = WSLexTables::FirstEdgeLimit;
  // Longest pattern a search takes (the walk recurses once per pattern cell).
  static constexpr std::size_t MaxPatternLength = 1024;
  // Depth of the search summaries kept per node (the generator asks for at most 12 letters).
  static constexpr int SummaryDepth = WSLexTables::SummaryDepth;

  using Node = WSLexTables::Node;
  using Edge = WSLexTables::Edge;

  // A lexicon with no file read: every query returns nothing.
  WSLex();

  // Reads a lexicon file. The child order of every node is scattered by permutations drawn from
  // `permutationSource` (by default the application's general random source).
  // Throws WSLexException ("Invalid WSLEX", "WSLEX corrupted") or EndOfDataException; on failure
  // nothing is built.
  explicit WSLex(ByteReader& reader);
  WSLex(ByteReader& reader, Utils::TSRandom& permutationSource);
  // The same lexicon from tables read before (WSLexTables::Shared): the permutations are drawn
  // exactly as a read of the file draws them, so the result equals a WSLex read from the bytes.
  // Throws std::invalid_argument for null tables.
  explicit WSLex(std::shared_ptr<const WSLexTables> tables);
  WSLex(std::shared_ptr<const WSLexTables> tables, Utils::TSRandom& permutationSource);

  // Up to MaxWords words of exactly the pattern's length agreeing with its fixed letters, in the
  // random order of discovery. The pattern holds letters (codes 65-96) and "." for free cells.
  // Draws from the puzzle generator's shared Random, or from `random`. Throws
  // std::invalid_argument for a pattern longer than MaxPatternLength.
  std::vector<std::string> FindRandomPattern(std::string_view pattern) const;
  // The same, into `words` (cleared first), so a caller can reuse one list.
  void FindRandomPattern(std::string_view pattern, std::vector<std::string>& words,
                         Utils::TSRandom& random) const;

  // What the searches of a pattern's prefixes give, found by one counting walk: for each length
  // m, whether some word fits the first m cells, and if none does, how many draws the fruitless
  // search of those m cells takes (its draws do not depend on the values drawn).
  struct PrefixCounts {
    std::array<bool, SummaryDepth + 1> fits{};
    std::array<std::uint64_t, SummaryDepth + 1> draws{};
  };
  // Fills `counts` for the prefixes of `pattern` of `shortest` to all of its cells (shorter ones
  // are left marked as fitting). Returns false, counting nothing, for a pattern longer than
  // SummaryDepth or a lexicon without summaries; callers then search each prefix.
  bool CountPrefixes(std::string_view pattern, int shortest, PrefixCounts& counts) const;

  // The child of `node` carrying the letter with code `letter`, or -1. Edges naming a node at or
  // beyond the node count are skipped.
  int GetChild(int node, char letter) const;
  // The child in `position` (0 to child count - 1; not range checked) among the node's edges.
  int GetChildAt(int node, int position) const {
    return Edge::GetNode(_edges[Node::GetFirstEdge(_nodes[node]) + position]);
  }

  int NumNodes() const { return _numNodes; }
  int Start() const { return _start; }
  std::int32_t NodeAt(int index) const {
    if (index < 0 || index >= _numNodes) throw std::out_of_range("node index");
    return _nodes[index];
  }
  // The permutation of 0..k-1 used for nodes with k children (k = 1..26).
  std::span<const std::uint8_t> Permutation(int k) const {
    return std::span<const std::uint8_t>(_rands.at(k).data(), static_cast<std::size_t>(k));
  }
  // The shared tables, null before a file was read.
  const std::shared_ptr<const WSLexTables>& Tables() const { return _tables; }

 private:
  struct Query;
  struct Counter;
  using Summary = WSLexTables::Summary;
  static std::uint64_t PairBit(int first, int second) {
    return WSLexTables::PairBit(first, second);
  }
  static constexpr std::uint16_t TooManyDraws = WSLexTables::TooManyDraws;

  void MakePermutations(Utils::TSRandom& source);
  void Scatter(std::shared_ptr<const WSLexTables> tables);
  bool StepOver(Query& q, int node, int i) const;
  void Find(Query& q, int node, int i) const;
  void Count(Counter& c, int node, int i) const;

  std::array<std::array<std::uint8_t, MaxChildren>, MaxChildren + 1> _rands{};
  std::shared_ptr<const WSLexTables> _tables;
  // Views of the shared tables.
  const std::int32_t* _nodes = nullptr;
  const Summary* _summaries = nullptr;  // null when the graph has no summaries
  int _numNodes = 0;
  int _start = -1;
  bool _childrenSorted = false;
  // This lexicon's own order: every node's children scattered by the permutation for its child
  // count, each entry beside the letters of its child's children.
  std::vector<std::int32_t> _edges;
  std::vector<std::uint32_t> _grandchildLetters;
};

}  // namespace Tamsel::WordSearch
