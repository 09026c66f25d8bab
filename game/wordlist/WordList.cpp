// WordList: dealing words over the containers, found-word reordering, colours and scroll reset.
#include "game/wordlist/WordList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/pools/IndexedObjectPool.h"
#include "game/grid/PuzzleLetters.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"

// Copies the puzzle's words with their found state, chooses a column count and text size for them,
// deals them in turn over the containers, and keeps the scroll position and indicator in step.
// UpdateDisplayedWords starts the work through Refit, and LateUpdate runs Refit again when the
// view changes size. ChooseLayout runs before Deal, because Deal reads the column count and text
// size it leaves behind. Single finds go through UpdateWord, which updates both the stored state
// and the shown item. A copied list takes settings and colours only, so its words, items, scroll
// view and indicator start empty.
WordList::WordList(const WordList& other)
    : Engine::Component(other),
      WordListSettings(other),
      _itemColorNormal(other._itemColorNormal),
      _itemColorFound(other._itemColorFound) {}

void WordList::Awake() {
  scrollView();
}

// A null result is not remembered, so the lookup is repeated on later calls until a ScrollRect is
// found.
Engine::ScrollRect* WordList::scrollView() const {
  if (!_scrollView) _scrollView = gameObject().GetComponent<Engine::ScrollRect>();
  return _scrollView;
}

void WordList::UpdateDisplayedWords(const Tamsel::WordSearch::WSPuzzle::WordList& words,
                                    const std::string& language) {
  // Checked before anything changes, so the throw leaves the previous words in place.
  if (!wordListItemPool) throw std::logic_error("WordList has no item pool");
  _words.clear();
  for (const auto& word : words)
    if (word) _words.push_back({word->Letters(), word->Found()});
  _language = language;
  Refit();
}

void WordList::Refit() {
  if (fitToView) {
    _fittedView = ViewSize();
    ChooseLayout(_fittedView);
  } else {
    _columnCount = static_cast<int>(lists.size());
  }
  Deal();

  // The containers are laid out after this frame; the view goes to its start one frame later.
  if (scrollView()) {
    // A second refit within the same frame replaces the pending reset, so one reset at a time is
    // waiting.
    if (_scrollReset) StopRoutine(_scrollReset);
    if (isActiveAndEnabled())
      _scrollReset = StartRoutine(ResetScrollNextFrame());
    else
      scrollView()->SetNormalizedPosition({0, fitToView ? 1.0f : 0.0f});
  }
}

// Works in two passes: the first places every word as unfound in puzzle order, the second moves
// the found ones down. In a single pass, later words would land below a found one. With A (found),
// B, C, D in two columns, the first column goes from A, C to C, A.
void WordList::Deal() {
  wordListItemPool->SetIndex(0, true);
  _items.clear();
  // n is 0 when there are no containers; the checks on n below then avoid indexing lists and
  // taking a remainder by zero.
  const std::size_t n = std::min(lists.size(), static_cast<std::size_t>(std::max(1, _columnCount)));
  if (fitToView) {
    for (std::size_t i = 0; i < lists.size(); ++i)
      if (lists[i]) lists[i]->gameObject().SetActive(i < n);
  }
  std::size_t c = 0;
  for (const Entry& word : _words) {
    Engine::GameObject& object = wordListItemPool->nextPooledObject();
    auto* item = object.GetComponent<WordListItem>();
    if (!item) throw std::logic_error("WordList item '" + object.name + "' has no WordListItem");
    // A null container still uses up its turn, so the words of the other columns stay the same.
    if (n > 0 && lists[c]) {
      object.transform().SetParent(lists[c], false);
      // A reused item may already sit in this container in another position, so each one is moved
      // to the end to rebuild the puzzle order.
      object.transform().SetAsLastSibling();
    }
    item->colorDefault = _itemColorNormal;
    item->colorFound = _itemColorFound;
    if (fitToView) item->text().fontSize = _fontSize;
    item->SetWord(PuzzleLetters::Display(_language, word.letters), false);
    object.SetActive(true);
    // Keyed by the puzzle's letters, not the displayed text, because UpdateWord looks items up by
    // letters.
    _items[word.letters] = item;
    if (n > 0) c = (c + 1) % n;
  }
  for (const Entry& word : _words)
    if (word.found) ShowFound(word.letters);
}

Engine::Routine WordList::ResetScrollNextFrame() {
  co_await Engine::WaitFrame{};
  _scrollReset = {};
  // A display made between frames (a queued action) is not laid out yet when this resumes.
  Engine::Canvas::ForceUpdateCanvases(scene());
  // A fitted list opens at its top, where the first words (and the unfound ones) are.
  if (Engine::ScrollRect* view = scrollView())
    view->SetNormalizedPosition({0, fitToView ? 1.0f : 0.0f});
  UpdateIndicator();
}

Engine::Vector2 WordList::ViewSize() const {
  const Engine::ScrollRect* view = scrollView();
  const Engine::RectTransform* rect =
      view && view->viewport ? view->viewport : gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return {};
  const Engine::Rect r = rect->rect();
  return {r.width, r.height};
}

// Tries sizes from the largest down and, at each size, column counts from one up. The first fit
// wins, so a larger text in more columns beats a smaller text in fewer.
void WordList::ChooseLayout(Engine::Vector2 view) {
  const int maxColumns = std::max(1, static_cast<int>(lists.size()));
  Engine::TextLayoutOptions options;
  if (wordListItemPool && wordListItemPool->templateObject) {
    if (auto* text = wordListItemPool->templateObject->GetComponent<Engine::Text>()) {
      options.font = text->font;
      options.lineSpacing = text->lineSpacing;
    }
  }
  const float top = std::max(minFontSize, maxFontSize);
  const float bottom = std::max(1.0f, std::min(minFontSize, maxFontSize));
  // Widths scale with the text size; each word is measured once, at the largest size, and a
  // unit of slack covers hinting at the smaller ones.
  options.pixelSize = top;
  std::vector<float> widths;
  for (const Entry& word : _words) {
    const std::vector<Engine::TextRun> runs{Engine::TextRun{
        PuzzleLetters::Display(_language, word.letters), Engine::Color32{0, 0, 0, 255}}};
    widths.push_back(Engine::LayoutText(runs, options).size.x);
  }
  const int count = static_cast<int>(widths.size());
  // Size needed by n columns. Words c, c + n, c + 2n share column c, which must match the dealing
  // in Deal. With widths 100, 60, 80 at the largest size, two columns, padding 8 and gap 8, the
  // width is 16 + 8 + 101 + 61 = 186, over two rows.
  auto needed = [&](int n, float size, float lineHeight) {
    float width = 2 * contentPadding + columnGap * static_cast<float>(n - 1);
    for (int c = 0; c < n; ++c) {
      float widest = 0;
      for (int i = c; i < count; i += n)
        widest = std::max(widest, widths[static_cast<std::size_t>(i)]);
      width += widest * size / top + 1;
    }
    const int rows = (count + n - 1) / n;
    const float height = 2 * contentPadding + static_cast<float>(rows) * lineHeight +
                         static_cast<float>(std::max(0, rows - 1)) * rowGap;
    return Engine::Vector2{width, height};
  };
  auto lineHeightAt = [&](float size) {
    Engine::TextLayoutOptions o = options;
    o.pixelSize = size;
    return Engine::LayoutText({Engine::TextRun{"Ag", Engine::Color32{0, 0, 0, 255}}}, o).size.y;
  };
  // The small tolerance keeps rounding in the repeated subtraction from skipping the smallest
  // size.
  for (float size = top; size >= bottom - 1e-3f; size -= 1) {
    const float lineHeight = lineHeightAt(size);
    for (int n = 1; n <= maxColumns; ++n) {
      const Engine::Vector2 need = needed(n, size, lineHeight);
      if (need.x <= view.x && need.y <= view.y) {
        _columnCount = n;
        _fontSize = size;
        _fits = true;
        return;
      }
    }
  }
  // Nothing fits: the smallest size, in the most columns that fit across, scrolling.
  const float lineHeight = lineHeightAt(bottom);
  _columnCount = 1;
  for (int n = maxColumns; n >= 1; --n) {
    if (needed(n, bottom, lineHeight).x <= view.x) {
      _columnCount = n;
      break;
    }
  }
  _fontSize = bottom;
  // An empty list counts as fitting even in a view too small for the padding.
  _fits = count == 0;
}

void WordList::Update() {
  if (!fitToView) return;
  const Engine::Vector2 wheel = Engine::Input::mouseScrollDelta();
  Engine::ScrollRect* view = scrollView();
  if (wheel.y == 0 || !view || !view->content || _fits) return;
  auto* rect = view->viewport ? view->viewport : gameObject().GetComponent<Engine::RectTransform>();
  if (!rect || !Engine::RectangleContainsScreenPoint(*rect, Engine::Input::mousePosition())) return;
  const float overflow = view->content->rect().height - ViewSize().y;
  // Also guards the division below.
  if (!(overflow > 0)) return;
  view->StopMovement();
  // Position 1 is the top. With an overflow of 200 and a wheelStep of 40, one step up adds 0.2.
  const float position = view->verticalNormalizedPosition() + wheel.y * wheelStep / overflow;
  view->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

void WordList::LateUpdate() {
  if (!fitToView) return;
  const Engine::Vector2 view = ViewSize();
  // Refit stores the new size in _fittedView, so one resize does not trigger a refit every frame.
  if (!_words.empty() &&
      (std::abs(view.x - _fittedView.x) > 0.5f || std::abs(view.y - _fittedView.y) > 0.5f)) {
    // The window changed size: fit again, from the top.
    Refit();
  }
  UpdateIndicator();
}

void WordList::EnsureIndicator() {
  if (_indicator) return;
  Engine::GameObject& bar = scene().CreateGameObject("ScrollIndicator", gameObject());
  auto& rect = bar.AddComponent<Engine::RectTransform>();
  rect.anchorMin = {1, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {1, 1};
  rect.sizeDelta = {4, 0};
  auto& image = bar.AddComponent<Engine::Image>();
  image.color = Engine::Color(0.45f, 0.45f, 0.45f, 0.8f);
  image.cornerRadius = 2;
  image.raycastTarget = false;
  bar.SetActive(false);
  _indicator = &rect;
}

void WordList::UpdateIndicator() {
  Engine::ScrollRect* view = scrollView();
  if (!fitToView || !view || !view->content) return;
  const float viewHeight = ViewSize().y;
  const float contentHeight = view->content->rect().height;
  const bool scrolls = !_fits && contentHeight > viewHeight + 0.5f && viewHeight > 0;
  if (!scrolls) {
    if (_indicator) _indicator->gameObject().SetActive(false);
    return;
  }
  EnsureIndicator();
  // The bar's share of the view equals the view's share of the content: a view of 200 over content
  // of 500 gives 80. Very long lists stop at 12.
  const float length = std::max(12.0f, viewHeight * viewHeight / contentHeight);
  const float position = std::clamp(view->verticalNormalizedPosition(), 0.0f, 1.0f);
  _indicator->sizeDelta = {4, length};
  // Measured down from the top right corner: 0 at the top, and viewHeight - length at the bottom,
  // where the bar's end meets the view's edge.
  _indicator->anchoredPosition = {-2, -(1 - position) * (viewHeight - length)};
  _indicator->gameObject().SetActive(true);
}

void WordList::UpdateWord(const Tamsel::WordSearch::Word& word) {
  const auto entry = std::find_if(_words.begin(), _words.end(),
                                  [&](const Entry& e) { return e.letters == word.Letters(); });
  if (entry == _words.end()) return;
  // Stored before the item is touched, so a later refit deals the word in its new state.
  entry->found = word.Found();
  if (word.Found()) {
    ShowFound(word.Letters());
    return;
  }
  if (WordListItem* item = ItemFor(word.Letters()))
    item->SetWord(PuzzleLetters::Display(_language, word.Letters()), false);
}

void WordList::ShowFound(const std::string& letters) {
  WordListItem* item = ItemFor(letters);
  if (!item) return;
  item->SetWord(PuzzleLetters::Display(_language, letters), true);
  item->transform().SetAsLastSibling();
  // Found words go to the ends of their columns; the unfound ones head them, in view.
  if (fitToView && !_fits && scrollView()) scrollView()->SetVerticalNormalizedPosition(1);
}

void WordList::SetColors(Engine::Color normal, Engine::Color found) {
  _itemColorNormal = normal;
  _itemColorFound = found;
  // Without a pool the colours are still kept, and Deal hands them to the items.
  if (!wordListItemPool) return;
  for (Engine::GameObject* object : wordListItemPool->Objects()) {
    if (auto* item = object->GetComponent<WordListItem>()) {
      item->colorDefault = normal;
      item->colorFound = found;
      item->UpdateColor();
    }
  }
}

WordListItem* WordList::ItemFor(const std::string& letters) const {
  auto it = _items.find(letters);
  return it == _items.end() ? nullptr : it->second;
}
