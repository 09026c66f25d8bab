// WordList: the puzzle's hidden words dealt over column containers inside a scroll view.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "puzzle/WSPuzzle.h"

namespace Engine {
class ScrollRect;
class Transform;
}  // namespace Engine
namespace Tamsel::Utils {
class IndexedObjectPool;
}

class WordListItem;

// Words keep the puzzle's order and go to the containers in turn (word i to container
// i mod count); a found word is greyed and moved to the end of its container.
class WordList : public Engine::Component {
 public:
  WordList() = default;
  // A copy takes the settings; its items come from its own display.
  WordList(const WordList& other);

  // The column containers (scene set-up, usually two).
  std::vector<Engine::Transform*> lists;
  // Source of the items, reused between puzzles.
  Tamsel::Utils::IndexedObjectPool* wordListItemPool = nullptr;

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

 protected:
  void Awake() override;

 private:
  Engine::ScrollRect* scrollView() const;
  Engine::Routine ResetScrollNextFrame();

  std::map<std::string, WordListItem*> _items;
  mutable Engine::ScrollRect* _scrollView = nullptr;
  Engine::Color _itemColorNormal{0, 0, 0, 1};
  Engine::Color _itemColorFound{0.6f, 0.6f, 0.6f, 1};
  std::string _language;
  Engine::RoutineHandle _scrollReset;
};
