// WordList: the puzzle's hidden words dealt over column containers inside a scroll view.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "puzzle/WSPuzzle.h"

namespace Engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace Engine
namespace Tamsel::Utils {
class IndexedObjectPool;
}

class WordListItem;

// Set with the scene; a copy of the list copies it whole.
struct WordListSettings {
  // The column containers (scene set-up, usually two).
  std::vector<Engine::Transform*> lists;
  // Source of the items, reused between puzzles.
  Tamsel::Utils::IndexedObjectPool* wordListItemPool = nullptr;

  // With fitToView the list uses as many of `lists` as it needs (the others are hidden) and
  // picks the largest text size from maxFontSize down to minFontSize at which every word shows
  // without scrolling, again whenever the view changes size. Where even the smallest size does
  // not fit, the words take the most columns that fit across and the view scrolls (a scroll
  // indicator shows, the mouse wheel moves it). The gaps are those of the content's layout,
  // canvas units.
  bool fitToView = false;
  float maxFontSize = 17;
  float minFontSize = 11;
  float contentPadding = 8;  // on each side of the columns
  float columnGap = 8;
  float rowGap = 2;
  // Canvas units one wheel step scrolls.
  float wheelStep = 40;
};

// Words keep the puzzle's order and go to the containers in turn (word i to container
// i mod count); a found word is greyed and moved to the end of its container.
class WordList : public Engine::Component, public WordListSettings {
 public:
  WordList() = default;
  // A copy takes the settings (one Settings value); its items come from its own display.
  WordList(const WordList& other);

  using Settings = WordListSettings;

  // Rebuilds the list for a puzzle's words, in their order; `language` picks how lexicon
  // letters 26-31 are shown.
  void UpdateDisplayedWords(const Tamsel::WordSearch::WSPuzzle::WordList& words,
                            const std::string& language = {});
  // Refreshes the entry with `word`'s letters from its found state; a found one moves to the
  // end of its container. A word that is not listed is ignored.
  void UpdateWord(const Tamsel::WordSearch::Word& word);
  // Stores both colours, gives them to every item made so far and refreshes them.
  void SetColors(Engine::Color normal, Engine::Color found);

  Engine::Color itemColorNormal() const { return _itemColorNormal; }
  Engine::Color itemColorFound() const { return _itemColorFound; }
  // The item showing the word with these letters, or null.
  WordListItem* ItemFor(const std::string& letters) const;
  std::size_t itemCount() const { return _items.size(); }
  // Columns in use and the text size chosen by the last fit (fitToView).
  int columnCount() const { return _columnCount; }
  float fontSize() const { return _fontSize; }
  // Every word shows without scrolling.
  bool fitsWithoutScrolling() const { return _fits; }
  // The bar at the view's right edge showing which part of the list is in view; shown only
  // while the list scrolls.
  Engine::RectTransform* scrollIndicator() const { return _indicator; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Engine::ScrollRect* scrollView() const;
  Engine::Routine ResetScrollNextFrame();
  // The view's size in canvas units.
  Engine::Vector2 ViewSize() const;
  // Chooses _columnCount and _fontSize for the listed words in a view of `view`.
  void ChooseLayout(Engine::Vector2 view);
  void Deal();
  // Fits the listed words to the view again and deals them.
  void Refit();
  // Greys the item of `letters` and moves it to the end of its container.
  void ShowFound(const std::string& letters);
  void UpdateIndicator();
  void EnsureIndicator();

  std::map<std::string, WordListItem*> _items;
  mutable Engine::ScrollRect* _scrollView = nullptr;
  Engine::Color _itemColorNormal{0, 0, 0, 1};
  Engine::Color _itemColorFound{0.6f, 0.6f, 0.6f, 1};
  std::string _language;
  Engine::RoutineHandle _scrollReset;
  // The listed words with their found state, kept up to date by UpdateWord: a re-fit after a
  // resize deals these, never a copy of the puzzle's words taken at display time (a find
  // replaces the puzzle's entry, so such a copy would show later finds unstruck).
  struct Entry {
    std::string letters;
    bool found = false;
  };
  std::vector<Entry> _words;
  int _columnCount = 0;
  float _fontSize = 0;
  bool _fits = true;
  Engine::Vector2 _fittedView;
  Engine::RectTransform* _indicator = nullptr;
};
