// WordListItem: text and colour of one listed word.
#include "game/wordlist/WordListItem.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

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
}
