// Reading and checking a lexicon file into its order-free tables, the search summaries, and the
// run-wide cache of read lexicons.
#include "puzzle/WSLexTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <list>
#include <mutex>
#include <string>

namespace Tamsel::WordSearch {

namespace {

const char* const kInvalid = "Invalid WSLEX";
const char* const kCorrupted = "WSLEX corrupted";

}  // namespace

// Beyond the format's own header checks, every table entry a query can reach is checked here, so
// that a damaged file is refused rather than read outside the tables later.
WSLexTables::WSLexTables(ByteReader& reader) {
  const std::uint8_t q = reader.ReadByte();
  const std::uint8_t x = reader.ReadByte();
  const std::uint8_t dash = reader.ReadByte();
  if (q != 'Q' || x != 'X' || dash != '-') throw WSLexException(kInvalid);
  reader.Skip(2);
  const int numNodes = reader.ReadUInt16();
  const std::int32_t edgeCount = reader.ReadInt32();
  if (edgeCount < 1 || numNodes < 1) throw WSLexException(kCorrupted);

  // The edge table has edgeCount + 1 entries, but never more than the rest of the file can fill
  // (two bytes per edge), so a damaged count cannot make the load allocate gigabytes.
  const std::int64_t edgeLimit = static_cast<std::int64_t>(edgeCount) + 1;
  const std::int64_t edgeSlots =
      std::min<std::int64_t>(edgeLimit, static_cast<std::int64_t>(reader.Remaining() / 2) + 1);
  std::vector<std::int32_t> nodes(static_cast<std::size_t>(numNodes));
  std::vector<std::int32_t> edges(static_cast<std::size_t>(edgeSlots));

  std::int64_t b = 0;
  std::uint16_t kids[MaxChildren];
  for (int i = 0; i < numNodes; ++i) {
    const std::uint16_t w = reader.ReadUInt16();
    const int c = Node::GetEdgeCount(w);
    if ((w & 0xE000) != 0 || c > MaxChildren || b >= FirstEdgeLimit || b + c > edgeLimit)
      throw WSLexException(kCorrupted);
    for (int j = 0; j < c; ++j) {
      kids[j] = reader.ReadUInt16();
      if (kids[j] >= numNodes) throw WSLexException(kCorrupted);
    }
    if (b + c > edgeSlots) throw WSLexException(kCorrupted);  // unreachable: the reads end first
    std::copy(kids, kids + c, edges.begin() + b);
    nodes[i] = static_cast<std::int32_t>(w | (static_cast<std::uint32_t>(b) << 13));
    b += c;
  }

  for (auto& e : edges) {
    const std::int32_t child = nodes[Edge::GetNode(e)];
    e |= (Node::GetLetter(child) << 16) | (Node::IsWord(child) ? 1 << 21 : 0);
  }
  // Whether every node's children came in increasing letter order (the files lexbuild writes):
  // then a child's rank among its siblings follows from the letters present, and a child lookup
  // needs no scan.
  bool sorted = true;
  for (int i = 0; i < numNodes && sorted; ++i) {
    const int c = Node::GetEdgeCount(nodes[i]);
    const std::int32_t* const first = edges.data() + Node::GetFirstEdge(nodes[i]);
    for (int j = 0, previous = -1; j < c; ++j) {
      const int letter = Edge::GetLetter(first[j]);
      if (letter <= previous) {
        sorted = false;
        break;
      }
      previous = letter;
    }
  }
  _nodes = std::move(nodes);
  _edges = std::move(edges);
  _childrenSorted = sorted;
  Summarize();
}

// Children before parents, so every summary is made once from its children's finished ones. A
// graph with a cycle gets no summaries; its searches walk it all.
void WSLexTables::Summarize() {
  const int n = NumNodes();
  std::vector<int> pending(static_cast<std::size_t>(n), 0);  // parents not yet placed
  for (int v = 0; v < n; ++v) {
    const std::int32_t node = _nodes[v];
    const std::int32_t* const edges = _edges.data() + Node::GetFirstEdge(node);
    for (int j = 0, c = Node::GetEdgeCount(node); j < c; ++j) ++pending[Edge::GetNode(edges[j])];
  }
  std::vector<int> order;  // parents before children
  order.reserve(static_cast<std::size_t>(n));
  for (int v = 0; v < n; ++v)
    if (pending[v] == 0) order.push_back(v);
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::int32_t node = _nodes[order[at]];
    const std::int32_t* const edges = _edges.data() + Node::GetFirstEdge(node);
    for (int j = 0, c = Node::GetEdgeCount(node); j < c; ++j) {
      const int child = Edge::GetNode(edges[j]);
      if (--pending[child] == 0) order.push_back(child);
    }
  }
  if (static_cast<int>(order.size()) != n) return;

  std::vector<Summary> summaries(static_cast<std::size_t>(n));
  constexpr int D = SummaryDepth;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const int v = *it;
    const std::int32_t node = _nodes[v];
    const int c = Node::GetEdgeCount(node);
    const std::int32_t* const edges = _edges.data() + Node::GetFirstEdge(node);
    // Gathered in locals (fixed trip counts, no aliasing), from the children's finished records.
    std::uint32_t letters[D + 1] = {};
    std::uint64_t pairs[D + 1] = {};
    std::uint32_t draws[D + 1] = {};
    std::uint32_t wordDepths = Node::IsWord(node) ? 1u : 0u;
    for (int j = 0; j < c; ++j) {
      const Summary& child = summaries[Edge::GetNode(edges[j])];
      for (int k = 0; k < D; ++k) letters[k + 1] |= child.letters[k];
      for (int k = 0; k < D; ++k) pairs[k + 1] |= child.pairs[k];
      for (int k = 0; k < D; ++k) draws[k + 1] += child.draws[k];
      wordDepths |= std::uint32_t{child.wordDepths} << 1;
    }
    const int own = Node::GetLetter(node);
    letters[0] = 1u << own;
    for (std::uint32_t m = letters[1]; m != 0; m &= m - 1)
      pairs[0] |= PairBit(own, std::countr_zero(m));
    Summary& s = summaries[v];
    for (int k = 0; k <= D; ++k) {
      s.letters[k] = letters[k];
      s.pairs[k] = pairs[k];
      const std::uint32_t d = k == 0 || c == 0 ? 0u : draws[k] + 1;
      s.draws[k] = static_cast<std::uint16_t>(std::min<std::uint32_t>(d, TooManyDraws));
    }
    s.wordDepths = static_cast<std::uint16_t>(wordDepths & ((2u << D) - 1));
  }
  std::vector<std::uint32_t> grandchildLetters(_edges.size());
  for (std::size_t e = 0; e < _edges.size(); ++e)
    grandchildLetters[e] = summaries[Edge::GetNode(_edges[e])].letters[1];
  _summaries = std::move(summaries);
  _grandchildLetters = std::move(grandchildLetters);
}

namespace {

// Kept lexicons, most recently used first; a handful of languages at most.
struct SharedEntry {
  std::string key;
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<const WSLexTables> tables;
};
constexpr std::size_t kMaxShared = 16;

#ifdef _LIBCPP_HAS_NO_THREADS
// A build without threads (the WebAssembly one) has no std::mutex and nothing to guard against.
struct SharedLockType {};
template <class Lock>
struct LockGuard {
  explicit LockGuard(Lock&) {}
};
#else
using SharedLockType = std::mutex;
template <class Lock>
using LockGuard = std::lock_guard<Lock>;
#endif

SharedLockType& SharedMutex() {
  static SharedLockType m;
  return m;
}
std::list<SharedEntry>& SharedEntries() {
  static std::list<SharedEntry> entries;
  return entries;
}

bool SameBytes(const std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> bytes) {
  return kept.size() == bytes.size() &&
         (bytes.empty() || std::memcmp(kept.data(), bytes.data(), bytes.size()) == 0);
}

}  // namespace

std::shared_ptr<const WSLexTables> WSLexTables::Shared(std::string_view key,
                                                       std::span<const std::uint8_t> bytes) {
  {
    LockGuard<SharedLockType> lock(SharedMutex());
    auto& entries = SharedEntries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->key != key || !SameBytes(it->bytes, bytes)) continue;
      entries.splice(entries.begin(), entries, it);
      return it->tables;
    }
  }
  // Read outside the lock: a failure throws before anything is kept.
  ByteReader reader(bytes);
  auto tables = std::make_shared<const WSLexTables>(reader);
  LockGuard<SharedLockType> lock(SharedMutex());
  auto& entries = SharedEntries();
  entries.remove_if([&](const SharedEntry& e) { return e.key == key; });
  entries.push_front(SharedEntry{std::string(key), {bytes.begin(), bytes.end()}, tables});
  if (entries.size() > kMaxShared) entries.pop_back();
  return tables;
}

void WSLexTables::ClearShared() {
  LockGuard<SharedLockType> lock(SharedMutex());
  SharedEntries().clear();
}

}  // namespace Tamsel::WordSearch
