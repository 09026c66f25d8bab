// SettingsPanel: the settings panel's opening and closing: fade, unfolding, the button's turn.
#pragma once

#include "platform/engine/Tween.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

// Part of the game screen. Starts closed; one tween sequence played forwards opens the panel and
// backwards closes it. While it is open the dismiss layer under it takes every press outside it.
class SettingsPanel {
 public:
  struct Views {
    Engine::RectTransform* panel = nullptr;
    Engine::Image* buttonImage = nullptr;  // turned and greyed while open
    Engine::GameObject* dismissLayer = nullptr;
  };

  SettingsPanel(Engine::Tweens& tweens, const Views& views, float duration);
  ~SettingsPanel() { Kill(); }
  SettingsPanel(const SettingsPanel&) = delete;
  SettingsPanel& operator=(const SettingsPanel&) = delete;

  bool isOpen() const { return _tween.IsActive() && !_tween.IsBackwards(); }
  void Toggle();
  void Kill() { _tween.Kill(false); }

 private:
  Views _views;
  Engine::CanvasGroup* _group = nullptr;
  Engine::Sequence _tween;
};
