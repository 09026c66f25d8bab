// WordListItem: one word of the word list, a label coloured by whether the word was found.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// Lives on a pooled label object that also carries the Text it shows.
class WordListItem : public Engine::Component {
 public:
  WordListItem() = default;
  // A copy (a pooled instance of the template) finds its own label, not the template's.
  WordListItem(const WordListItem& other)
      : Engine::Component(other),
        colorDefault(other.colorDefault),
        colorFound(other.colorFound),
        _found(other._found) {}

  Engine::Color colorDefault{0, 0, 0, 1};
  Engine::Color colorFound{0.6f, 0.6f, 0.6f, 1};

  bool found() const { return _found; }
  // Sets the state and the text, then the colour.
  void SetWord(const std::string& text, bool found);
  // Text colour = colorFound when found, else colorDefault; a found word is also struck
  // through (in colorFound), so the list reads without telling colours apart.
  void UpdateColor();
  // The strike-through line's image, made on the first find; null before.
  Engine::Image* strike() const { return _strike; }

  // The label on this object; throws std::logic_error when there is none.
  Engine::Text& text() const;

 private:
  mutable Engine::Text* _text = nullptr;
  Engine::Image* _strike = nullptr;
  bool _found = false;
};
