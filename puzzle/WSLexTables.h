// WSLexTables: the checked tables of one lexicon file that no random child order changes, shared
// by every WSLex of that lexicon, and the run-wide cache that reads each lexicon once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "puzzle/ByteReader.h"

namespace Tamsel::WordSearch {

// "Invalid WSLEX" (not a lexicon) or "WSLEX corrupted" (a lexicon whose tables are unusable).
class WSLexException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WSLexTables {
 public:
  static constexpr int MaxChildren = 26;
  static constexpr int FirstEdgeLimit = 262144;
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

  // Reads and checks a lexicon file. Throws WSLexException ("Invalid WSLEX", "WSLEX corrupted")
  // or EndOfDataException.
  explicit WSLexTables(ByteReader& reader);
  WSLexTables(const WSLexTables&) = delete;
  WSLexTables& operator=(const WSLexTables&) = delete;

  // The tables of the lexicon known as `key` (a language code, a path), read from `bytes` the
  // first time and shared afterwards while the bytes stay the same; other bytes under a known key
  // are read again and replace the kept tables. Safe from any thread. Throws as the constructor
  // does; nothing is kept then.
  static std::shared_ptr<const WSLexTables> Shared(std::string_view key,
                                                   std::span<const std::uint8_t> bytes);
  // Drops every kept table (those still held elsewhere live on).
  static void ClearShared();

  int NumNodes() const { return static_cast<int>(_nodes.size()); }
  // Entries of the edge table (the file's edge count + 1, or fewer when the file holds fewer).
  std::size_t EdgeSlots() const { return _edges.size(); }

 private:
  friend class WSLex;

  // What lies below a node, indexed by depth k = 0..SummaryDepth steps down (depth 0 is the node
  // itself). They let a search step over a part of the graph that cannot match while drawing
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

  void Summarize();

  // Packed node words with the first-edge index in bits 13 up.
  std::vector<std::int32_t> _nodes;
  // Edge entries in the file's order (each node's children as read), with the child's letter in
  // bits 16-20 and its end-of-word flag in bit 21.
  std::vector<std::int32_t> _edges;
  // Every node's children were read in increasing letter order.
  bool _childrenSorted = false;
  // One per node; empty for a graph with a cycle (only a damaged file has one).
  std::vector<Summary> _summaries;
  // Beside each edge entry: the letters of its child's children.
  std::vector<std::uint32_t> _grandchildLetters;
};

}  // namespace Tamsel::WordSearch
