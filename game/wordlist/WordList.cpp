// WordList: dealing words over the containers, found-word reordering, colours and scroll reset.
#include "game/wordlist/WordList.h"

#include <stdexcept>

#include "app/pools/IndexedObjectPool.h"
#include "game/grid/PuzzleLetters.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScrollRect.h"

WordList::WordList(const WordList& other)
    : Engine::Component(other),
      lists(other.lists),
      wordListItemPool(other.wordListItemPool),
      _itemColorNormal(other._itemColorNormal),
      _itemColorFound(other._itemColorFound) {}

void WordList::Awake() { scrollView(); }

Engine::ScrollRect* WordList::scrollView() const {
  if (!_scrollView) _scrollView = gameObject().GetComponent<Engine::ScrollRect>();
  return _scrollView;
}

void WordList::UpdateDisplayedWords(const Tamsel::WordSearch::WSPuzzle::WordList& words,
                                    const std::string& language) {
  if (!wordListItemPool) throw std::logic_error("WordList has no item pool");
  wordListItemPool->SetIndex(0, true);
  _items.clear();
  _language = language;

  const std::size_t n = lists.size();
  std::size_t c = 0;
  for (const auto& word : words) {
    if (!word) continue;
    Engine::GameObject& object = wordListItemPool->nextPooledObject();
    auto* item = object.GetComponent<WordListItem>();
    if (!item) throw std::logic_error("WordList item '" + object.name + "' has no WordListItem");
    if (n > 0 && lists[c]) {
      object.transform().SetParent(lists[c], false);
      object.transform().SetAsLastSibling();
    }
    item->colorDefault = _itemColorNormal;
    item->colorFound = _itemColorFound;
    item->SetWord(PuzzleLetters::Display(_language, word->Letters()), false);
    object.SetActive(true);
    _items[word->Letters()] = item;
    if (n > 0) c = (c + 1) % n;
  }
  for (const auto& word : words)
    if (word && word->Found()) UpdateWord(*word);

  // The containers are laid out after this frame; the view goes to its start one frame later.
  if (scrollView()) {
    if (_scrollReset) StopRoutine(_scrollReset);
    if (isActiveAndEnabled())
      _scrollReset = StartRoutine(ResetScrollNextFrame());
    else
      scrollView()->SetNormalizedPosition({0, 0});
  }
}

Engine::Routine WordList::ResetScrollNextFrame() {
  co_await Engine::WaitFrame{};
  _scrollReset = {};
  // A display made between frames (a queued action) is not laid out yet when this resumes.
  Engine::Canvas::ForceUpdateCanvases(scene());
  if (Engine::ScrollRect* view = scrollView()) view->SetNormalizedPosition({0, 0});
}

void WordList::UpdateWord(const Tamsel::WordSearch::Word& word) {
  WordListItem* item = ItemFor(word.Letters());
  if (!item) return;
  item->SetWord(PuzzleLetters::Display(_language, word.Letters()), word.Found());
  if (word.Found()) item->transform().SetAsLastSibling();
}

void WordList::SetColors(Engine::Color normal, Engine::Color found) {
  _itemColorNormal = normal;
  _itemColorFound = found;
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
