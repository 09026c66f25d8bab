// LetterCell: the view of one letter of the grid, a 3-D text at its grid point.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class TextMesh;
}

// Lives on a pooled object that also carries the TextMesh it shows its letter with.
class LetterCell : public Engine::Component {
 public:
  LetterCell() = default;
  // A copy (a pooled instance of the template) finds its own text, not the template's.
  LetterCell(const LetterCell& other)
      : Engine::Component(other), point(other.point), _letter(other._letter) {}

  Engine::Vector2Int point;

  void Initialize(Engine::Vector2Int gridPoint) { point = gridPoint; }

  char letter() const { return _letter; }
  // Stores the letter and shows it as a one-character text.
  void SetLetter(char letter);
  // Stores the letter and shows `shown` (a lexicon letter's own character, UTF-8).
  void SetLetter(char letter, std::string_view shown);

  Engine::Color color() const;
  void SetColor(Engine::Color color);
  const std::string& font() const;
  void SetFont(const std::string& font);
  float fontSize() const;
  void SetFontSize(float size);

  // The text on this object; throws std::logic_error when there is none.
  Engine::TextMesh& letterText() const;

 private:
  mutable Engine::TextMesh* _letterText = nullptr;
  char _letter = 0;
};
