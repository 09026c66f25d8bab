// Lexicon loading (with the permutations and the table checks) and the random pattern search.
#include "puzzle/WSLex.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "puzzle/TSRandom.h"
#include "puzzle/WSPuzzle.h"

namespace Tamsel::WordSearch {

namespace {

const char* const kInvalid = "Invalid WSLEX";
const char* const kCorrupted = "WSLEX corrupted";

// Set bits of a word, without relying on a population-count instruction being available.
inline int BitCount(std::uint32_t v) {
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

}  // namespace

WSLex::WSLex() = default;

WSLex::WSLex(ByteReader& reader) : WSLex(reader, Utils::GeneralRandom()) {}

WSLex::WSLex(ByteReader& reader, Utils::TSRandom& permutationSource) {
  MakePermutations(permutationSource);
  AddPackedWords(reader);
}

void WSLex::MakePermutations(Utils::TSRandom& source) {
  for (int k = 1; k <= MaxChildren; ++k) {
    auto& perm = _rands[k];
    for (int i = 0; i < k; ++i) perm[i] = static_cast<std::uint8_t>(i);
    for (int i = k; i >= 2; --i) std::swap(perm[source.Next(0, i)], perm[i - 1]);
  }
}

// Beyond the format's own header checks, every table entry a query can reach is checked here, so
// that a damaged file is refused rather than read outside the tables later.
void WSLex::AddPackedWords(ByteReader& reader) {
  _start = -1;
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
    nodes[i] = static_cast<std::int32_t>(w | (static_cast<std::uint32_t>(b) << 13));
    const auto& perm = _rands[c];
    for (int j = 0; j < c; ++j) edges[b + perm[j]] = kids[j];
    b += c;
  }

  for (auto& e : edges) {
    const std::int32_t child = nodes[Edge::GetNode(e)];
    e |= (Node::GetLetter(child) << 16) | (Node::IsWord(child) ? 1 << 21 : 0);
  }
  // Whether every node's children came in increasing letter order (the files lexbuild writes):
  // then a child's rank among its siblings follows from the letters present, and GetChild needs
  // no scan.
  bool sorted = true;
  for (int i = 0; i < numNodes && sorted; ++i) {
    const int c = Node::GetEdgeCount(nodes[i]);
    const std::int32_t* const first = edges.data() + Node::GetFirstEdge(nodes[i]);
    for (int j = 0, previous = -1; j < c; ++j) {
      const int letter = Edge::GetLetter(first[_rands[c][j]]);
      if (letter <= previous) {
        sorted = false;
        break;
      }
      previous = letter;
    }
  }
  _nodes = std::move(nodes);
  _edges = std::move(edges);
  _numNodes = numNodes;
  _childrenSorted = sorted;
  Summarize();
  _start = 0;
}

int WSLex::GetChild(int node, char letter) const {
  const std::int32_t n = _nodes[node];
  const int count = Node::GetEdgeCount(n);
  if (count == 0) return -1;
  const int code = static_cast<unsigned char>(letter);
  const std::int32_t* const edges = _edges.data() + Node::GetFirstEdge(n);
  if (!_summaries.empty()) {
    const int index = code - 65;
    if (index < 0 || index >= 32) return -1;
    const std::uint32_t present = _summaries[node].letters[1];
    if (!((present >> index) & 1)) return -1;
    if (_childrenSorted) {
      // The child of that letter was read at rank j among its siblings and stored at perm[j].
      const int rank = BitCount(present & ((1u << index) - 1));
      return Edge::GetNode(edges[_rands[count][rank]]);
    }
  }
  for (int i = 0; i < count; ++i) {
    const std::int32_t e = edges[i];
    if (Edge::GetNode(e) < _numNodes && 65 + Edge::GetLetter(e) == code) return Edge::GetNode(e);
  }
  return -1;
}

// One pattern search: the pattern, what StepOver needs to know about each position, the prefix
// being spelt and the words found.
struct WSLex::Query {
  static constexpr int MaxSummarized = 63;

  std::string_view pattern;
  int length = 0;
  bool summaries = false;  // the tables below are filled and the summaries may be used
  // For position i: gap[i] = steps from i to the next fixed letter f, or -1 when only free cells
  // follow; letter[i] = bit of the letter at f (0 when it is no lexicon letter); pair[i] = PairBit
  // of the letters at f and f + 1 when both are fixed lexicon letters, else 0.
  std::array<std::int8_t, MaxSummarized> gap{};
  std::array<std::uint32_t, MaxSummarized> letter{};
  std::array<std::uint64_t, MaxSummarized> pair{};
  std::string word;
  std::vector<std::string>* words = nullptr;
  Utils::TSRandom* random = nullptr;
  // Draws owed by stepped-over parts, taken in one go before the next real draw.
  std::uint64_t owed = 0;

  bool Full() const { return words->size() > MaxWords - 1; }
  int Next(int count) {
    if (owed != 0) {
      random->Discard(owed);
      owed = 0;
    }
    return random->Next(0, count);
  }
};

std::vector<std::string> WSLex::FindRandomPattern(std::string_view pattern) const {
  std::vector<std::string> words;
  FindRandomPattern(pattern, words, WSPuzzle::Random());
  return words;
}

void WSLex::FindRandomPattern(std::string_view pattern, std::vector<std::string>& words,
                              Utils::TSRandom& random) const {
  words.clear();
  if (pattern.size() > MaxPatternLength)
    throw std::invalid_argument("pattern longer than " + std::to_string(MaxPatternLength));
  if (_start < 0 || pattern.empty()) return;
  Query q;
  q.pattern = pattern;
  q.length = static_cast<int>(pattern.size());
  q.words = &words;
  q.random = &random;
  q.word.assign(pattern.size(), '\0');
  if (q.length <= Query::MaxSummarized && !_summaries.empty()) {
    q.summaries = true;
    const auto index = [&](int at) { return static_cast<unsigned char>(pattern[at]) - 65; };
    int next = -1;
    for (int i = q.length - 1; i >= 0; --i) {
      if (pattern[i] != '.') next = i;
      if (next < 0) {
        q.gap[i] = -1;
        continue;
      }
      q.gap[i] = static_cast<std::int8_t>(next - i);
      const int first = index(next);
      if (first < 0 || first >= 32) continue;  // letter 0: nothing matches
      q.letter[i] = 1u << first;
      if (next + 1 < q.length && pattern[next + 1] != '.') {
        const int second = index(next + 1);
        if (second >= 0 && second < 32) q.pair[i] = PairBit(first, second);
      }
    }
  }
  if (!q.summaries || !StepOver(q, _start, 0)) Find(q, _start, 0);
  if (q.owed != 0) random.Discard(q.owed);
}

// Where the summaries show that the part below `node`, reached at pattern position i, holds no
// match, takes the draws that walking it would make and returns true:
// - a fixed letter at i that no child carries, or a pair of fixed letters at i and i + 1 that no
//   child and grandchild carry, ends the walk without a draw;
// - free cells up to a fixed letter at f, with no node of that letter f - i + 1 steps down (or no
//   such pair of letters at f and f + 1), end the walk after the draws of f - i free cells;
// - when only free cells remain, no word exactly that many steps down means a fruitless walk of
//   known draws.
inline bool WSLex::StepOver(Query& q, int node, int i) const {
  const Summary& s = _summaries[node];
  const int gap = q.gap[i];
  if (gap == 0) {
    if (!(s.letters[1] & q.letter[i])) return true;
    return q.pair[i] != 0 && !(s.pairs[1] & q.pair[i]);
  }
  std::uint16_t draws;
  if (gap < 0) {
    const int rest = q.length - i;
    if (rest > SummaryDepth || ((s.wordDepths >> rest) & 1)) return false;
    draws = s.draws[rest];
  } else {
    if (gap >= SummaryDepth) return false;
    if (s.letters[gap + 1] & q.letter[i]) {
      if (q.pair[i] == 0 || (s.pairs[gap + 1] & q.pair[i])) return false;
    }
    draws = s.draws[gap];
  }
  if (draws == TooManyDraws) return false;  // too many to have been counted
  q.owed += draws;
  return true;
}

// The search of the format: depth first; at a free cell the node draws a start among its children
// and tries them all from there, wrapping round; at a fixed letter it follows the matching child
// only. It stops once MaxWords words are held. Parts of the graph that StepOver shows to hold no
// match are not walked, but their draws are taken all the same, so the sequence of draws and the
// words found are exactly those of the plain walk.
void WSLex::Find(Query& q, int node, int i) const {
  const int rest = q.length - i;
  const char p = q.pattern[i];
  if (p == '.') {
    const std::int32_t n = _nodes[node];
    const int c = Node::GetEdgeCount(n);
    if (c == 0) return;
    const std::int32_t* const edges = _edges.data() + Node::GetFirstEdge(n);
    int at = q.Next(c);
    if (rest == 1) {
      // Recursing with the empty rest of the pattern would do nothing and draw nothing.
      for (int k = 0; k < c; ++k, at = at + 1 == c ? 0 : at + 1) {
        const std::int32_t e = edges[at];
        if (!Edge::IsWord(e)) continue;
        q.word[i] = static_cast<char>(65 + Edge::GetLetter(e));
        q.words->emplace_back(q.word, 0, i + 1);
        if (q.Full()) return;
      }
      return;
    }
    const std::uint32_t* const below = q.summaries ? _grandchildLetters.data() + (edges - _edges.data()) : nullptr;
    const bool fixedNext = q.summaries && q.gap[i + 1] == 0;
    for (int k = 0; k < c; ++k, at = at + 1 == c ? 0 : at + 1) {
      const std::int32_t e = edges[at];
      if (fixedNext) {
        // StepOver's first case, with the child's children letters kept beside the edge.
        if (!(below[at] & q.letter[i + 1])) continue;
        if (q.pair[i + 1] != 0 && !(_summaries[Edge::GetNode(e)].pairs[1] & q.pair[i + 1])) continue;
      } else if (q.summaries && StepOver(q, Edge::GetNode(e), i + 1)) {
        continue;
      }
      q.word[i] = static_cast<char>(65 + Edge::GetLetter(e));
      Find(q, Edge::GetNode(e), i + 1);
      if (q.Full()) return;
    }
    // No node carries ".", so looking it up as a letter would find nothing.
    return;
  }
  const int child = GetChild(node, p);
  if (child == -1) return;
  q.word[i] = p;
  if (rest == 1) {
    if (Node::IsWord(_nodes[child])) q.words->emplace_back(q.word, 0, i + 1);
  } else if (!q.summaries || !StepOver(q, child, i + 1)) {
    Find(q, child, i + 1);
  }
}

// Children before parents, so every summary is made once from its children's finished ones. A
// graph with a cycle (only a damaged file has one) gets no summaries; its searches walk it all.
void WSLex::Summarize() {
  const int n = _numNodes;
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

}  // namespace Tamsel::WordSearch
