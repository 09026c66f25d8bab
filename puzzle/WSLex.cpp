// The per-lexicon random child order over the shared tables, the random pattern search and the
// counting walk over a pattern's prefixes.
#include "puzzle/WSLex.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "puzzle/TSRandom.h"
#include "puzzle/WSPuzzle.h"

namespace Tamsel::WordSearch {

namespace {

// Set bits of a word, without relying on a population-count instruction being available.
inline int BitCount(std::uint32_t v) {
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

}  // namespace

WSLex::WSLex() = default;

WSLex::WSLex(ByteReader& reader) : WSLex(reader, Utils::GeneralRandom()) {}

// The permutations come first, as they always have: a file that fails to read has drawn them.
WSLex::WSLex(ByteReader& reader, Utils::TSRandom& permutationSource) {
  MakePermutations(permutationSource);
  Scatter(std::make_shared<const WSLexTables>(reader));
}

WSLex::WSLex(std::shared_ptr<const WSLexTables> tables)
    : WSLex(std::move(tables), Utils::GeneralRandom()) {}

WSLex::WSLex(std::shared_ptr<const WSLexTables> tables, Utils::TSRandom& permutationSource) {
  if (!tables) throw std::invalid_argument("no lexicon tables");
  MakePermutations(permutationSource);
  Scatter(std::move(tables));
}

void WSLex::MakePermutations(Utils::TSRandom& source) {
  for (int k = 1; k <= MaxChildren; ++k) {
    auto& perm = _rands[k];
    for (int i = 0; i < k; ++i) perm[i] = static_cast<std::uint8_t>(i);
    for (int i = k; i >= 2; --i) std::swap(perm[source.Next(0, i)], perm[i - 1]);
  }
}

// The j-th child read of a node with c children goes to its place perm[j] among the node's edges.
// Entries past the last node's children keep the file order.
void WSLex::Scatter(std::shared_ptr<const WSLexTables> tables) {
  const WSLexTables& t = *tables;
  _edges = t._edges;
  const bool summaries = !t._summaries.empty();
  if (summaries) _grandchildLetters = t._grandchildLetters;
  for (const std::int32_t node : t._nodes) {
    const int c = Node::GetEdgeCount(node);
    if (c < 2) continue;
    const std::size_t first = static_cast<std::size_t>(Node::GetFirstEdge(node));
    const auto& perm = _rands[c];
    for (int j = 0; j < c; ++j) _edges[first + perm[j]] = t._edges[first + j];
    if (summaries)
      for (int j = 0; j < c; ++j)
        _grandchildLetters[first + perm[j]] = t._grandchildLetters[first + j];
  }
  _nodes = t._nodes.data();
  _summaries = summaries ? t._summaries.data() : nullptr;
  _numNodes = t.NumNodes();
  _childrenSorted = t._childrenSorted;
  _tables = std::move(tables);
  _start = 0;
}

int WSLex::GetChild(int node, char letter) const {
  const std::int32_t n = _nodes[node];
  const int count = Node::GetEdgeCount(n);
  if (count == 0) return -1;
  const int code = static_cast<unsigned char>(letter);
  const std::int32_t* const edges = _edges.data() + Node::GetFirstEdge(n);
  if (_summaries) {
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
  if (q.length <= Query::MaxSummarized && _summaries) {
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
    const std::uint32_t* const below =
        q.summaries ? _grandchildLetters.data() + (edges - _edges.data()) : nullptr;
    const bool fixedNext = q.summaries && q.gap[i + 1] == 0;
    for (int k = 0; k < c; ++k, at = at + 1 == c ? 0 : at + 1) {
      const std::int32_t e = edges[at];
      if (fixedNext) {
        // StepOver's first case, with the child's children letters kept beside the edge.
        if (!(below[at] & q.letter[i + 1])) continue;
        if (q.pair[i + 1] != 0 && !(_summaries[Edge::GetNode(e)].pairs[1] & q.pair[i + 1]))
          continue;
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

// One counting walk over a pattern's prefixes: per position the draws of the nodes reached there
// (a free cell at a node with children draws once), per length whether a word ends there.
struct WSLex::Counter {
  std::string_view pattern;
  int length = 0;
  // As in Query: steps to the next fixed letter (-1: none) and that letter's bit.
  std::array<std::int8_t, SummaryDepth> gap{};
  std::array<std::uint32_t, SummaryDepth> letter{};
  std::array<std::uint64_t, SummaryDepth> drawsAt{};
  // Bit m: some word fits the first m cells (or length m is not asked about).
  std::uint32_t fits = 0;
  // The longest length still without a fitting word (-1 once all fit): no part of the graph at
  // or below that depth can change an answer still wanted.
  int open = 0;

  void Fit(std::uint32_t lengths) {
    fits |= lengths;
    const std::uint32_t left = ~fits & ((2u << length) - 1);
    open = left == 0 ? -1 : 31 - std::countl_zero(left);
  }
};

bool WSLex::CountPrefixes(std::string_view pattern, int shortest, PrefixCounts& counts) const {
  counts = PrefixCounts{};
  const int length = static_cast<int>(pattern.size());
  if (!_summaries || _start < 0 || length > SummaryDepth) return false;
  Counter c;
  c.pattern = pattern;
  c.length = length;
  shortest = std::clamp(shortest, 1, length + 1);
  c.Fit((1u << shortest) - 1);  // lengths below `shortest` are not asked about
  int next = -1;
  for (int i = length - 1; i >= 0; --i) {
    if (pattern[i] != '.') next = i;
    c.gap[i] = static_cast<std::int8_t>(next < 0 ? -1 : next - i);
    const int index = next < 0 ? -1 : static_cast<unsigned char>(pattern[next]) - 65;
    c.letter[i] = index >= 0 && index < 32 ? 1u << index : 0u;
  }
  if (c.open >= 0) Count(c, _start, 0);
  std::uint64_t draws = 0;
  for (int m = 0; m <= length; ++m) {
    counts.fits[m] = ((c.fits >> m) & 1) != 0;
    counts.draws[m] = draws;
    if (m < length) draws += c.drawsAt[m];
  }
  return true;
}

// The node was reached at position i along a path agreeing with the pattern so far. Where only
// free cells lie between i and the end, or between i and a fixed letter that no node that far down
// carries, the node's summary gives the rest without walking it.
void WSLex::Count(Counter& c, int node, int i) const {
  const std::int32_t n = _nodes[node];
  if (i > 0 && Node::IsWord(n)) c.Fit(1u << i);
  if (i >= c.open) return;
  const char p = c.pattern[i];
  if (p != '.') {
    const int child = GetChild(node, p);
    if (child >= 0) Count(c, child, i + 1);
    return;
  }
  const int edges = Node::GetEdgeCount(n);
  if (edges == 0) return;
  const Summary& s = _summaries[node];
  const int gap = c.gap[i];
  // Free cells whose walk the summary gives: all up to the longest length still open, or up to a
  // fixed letter that nothing that far down carries.
  int run = -1;
  if (gap < 0 || i + gap >= c.open)
    run = c.open - i;
  else if (!(s.letters[gap + 1] & c.letter[i]))
    run = gap;
  if (run > 0 && s.draws[run] != TooManyDraws) {
    for (int k = 0; k < run; ++k) c.drawsAt[i + k] += s.draws[k + 1] - s.draws[k];
    const std::uint32_t words = (std::uint32_t{s.wordDepths} & ((2u << run) - 2)) << i;
    if (words & ~c.fits) c.Fit(words);
    return;
  }
  c.drawsAt[i] += 1;
  const std::size_t first = static_cast<std::size_t>(Node::GetFirstEdge(n));
  if (i + 1 < c.open && c.gap[i + 1] == 0) {
    // A fixed letter next: a child none of whose children carries it can only end a word.
    const std::uint32_t wanted = c.letter[i + 1];
    for (int k = 0; k < edges && i < c.open; ++k) {
      const std::int32_t e = _edges[first + k];
      if (Edge::IsWord(e)) c.Fit(2u << i);
      if (_grandchildLetters[first + k] & wanted) Count(c, Edge::GetNode(e), i + 1);
    }
    return;
  }
  for (int k = 0; k < edges && i < c.open; ++k) Count(c, Edge::GetNode(_edges[first + k]), i + 1);
}

}  // namespace Tamsel::WordSearch
