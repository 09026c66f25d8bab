// SettingsPanel: the panel starts folded and transparent; one sequence opens and closes it.
#include "game/screen/SettingsPanel.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"

// Builds one paused sequence that fades and unfolds the panel while the button turns and greys.
// The sequence's direction is the open or closed state: Toggle reads it, reverses it and sets the
// input flags and the dismiss layer to match. Without a panel no sequence is made and Toggle does
// nothing.
SettingsPanel::SettingsPanel(Engine::Tweens& tweens, const Views& views, float duration)
    : _views(views) {
  if (!_views.panel) return;
  Engine::GameObject& object = _views.panel->gameObject();
  _group = object.GetComponent<Engine::CanvasGroup>();
  if (!_group) _group = &object.AddComponent<Engine::CanvasGroup>();
  _group->alpha = 0;
  _group->blocksRaycasts = false;
  _group->interactable = false;
  const int children = object.childCount();
  // The folded height is one part in children + 1: four children give 1 / 5 = 0.2, and an empty
  // panel gives 1 instead of a division by zero.
  _views.panel->transform().localScale = {1, 1.0f / static_cast<float>(children + 1), 1};

  Engine::CanvasGroup* group = _group;
  _tween = tweens.CreateSequence();
  _tween.Insert(0, tweens
                       .To<float>([group] { return group->alpha; },
                                  [group](float v) { group->alpha = v; }, 1.0f, duration)
                       .SetTarget(group));
  _tween.Insert(
      0,
      tweens.Scale(_views.panel->transform(), {1, 1, 1}, duration).SetEase(Engine::Ease::OutCubic));
  if (Engine::Image* image = _views.buttonImage) {
    _tween.Insert(0, tweens
                         .To<Engine::Color>([image] { return image->color; },
                                            [image](Engine::Color c) { image->color = c; },
                                            Engine::Color(0.5f, 0.5f, 0.5f, 1), duration)
                         .SetTarget(image));
    _tween.Insert(0, tweens.LocalRotate(image->transform(), -90, duration));
  }
  // The finished sequence must survive, since closing plays the same one back.
  _tween.SetAutoKill(false);
  // Marks the sequence as backwards, so isOpen() starts false and the first Toggle opens.
  _tween.PlayBackwards();
  _tween.Pause();
}

void SettingsPanel::Toggle() {
  if (!_tween.IsActive()) return;
  const bool open = _tween.IsBackwards();
  if (open)
    _tween.PlayForward();
  else
    _tween.PlayBackwards();
  // Input follows the new direction at once, so a panel still fading out takes no presses.
  if (_group) _group->blocksRaycasts = _group->interactable = open;
  if (_views.dismissLayer) _views.dismissLayer->SetActive(open);
}
