// LetterCell: letter, colour, font and size passed to its text.
#include "game/grid/LetterCell.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/TextMesh.h"

// The text is looked up on first use and remembered, so the getters and setters below can throw
// too when the object has no TextMesh.
Engine::TextMesh& LetterCell::letterText() const {
  if (!_letterText) {
    _letterText = gameObject().GetComponent<Engine::TextMesh>();
    if (!_letterText)
      throw std::logic_error("LetterCell '" + gameObject().name + "' has no TextMesh");
  }
  return *_letterText;
}

// The view points at this call's own parameter. That works because the other overload copies the
// characters into the text before it returns.
void LetterCell::SetLetter(char letter) {
  SetLetter(letter, std::string_view(&letter, 1));
}

void LetterCell::SetLetter(char letter, std::string_view shown) {
  _letter = letter;
  letterText().text = std::string(shown);
}

Engine::Color LetterCell::color() const {
  return letterText().color;
}
void LetterCell::SetColor(Engine::Color color) {
  letterText().color = color;
}
const std::string& LetterCell::font() const {
  return letterText().font;
}
void LetterCell::SetFont(const std::string& font) {
  letterText().font = font;
}
float LetterCell::fontSize() const {
  return letterText().fontSize;
}
void LetterCell::SetFontSize(float size) {
  letterText().fontSize = size;
}
