// The puzzle model (grid, directions, selections, completion) and the randomised generator.
#include "puzzle/WSPuzzle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"

namespace Tamsel::WordSearch {

namespace {

// Whether `haystack` contains `needle` read backwards.
bool ContainsReversed(std::string_view haystack, std::string_view needle) {
  // With i + n <= size as the loop bound there is no unsigned subtraction to wrap. Example:
  // "XTACY" contains "CAT" reversed, since at i = 1 the letters T, A, C match needle[2],
  // needle[1], needle[0].
  if (needle.size() > haystack.size()) return false;
  const std::size_t n = needle.size();
  for (std::size_t i = 0; i + n <= haystack.size(); ++i) {
    std::size_t k = 0;
    while (k < n && haystack[i + k] == needle[n - 1 - k]) ++k;
    if (k == n) return true;
  }
  return false;
}

}  // namespace

Utils::TSRandom& WSPuzzle::Random() {
  static Utils::TSRandom instance(Utils::TSRandom::ClockSeed());
  return instance;
}

WSPuzzle::WSPuzzle(int width, int height) : _width(width), _height(height) {}

// Words and _emptyCells hold raw pointers into _cells, so the old words go before the cells do,
// and _cells must not grow once this returns. Cells are stored row by row, which GetCell's index
// formula relies on.
void WSPuzzle::Initialize(std::string_view language) {
  _isReady = false;
  _isCompleted = false;
  _language = std::string(language);
  _words = WordList{};
  _cells.clear();
  // A negative size counts as zero; cast directly to size_t it would become a huge reservation.
  const int w = std::max(_width, 0);
  const int h = std::max(_height, 0);
  _cells.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) _cells.emplace_back(x, y);
}

WSPuzzle::WordList& WSPuzzle::LoadExisting(std::string_view language, std::string_view letters,
                                           WordList words) {
  // Checked before Initialize, so a rejected load leaves the current puzzle as it was.
  if (letters.size() > static_cast<std::size_t>(std::max(_width, 0)) * std::max(_height, 0))
    throw std::invalid_argument("more letters than cells");
  Initialize(language);
  for (std::size_t i = 0; i < letters.size(); ++i) _cells[i].Value = letters[i];
  // Words that point at this puzzle's cells can only be built after Initialize has created them,
  // hence the reference returned for filling the list later.
  _words = std::move(words);
  return _words;
}

std::string WSPuzzle::LettersList() const {
  std::string s;
  s.reserve(_cells.size());
  for (const WSCell& c : _cells) s.push_back(c.Value);
  return s;
}

WSCell* WSPuzzle::GetCell(int x, int y) {
  // The empty() test covers a puzzle that has its size but no cells yet. In a grid 10 wide, (3, 2)
  // is cell 3 + 2 * 10 = 23.
  if (x < 0 || y < 0 || x >= _width || y >= _height || _cells.empty()) return nullptr;
  return &_cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * _width];
}

const WSCell* WSPuzzle::GetCell(int x, int y) const {
  return const_cast<WSPuzzle*>(this)->GetCell(x, y);
}

char WSPuzzle::GetLetter(int x, int y) const {
  const WSCell* c = GetCell(x, y);
  return c ? c->DisplayValue() : '.';
}

// Row numbers grow downwards, so going up means dy = -1: index 1 (45 degrees) leads from (4, 4) to
// (5, 3). The index is checked first because Angles[index] is not bounds-checked; GetCell turns a
// step off the grid into null.
WSCell* WSPuzzle::GetAdjacentCell(const WSCell* cell, int index) {
  if (index < 0 || index >= static_cast<int>(Angles.size()))
    throw std::invalid_argument("Unexpected angle : " + std::to_string(index));
  int dx = 0;
  int dy = 0;
  switch (Angles[index]) {
    case AngleHorizontalLtr:
      dx = 1;
      break;
    case AngleDiag1Ltr:
      dx = 1;
      dy = -1;
      break;
    case AngleVerticalBtt:
      dy = -1;
      break;
    case AngleDiag2Rtl:
      dx = -1;
      dy = -1;
      break;
    case AngleHorizontalRtl:
      dx = -1;
      break;
    case AngleDiag1Rtl:
      dx = -1;
      dy = 1;
      break;
    case AngleVerticalTtb:
      dy = 1;
      break;
    case AngleDiag2Ltr:
      dx = 1;
      dy = 1;
      break;
    default:
      throw std::invalid_argument("Unexpected angle : " + std::to_string(index));
  }
  return GetCell(cell->X + dx, cell->Y + dy);
}

std::shared_ptr<Word> WSPuzzle::GetWord(WSCell* cell, int index, int size) {
  auto word = std::make_shared<Word>();
  word->AddCell(cell);
  for (WSCell* c = cell; word->Length() < size;) {
    c = GetAdjacentCell(c, index);
    if (!c) break;
    word->AddCell(c);
  }
  return word;
}

// Compares letters, not positions, and only in the order of selection. Skipping found words lets a
// second hidden word with the same letters be matched next.
std::shared_ptr<Word> WSPuzzle::IsValid(const Word& testWord) const {
  const std::string letters = testWord.ToString();
  for (const auto& w : _words)
    if (!w->Found() && w->ToString() == letters) return w;
  return nullptr;
}

// Both checks come before SetFound, so a throw changes neither the list nor `found`.
void WSPuzzle::MarkFound(const Word* word, std::shared_ptr<Word> found, const WSColor& color) {
  const auto it =
      std::find_if(_words.begin(), _words.end(), [word](const auto& w) { return w.get() == word; });
  if (it == _words.end() || !found) throw std::invalid_argument("word is not a hidden word");
  found->SetFound(color);
  *it = std::move(found);
}

// Only a true result is cached, and it holds until Initialize. An empty list counts as completed,
// so ask only once the words are in place.
bool WSPuzzle::IsCompleted() {
  if (_isCompleted) return true;
  _isCompleted =
      std::all_of(_words.begin(), _words.end(), [](const auto& w) { return w->Found(); });
  return _isCompleted;
}

std::string WSPuzzle::ToString() const {
  std::string s;
  s.reserve(_cells.size() + static_cast<std::size_t>(std::max(_height, 0)));
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) s.push_back(GetCell(x, y)->DisplayValue());
    s.push_back('\n');
  }
  return s;
}

int WSPuzzle::EmptyCellAllowance(int n) {
  // n x 0.02 in single precision, rounded to nearest with halves to even.
  const float f = static_cast<float>(n) * 0.02f;
  // n = 25 gives 0.5, which stays at the even 0: 0 + 5 + 1 = 6 cells. n = 75 gives 1.5, which goes
  // up to 2: 2 + 5 + 3 = 10.
  float r = std::floor(f);
  const float d = f - r;
  if (d > 0.5f || (d == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
  return static_cast<int>(r) + AdditionalMaxEmptyCells + n / 20;
}

void WSPuzzle::Create(std::string_view language, const WSLex& lex) {
  if (_width < 1 || _height < 1) throw std::invalid_argument("a puzzle needs at least one cell");
  Initialize(language);
  _emptyCells.clear();
  _emptyCells.reserve(_cells.size());
  for (WSCell& c : _cells) _emptyCells.push_back(&c);
  _lex = &lex;
  // Runs on every exit, a throw included, so no pointer to the caller's lexicon outlives this
  // call.
  struct LexReset {
    const WSLex*& lex;
    std::vector<WSCell*>& empty;
    ~LexReset() {
      lex = nullptr;
      empty.clear();
    }
  } reset{_lex, _emptyCells};

  Utils::TSRandom& random = Random();
  const int n = static_cast<int>(_cells.size());
  const int allowance = EmptyCellAllowance(n);
  const int maxReduction = MaxLengthReduction(n);

  // Each attempt lays at most one word. The exit tests come last, so even a tiny grid gets one
  // attempt and the limit of 100 allows 101. The draw always has a cell to pick: the allowance is
  // at least 5, and the loop ends before the list gets shorter than that without stopping.
  for (int attempt = 0;; ++attempt) {
    WSCell* cell = _emptyCells[random.Next(0, static_cast<int>(_emptyCells.size()))];
    // A random first direction, then the others in turn: s = 6 tries 6, 7, 0, 1 and so on to 5.
    const int s = random.Next(0, 8);
    for (int j = 0; j < 8; ++j)
      if (FindWordForCell(cell, (s + j) % 8, maxReduction)) break;
    if (attempt == MaxLoopCount) break;
    if (static_cast<int>(_emptyCells.size()) <= allowance) break;
  }

  // Filled only after the search ends, so random letters never become part of a pattern. 65 is
  // 'A'.
  for (WSCell* c : _emptyCells) c->Value = static_cast<char>(65 + random.Next(0, 26));
  _emptyCells.clear();
  std::sort(_words.begin(), _words.end(),
            [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  _isReady = true;
}

// Collects the longest allowed run from `cell`, then shortens it from the far end until some
// lexicon word fits and passes the checks. True means a word was laid; on false the grid is
// unchanged, though random draws have been used.
bool WSPuzzle::FindWordForCell(WSCell* cell, int index, int maxReduction) {
  Utils::TSRandom& random = Random();
  Proposition& prop = _proposition;
  prop.Clear();
  prop.AddCell(cell);
  int limit = MaxWordLength;
  // Grids under 100 cells have a maxReduction of 0 and make no draw here. The number and order of
  // draws decide what a given seed produces, so keep both when editing.
  if (maxReduction > 0) limit -= random.Next(0, maxReduction);
  for (WSCell* c = cell; prop.Length() < limit;) {
    c = GetAdjacentCell(c, index);
    if (!c) break;
    prop.AddCell(c);
  }
  // Tests the room available on the grid, once; the shortening below does not test it again.
  const int minLength = random.NextDouble() < static_cast<double>(Avoid3LettersChance) ? 4 : 3;
  if (prop.Length() < minLength) return false;

  // Every later pattern is a prefix of the first one: one counting walk tells which of them hold
  // no word and how many draws their searches take, so only the others are searched.
  const std::string& letters = prop.Letters();
  // The second argument is the shortest prefix that still has an empty cell: 2 for "A.T.". Testing
  // the count first guarantees that find() succeeds.
  const bool counted =
      prop.EmptyCellsCount() > 0 &&
      _lex->CountPrefixes(letters, static_cast<int>(letters.find('.')) + 1, _prefixCounts);
  // Stops when no empty cell is left, so every laid word fills at least one.
  while (prop.EmptyCellsCount() > 0) {
    if (counted && !_prefixCounts.fits[prop.Length()]) {
      // Advances the generator by what the skipped search would have drawn, so a seed gives the
      // same puzzle either way.
      random.Discard(_prefixCounts.draws[prop.Length()]);
      prop.PopCell();
      continue;
    }
    _lex->FindRandomPattern(prop.Letters(), _candidates, random);
    const int count = static_cast<int>(_candidates.size());
    if (count > 0) {
      const int b = random.Next(0, count);
      for (int i = 0; i < count; ++i) {
        const std::string& candidate = _candidates[(b + i) % count];
        // Drawn before the Exists test, so each candidate tried costs one draw whether or not it
        // is rejected.
        const double r = random.NextDouble();
        if (Exists(candidate)) continue;
        // A draw below 0.92 asks for two cells that no laid word crosses, otherwise one is enough.
        // This limits words lying mostly on top of others.
        const int need = r < static_cast<double>(NeedsMoreThan1UnusedCellChance) ? 2 : 1;
        if (prop.UnusedCellsCount() < need) continue;
        prop.Apply(candidate, _emptyCells, nullptr);
        // A copy goes into the list because _proposition is cleared and reused by the next call.
        // The counts rise only now, after UnusedCellsCount has judged the cells.
        auto laid = std::make_shared<Proposition>(prop);
        for (WSCell* c : laid->Cells()) ++c->TraversingWordsCount;
        _words.push_back(std::move(laid));
        return true;
      }
    }
    prop.PopCell();
  }
  return false;
}

// find() also covers equality. With "CAT" laid, "CATS" is refused for containing it and "TACO" for
// containing it backwards.
bool WSPuzzle::Exists(std::string_view test) const {
  for (const auto& w : _words) {
    const std::string& letters = w->Letters();
    if (test.find(letters) != std::string_view::npos || ContainsReversed(test, letters) ||
        letters.find(test) != std::string::npos || ContainsReversed(letters, test))
      return true;
  }
  return false;
}

}  // namespace Tamsel::WordSearch
