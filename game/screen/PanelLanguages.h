// PanelLanguages: the puzzle-language chooser that slides down from above the screen.
#pragma once

#include <map>

#include "app/localization/SystemLanguage.h"
#include "game/screen/GameServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

// Set with the scene; a copy of the panel copies it whole.
struct PanelLanguagesSettings {
  float slideDuration = 0.5f;
  Engine::Ease slideEaseType = Engine::Ease::OutQuad;
  Engine::Button* buttonEN = nullptr;
  Engine::Button* buttonFR = nullptr;
  Engine::Button* buttonDE = nullptr;
  Engine::Button* buttonIT = nullptr;
  Engine::Button* buttonES = nullptr;
  Engine::Button* buttonPT = nullptr;
  Engine::Button* buttonNL = nullptr;
  Engine::Button* buttonPL = nullptr;
  // Hides the panel without a choice (optional).
  Engine::Button* buttonClose = nullptr;
  // Dims the screen behind the panel while it is open, fading with the slide; a press on it
  // hides the panel (optional; a sibling under the panel with a CanvasGroup and a Button).
  Engine::GameObject* backdrop = nullptr;
  GameServices services;
};

// On the panel's object (a RectTransform). Each button carries an Image (tinted to mark the
// current language) and a child Text the creation step fills with the language's name.
class PanelLanguages : public Engine::Component, public PanelLanguagesSettings {
 public:
  using Settings = PanelLanguagesSettings;

  PanelLanguages() = default;
  // A copy takes the settings (one Settings value); its buttons are bound when it wakes.
  PanelLanguages(const PanelLanguages& other);

  void Show();
  void Hide();
  // Shown or on its way in (not hidden, not hiding).
  bool IsOpen() const { return _open; }
  // What a click on a language's button does.
  void Choose(SystemLanguage language);

  Engine::Vector2 basePosition() const { return _basePosition; }
  Engine::Vector2 targetPosition() const { return _targetPosition; }
  Engine::Button* ButtonFor(SystemLanguage language) const;

 protected:
  void Awake() override;

 private:
  void MarkButtons();
  void FadeBackdrop(bool shown);

  std::map<SystemLanguage, Engine::Button*> _buttons;
  Engine::Tween _tween;
  Engine::Tween _backdropFade;
  Engine::Vector2 _basePosition;
  Engine::Vector2 _targetPosition;
  bool _open = false;
};
