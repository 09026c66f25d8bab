// Word graph construction: trie, suffix sharing by equivalence of right languages, file output.
#include "puzzle/WSLexBuilder.h"

#include <algorithm>
#include <map>

namespace Tamsel::WordSearch {

namespace {

// Nodes refer to each other by index into one vector, so links stay valid when it grows; index 0
// is the root, whose letter is unused.
struct TrieNode {
  std::uint8_t letter = 0;
  bool isWord = false;
  std::vector<std::pair<std::uint8_t, int>> children;  // (letter, node), sorted by letter
};

// The letter sits on the node rather than on the edge to it, so equal continuations reached by
// different letters stay separate nodes.
struct GraphNode {
  std::uint8_t letter = 0;
  bool isWord = false;
  std::vector<int> children;  // graph node ids, sorted by letter
};

// High byte first. Bits above the lowest 16 are dropped, so callers check their ranges beforehand.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

void WSLexBuilder::Add(std::span<const std::uint8_t> word) {
  if (word.empty()) throw std::invalid_argument("empty word");
  for (const auto l : word)
    if (l >= LetterMap::LetterCount)
      throw std::invalid_argument("letter index " + std::to_string(l) + " is above 31");
  _words.emplace_back(word.begin(), word.end());
}

// Works on a sorted copy, so the stored words stay as added and further words can be added before
// another build.
std::vector<std::uint8_t> WSLexBuilder::Build(Stats* stats) const {
  std::vector<std::string> words = _words;
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  if (words.empty()) throw WSLexBuildError("the word list is empty");

  // Trie: children are created after their parent, so every child has a larger index.
  std::vector<TrieNode> trie(1);
  for (const auto& w : words) {
    int node = 0;
    for (const char ch : w) {
      const auto l = static_cast<std::uint8_t>(ch);
      auto& kids = trie[node].children;
      auto it = std::lower_bound(kids.begin(), kids.end(), l,
                                 [](const auto& e, std::uint8_t v) { return e.first < v; });
      if (it != kids.end() && it->first == l) {
        node = it->second;
        continue;
      }
      const int child = static_cast<int>(trie.size());
      // The insert has to come before the push_back below: growing the trie may move its nodes and
      // leave `kids` dangling.
      kids.insert(it, {l, child});
      trie.push_back(TrieNode{l, false, {}});
      node = child;
    }
    trie[node].isWord = true;
  }

  // Child limit, reported with the prefix of the first offending node in word order.
  {
    std::vector<std::pair<int, std::string>> stack{{0, std::string{}}};
    while (!stack.empty()) {
      auto [node, prefix] = std::move(stack.back());
      stack.pop_back();
      const auto& kids = trie[node].children;
      if (static_cast<int>(kids.size()) > MaxChildren) {
        std::string shown;
        for (const char ch : prefix) shown += _letters.Display(static_cast<std::uint8_t>(ch));
        throw WSLexBuildError(
            "node " + (shown.empty() ? std::string("<root>") : "'" + shown + "'") + " has " +
            std::to_string(kids.size()) + " children; the format allows at most 26");
      }
      // Pushed in reverse so that the smallest letter is popped first, which makes the walk follow
      // word order.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        stack.emplace_back(it->second, prefix + static_cast<char>(it->first));
    }
  }

  // Merge nodes with the same letter, end-of-word flag and merged children, leaves first.
  std::vector<int> classOf(trie.size(), -1);
  std::vector<GraphNode> graph;
  std::map<std::vector<int>, int> signatures;
  std::vector<int> key;
  // Descending indexes mean each child already has its class when its parent's key is made. The
  // root, index 0, is left out and never merged.
  for (int i = static_cast<int>(trie.size()) - 1; i >= 1; --i) {
    const auto& t = trie[i];
    key.assign({t.letter, t.isWord ? 1 : 0});
    for (const auto& [l, c] : t.children) key.push_back(classOf[c]);
    // The id offered is the position the new node takes in the push_back below. For the words
    // {0,19} and {1,19}, both final nodes give the key {19,1} and share id 0, while their parents'
    // keys {1,0,0} and {0,0,0} differ in the letter and get ids 1 and 2.
    const auto [it, inserted] = signatures.try_emplace(key, static_cast<int>(graph.size()));
    if (inserted) {
      // Every merged node is reachable from the root: the count only grows from here.
      if (graph.size() + 1 >= MaxNodes)
        throw WSLexBuildError(
            "the graph has more than 65535 nodes; the format allows at most 65535");
      GraphNode g{t.letter, t.isWord, {}};
      for (const auto& [l, c] : t.children) g.children.push_back(classOf[c]);
      graph.push_back(std::move(g));
    }
    classOf[i] = it->second;
  }
  const int rootId = static_cast<int>(graph.size());
  {
    GraphNode root{0, false, {}};
    for (const auto& [l, c] : trie[0].children) root.children.push_back(classOf[c]);
    graph.push_back(std::move(root));
  }

  // Number nodes breadth first from the root, children in letter order.
  std::vector<int> outIndex(graph.size(), -1);
  // Serves as both the queue and the output order. A shared node keeps the index from its first
  // visit.
  std::vector<int> order{rootId};
  outIndex[rootId] = 0;
  for (std::size_t q = 0; q < order.size(); ++q) {
    for (const int c : graph[order[q]].children) {
      if (outIndex[c] >= 0) continue;
      outIndex[c] = static_cast<int>(order.size());
      order.push_back(c);
    }
  }
  if (order.size() > MaxNodes)
    throw WSLexBuildError("the graph has " + std::to_string(order.size()) +
                          " nodes; the format allows at most 65535");

  // Before each addition this is the node's first edge index, which WSLexTables stores shifted
  // left by 13; 262143 fills 18 bits and leaves the sign bit clear.
  std::size_t edges = 0;
  for (const int id : order) {
    if (edges > MaxFirstEdge)
      throw WSLexBuildError("the graph has more than 262143 edges before its last node");
    edges += graph[id].children.size();
  }

  // WSLexTables skips the two zero bytes after the signature.
  std::vector<std::uint8_t> out{'Q', 'X', '-', 0, 0};
  PutU16(out, static_cast<std::uint32_t>(order.size()));
  PutU16(out, static_cast<std::uint32_t>(edges >> 16));
  PutU16(out, static_cast<std::uint32_t>(edges & 0xFFFF));
  for (const int id : order) {
    const auto& g = graph[id];
    // Letter in bits 0-4, word flag in bit 6, child count from bit 7: letter 19 ending a word
    // without children gives 19 + 64 = 83. With at most 26 children, bits 13-15 stay zero, as the
    // reader demands.
    const std::uint32_t word =
        g.letter | (g.isWord ? 1u << 6 : 0u) | (static_cast<std::uint32_t>(g.children.size()) << 7);
    PutU16(out, word);
    // Children go out in strictly increasing letter order, which lets WSLex find a child by rank
    // instead of scanning.
    for (const int c : g.children) PutU16(out, static_cast<std::uint32_t>(outIndex[c]));
  }
  // Reached only on success; a build that throws leaves `stats` untouched.
  if (stats) *stats = Stats{words.size(), order.size(), edges};
  return out;
}

}  // namespace Tamsel::WordSearch
