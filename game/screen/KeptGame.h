// KeptGame: the notice line and the texts for a saved game set aside until a window takes it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

class Loc;
class WordGrid;

// One line just below the top bar, shown for a while and then hidden. It sits on the game
// screen's canvas and builds its strip there in its creation step.
class KeptGameNotice : public Engine::Component {
 public:
  float showSeconds = 10;  // of frame time
  float topOffset = 56;    // canvas units from the screen's top (the top bar's height)
  float height = 36;       // two lines where the window is too narrow for one
  float fontSize = 13;

  void Show(const std::string& text);
  void Hide();
  bool shown() const;
  const std::string& text() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::GameObject* _strip = nullptr;
  Engine::Text* _label = nullptr;
  std::string _text;
  float _remaining = 0;
};

namespace KeptGame {

// "28 x 10".
std::string SizeText(Engine::Vector2Int size);
// The notice: the kept game's size and the window it needs.
std::string NoticeText(const Loc& loc, Engine::Vector2Int puzzle, Engine::Vector2Int window);
// The question that offers it back.
std::string QuestionText(const Loc& loc, Engine::Vector2Int puzzle);

// The smallest window, in pixels, whose free room would show a puzzle of `puzzle` cells with
// legible letters. The free width grows with the window's width; the free height with the part
// of the window's height that is not the word list's (`bottomFraction` of it) less the fixed
// bars, measured from the room the grid has now. Rounded up to tens of pixels, never below the
// window now on an axis that already fits.
Engine::Vector2Int WindowNeeded(const WordGrid& grid, float bottomFraction,
                                Engine::Vector2Int puzzle);

}  // namespace KeptGame
