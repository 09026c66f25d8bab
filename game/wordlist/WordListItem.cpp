// WordListItem: text and colour of one listed word.
#include "game/wordlist/WordListItem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

// Shows one word on a pooled label: SetWord stores the found state and text, and UpdateColor
// derives the colour and strike line from them. The Text is looked up on first use and then kept.
Engine::Text& WordListItem::text() const {
  if (!_text) {
    _text = gameObject().GetComponent<Engine::Text>();
    if (!_text) throw std::logic_error("WordListItem '" + gameObject().name + "' has no Text");
  }
  return *_text;
}

void WordListItem::SetWord(const std::string& text, bool found) {
  _found = found;
  this->text().text = text;
  UpdateColor();
}

void WordListItem::UpdateColor() {
  text().color = _found ? colorFound : colorDefault;
  if (_found && !_strike) {
    // Across the label's middle, as wide as the label (the list sizes it to its word).
    Engine::GameObject& line = gameObject().scene().CreateGameObject("Strike", gameObject());
    auto& rect = line.AddComponent<Engine::RectTransform>();
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {1, 0.5f};
    // A tenth of the text size, but at least 1.5: size 17 gives 1.7, size 11 gives 1.5.
    rect.sizeDelta = {2, std::max(1.5f, text().fontSize / 10)};
    _strike = &line.AddComponent<Engine::Image>();
    _strike->raycastTarget = false;
  }
  // Runs for unfound words too, so a label reused for a new word hides the line left by its last
  // one.
  if (_strike) {
    _strike->color = colorFound;
    _strike->gameObject().SetActive(_found);
  }
}
