// WordListPuzzle: placement of one's own words by a bounded depth-first search, and the fill.
#include "puzzle/WordListPuzzle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"

namespace Tamsel::WordSearch {

namespace {

struct Step {
  int dx, dy;
};
// By direction index (the angles of WSPuzzle: 90 degrees steps to row y - 1).
constexpr std::array<Step, 8> kSteps{
    {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
// Same order as kSteps. ParseDirections turns a name's position here into its bit and
// DirectionNames turns the bit back, so the two arrays must be reordered together.
constexpr std::array<std::string_view, 8> kNames{"right", "up-right",  "up",   "up-left",
                                                 "left",  "down-left", "down", "down-right"};

struct Placement {
  int x = 0, y = 0, direction = -1;  // direction -1: left out
};

// Depth-first search with undo over the words in the given order: Visit(i) tries placements of
// word i on the shared grid, recurses for the rest, then restores the grid. It keeps the
// arrangement that lays the most words and stops once every word is laid or the check budget is
// spent. The order vector and the random generator are held by reference and must outlive it.
class Search {
 public:
  Search(const std::vector<const ListedWord*>& order, int width, int height,
         DirectionSet directions, Utils::TSRandom& random)
      : _order(order),
        _width(width),
        _height(height),
        _directions(directions),
        _random(random),
        _grid(static_cast<std::size_t>(width) * height, 0),
        _along(_grid.size(), 0),
        _current(order.size()) {}

  // The best arrangement, one placement per word of the order.
  std::vector<Placement> Run() {
    Visit(0);
    return _best;
  }

 private:
  // Axis of a direction (a word and its reverse share one): bit of _along.
  static std::uint8_t Axis(int direction) {
    // Directions 4 apart are opposites, so right (0) and left (4) both give bit 0; four bits cover
    // all eight directions.
    return static_cast<std::uint8_t>(1u << (direction % 4));
  }

  // Whether the word stays in the grid, agrees with the letters already there and does not run
  // along another word. Crossings on the same letter are welcome.
  bool Fits(const std::string& word, int x, int y, int direction) const {
    const Step& s = kSteps[direction];
    const int len = static_cast<int>(word.size());
    const int ex = x + s.dx * (len - 1), ey = y + s.dy * (len - 1);
    // Checking the end cell is enough: the start is in the grid and the run is straight, so the
    // cells between are inside too.
    if (ex < 0 || ex >= _width || ey < 0 || ey >= _height) return false;
    const std::uint8_t axis = Axis(direction);
    bool lastAlong = false;
    for (int i = 0; i < len; ++i) {
      const std::size_t at =
          static_cast<std::size_t>(x + s.dx * i) + static_cast<std::size_t>(y + s.dy * i) * _width;
      if (_grid[at] != 0 && _grid[at] != word[i]) return false;
      const bool along = (_along[at] & axis) != 0;
      // Two neighbouring cells already used on this axis mean an overlap along the line, such as
      // CAT laid over the start of CATS, or a word over its own reverse. A single shared cell is
      // allowed, as when one word ends where the next begins.
      if (along && lastAlong) return false;
      lastAlong = along;
    }
    return true;
  }

  void Visit(std::size_t i) {
    if (_done) return;
    const int remaining = static_cast<int>(_order.size() - i);
    // With 7 of 10 words laid at best, a branch with 3 laid and 4 to go can only tie and is cut.
    // As _bestLaid starts at -1, the first descent is not cut, so _best gets filled even for an
    // empty order.
    if (_laid + remaining <= _bestLaid) return;  // cannot do better than the best so far
    if (i == _order.size()) {
      _best = _current;
      _bestLaid = _laid;
      if (_bestLaid == static_cast<int>(_order.size())) _done = true;
      return;
    }
    const std::string& word = _order[i]->letters;
    std::array<std::vector<Placement>, 8> byDirection;
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x)
        for (int d = 0; d < 8; ++d)
          if ((_directions >> d) & 1) {
            ++_checked;
            if (Fits(word, x, y, d)) byDirection[d].push_back({x, y, d});
          }
    std::vector<Placement> options;
    std::vector<int> open;
    for (int d = 0; d < 8; ++d) {
      auto& list = byDirection[d];
      const auto count = static_cast<std::int32_t>(list.size());
      // Partial shuffles from the front, one draw per element but the last. The number and order
      // of draws decide the puzzle that a seed gives, so changing them changes seeded results.
      for (std::int32_t k = 0; k + 1 < count; ++k)
        std::swap(list[static_cast<std::size_t>(k)],
                  list[static_cast<std::size_t>(_random.Next(k, count))]);
      if (count > 0) open.push_back(d);
      std::reverse(list.begin(), list.end());  // taken from the back
    }
    // Merges the directions by drawing a direction first and then its next placement. With 50 fits
    // to the right and 2 down, the first option is down half the time, not 2 times in 52, so long
    // free rows do not crowd out rarer directions.
    while (!open.empty()) {
      const auto pick =
          static_cast<std::size_t>(_random.Next(0, static_cast<std::int32_t>(open.size())));
      auto& list = byDirection[open[pick]];
      options.push_back(list.back());
      list.pop_back();
      if (list.empty()) open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // Cells of the word being laid, with their axis bits from before; local to each level, so
    // deeper words cannot overwrite it.
    std::vector<std::pair<std::size_t, std::uint8_t>> before;
    for (const auto& p : options) {
      // The budget counts cell and direction checks and stops the search only after one complete
      // arrangement exists. Nothing of this level is on the grid here, and the callers undo their
      // own words on the way back.
      if (_checked >= SearchBudget && _bestLaid >= 0) {
        _done = true;
        return;
      }
      const Step& s = kSteps[p.direction];
      before.clear();
      for (std::size_t k = 0; k < word.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(p.x + s.dx * static_cast<int>(k)) +
                               static_cast<std::size_t>(p.y + s.dy * static_cast<int>(k)) * _width;
        before.emplace_back(at, _along[at]);
        _grid[at] = word[k];
        _along[at] |= Axis(p.direction);
      }
      _current[i] = p;
      ++_laid;
      Visit(i + 1);
      --_laid;
      // No axis bits before means the cell was empty, so its letter goes too. A crossed cell keeps
      // the letter, which the other word still needs.
      for (const auto& [at, along] : before) {
        _along[at] = along;
        if (along == 0) _grid[at] = 0;
      }
      if (_done) return;
    }
    // Last resort: go on without this word. The slot still holds the last option tried and must be
    // reset, or _best would report a word that is not laid.
    _current[i] = Placement{};
    Visit(i + 1);
  }

  const std::vector<const ListedWord*>& _order;
  int _width, _height;
  DirectionSet _directions;
  Utils::TSRandom& _random;
  // 0 marks an empty cell. Must stay declared before _along, whose size is taken from it during
  // construction.
  std::vector<char> _grid;
  std::vector<std::uint8_t> _along;  // per cell: the axes of the words laid across it
  std::vector<Placement> _current, _best;
  int _laid = 0, _bestLaid = -1;
  std::uint64_t _checked = 0;  // placements checked
  bool _done = false;
};

}  // namespace

// Reads comma-separated names into a bit set: "right,down" gives bits 0 and 6, that is 65. Names
// must match exactly, without spaces; an empty text or a trailing comma leaves an empty name,
// which throws.
DirectionSet ParseDirections(std::string_view text) {
  DirectionSet set = 0;
  while (true) {
    const auto comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    if (name == "all") {
      set = AllDirections;
    } else {
      const auto it = std::find(kNames.begin(), kNames.end(), name);
      if (it == kNames.end())
        throw std::invalid_argument(
            "unknown direction '" + std::string(name) +
            "' (right, left, down, up, down-right, down-left, up-right, up-left or all)");
      set |= static_cast<DirectionSet>(1u << (it - kNames.begin()));
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return set;
}

// Names in direction index order, whatever order they were parsed in; an empty set gives an empty
// string, which ParseDirections refuses.
std::string DirectionNames(DirectionSet directions) {
  std::string out;
  for (int d = 0; d < 8; ++d) {
    if (!((directions >> d) & 1)) continue;
    if (!out.empty()) out += ',';
    out += kNames[d];
  }
  return out;
}

// Longest word that some allowed direction can hold. On a 10 by 6 grid, right gives 10, down 6 and
// a diagonal 6; an empty set gives 0.
int LongestRun(int width, int height, DirectionSet directions) {
  int longest = 0;
  for (int d = 0; d < 8; ++d) {
    if (!((directions >> d) & 1)) continue;
    const Step& s = kSteps[d];
    const int run = s.dx == 0 ? height : s.dy == 0 ? width : std::min(width, height);
    longest = std::max(longest, run);
  }
  return longest;
}

// Equal chances for the mapped letters; weight 0 keeps the others out of the fill.
LetterWeights AlphabetWeights(const LetterMap& letters) {
  LetterWeights w{};
  for (int i = 0; i < LetterMap::LetterCount; ++i) w[i] = letters.IsMapped(i) ? 1 : 0;
  return w;
}

// Weighs letters by how often they occur in the lexicon's words, without listing the words. A
// node's letter occurs once per word through it, which is paths to the node times words from it
// down. For AT and BT sharing one T node, A and B count 1 each and T 2 x 1 = 2, so the weights are
// 262144, 262144 and 524288 of 2^20.
LetterWeights LexiconLetterWeights(const WSLex& lex, const LetterMap& letters) {
  const int n = lex.NumNodes();
  if (lex.Start() < 0 || n < 1) return AlphabetWeights(letters);
  // Depth-first postorder from the root; an edge to a node that finishes later closes a cycle
  // (only a damaged file has one) and is not followed.
  std::vector<int> post(static_cast<std::size_t>(n), -1);
  std::vector<char> seen(static_cast<std::size_t>(n), 0);
  std::vector<int> order;
  std::vector<std::pair<int, int>> stack{{lex.Start(), 0}};
  seen[lex.Start()] = 1;
  const auto childOf = [&](int node, int k) {
    const int c = lex.GetChildAt(node, k);
    return c < n ? c : -1;
  };
  while (!stack.empty()) {
    // References into the stack's top entry: k++ advances the saved position, and emplace_back may
    // move the entries, so neither name may be used after it.
    auto& [node, k] = stack.back();
    if (k < WSLex::Node::GetEdgeCount(lex.NodeAt(node))) {
      const int c = childOf(node, k++);
      if (c >= 0 && !seen[c]) {
        seen[c] = 1;
        stack.emplace_back(c, 0);
      }
      continue;
    }
    post[node] = static_cast<int>(order.size());
    order.push_back(node);
    stack.pop_back();
  }
  // A child finishes before its parent, so an edge is kept only when its target has the smaller
  // postorder number. Both passes below must use this same test.
  const auto kept = [&](int node, int c) { return c >= 0 && post[c] >= 0 && post[c] < post[node]; };
  // Words from each node down (ending at it or below), and paths from the root to it.
  std::vector<double> below(static_cast<std::size_t>(n), 0), paths(static_cast<std::size_t>(n), 0);
  // Postorder: the sums of a node's kept children are final before they are added up.
  for (const int node : order) {
    const auto packed = lex.NodeAt(node);
    // The start node stands for no letter, so it counts neither as a word here nor as a letter
    // below.
    double words = node != lex.Start() && WSLex::Node::IsWord(packed) ? 1 : 0;
    for (int k = 0; k < WSLex::Node::GetEdgeCount(packed); ++k)
      if (const int c = childOf(node, k); kept(node, c)) words += below[c];
    below[node] = words;
  }
  paths[lex.Start()] = 1;
  std::array<double, LetterMap::LetterCount> count{};
  // Reverse postorder: every kept parent has added its paths before a node passes its own total
  // on.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const int node = *it;
    const auto packed = lex.NodeAt(node);
    if (node != lex.Start()) count[WSLex::Node::GetLetter(packed)] += paths[node] * below[node];
    for (int k = 0; k < WSLex::Node::GetEdgeCount(packed); ++k)
      if (const int c = childOf(node, k); kept(node, c)) paths[c] += paths[node];
  }
  double total = 0;
  for (const double c : count) total += c;
  // Falls back to equal weights when no words were counted or the sums overflowed the double
  // range.
  if (!(total > 0) || !std::isfinite(total)) return AlphabetWeights(letters);
  LetterWeights w{};
  for (int i = 0; i < LetterMap::LetterCount; ++i)
    if (count[i] > 0)
      w[i] = std::max<std::uint32_t>(
          1,
          static_cast<std::uint32_t>(std::lround(count[i] / total * static_cast<double>(1 << 20))));
  return w;
}

WordListPuzzle BuildWordListPuzzle(const OwnWordList& list, std::string_view language, int width,
                                   int height, DirectionSet directions, const LetterWeights& fill,
                                   Utils::TSRandom& random) {
  // Words that are too long or find no room are returned in result.unplaced rather than thrown;
  // only a bad size or unusable weights throw here.
  if (width < 1 || width > 256 || height < 1 || height > 256)
    throw std::invalid_argument("puzzle size outside 1-256");
  std::uint64_t total = 0;
  for (const auto w : fill) total += w;
  // The sum is made in 64 bits so it cannot wrap, then limited to what the 32-bit draw below can
  // take.
  if (total == 0 || total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::invalid_argument("fill letter weights must add up to 1 to 2^31 - 1");

  const int longest = LongestRun(width, height, directions);
  std::vector<const ListedWord*> order;
  WordListPuzzle result;
  for (const auto& w : list.words)
    if (static_cast<int>(w.letters.size()) <= longest) order.push_back(&w);
  // Longer words have fewer places and go first, while the grid is open. The stable sort keeps
  // equal lengths in list order, so a seed gives the same puzzle again.
  std::stable_sort(order.begin(), order.end(), [](const ListedWord* a, const ListedWord* b) {
    return a->letters.size() > b->letters.size();
  });
  const std::vector<Placement> placements = Search(order, width, height, directions, random).Run();

  std::string letters(static_cast<std::size_t>(width) * height, '\0');
  std::vector<char> laid(list.words.size(), 0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Placement& p = placements[i];
    if (p.direction < 0) continue;
    // The order holds pointers into list.words, so the subtraction gives the word's index there.
    laid[static_cast<std::size_t>(order[i] - list.words.data())] = 1;
    const Step& s = kSteps[p.direction];
    for (std::size_t k = 0; k < order[i]->letters.size(); ++k)
      letters[static_cast<std::size_t>(p.x + s.dx * static_cast<int>(k)) +
              static_cast<std::size_t>(p.y + s.dy * static_cast<int>(k)) * width] =
          order[i]->letters[k];
  }
  for (auto& c : letters) {
    if (c != 0) continue;
    // Walks the weights until the draw falls inside one. With weights 2, 0, 1, draws 0 and 1 give
    // index 0 and draw 2 gives index 2; the zero weight is stepped over. A draw below the total
    // ends the walk inside the array.
    std::int32_t v = random.Next(0, static_cast<std::int32_t>(total));
    int index = 0;
    while (v >= static_cast<std::int32_t>(fill[index]))
      v -= static_cast<std::int32_t>(fill[index++]);
    c = static_cast<char>(65 + index);
  }

  result.puzzle = std::make_shared<WSPuzzle>(width, height);
  // The cells must exist before GetWord can point words at them, so the letters are loaded first
  // and the puzzle's own list is filled through the reference.
  auto& words = result.puzzle->LoadExisting(language, letters);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Placement& p = placements[i];
    if (p.direction < 0) continue;
    words.push_back(result.puzzle->GetWord(result.puzzle->GetCell(p.x, p.y), p.direction,
                                           static_cast<int>(order[i]->letters.size())));
  }
  // Sorted by letters, so the word list does not show the laying order. From here on its positions
  // no longer match placements.
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  for (std::size_t i = 0; i < list.words.size(); ++i)
    if (!laid[i]) result.unplaced.push_back(list.words[i]);
  return result;
}

}  // namespace Tamsel::WordSearch
