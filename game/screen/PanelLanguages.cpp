// PanelLanguages: buttons from the panel model, the slide, the marking and the choice.
#include "game/screen/PanelLanguages.h"

#include <string>

#include "app/localization/PanelLanguagesModel.h"
#include "game/data/GameData.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

namespace {
Engine::Color ToColor(Tamsel::Themes::Rgba c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

// Only the component base and the settings are taken over. The button map, the tweens, the
// positions and the open flag start at their defaults, so the copy never drives the other panel's
// slide, and its own Awake fills them.
PanelLanguages::PanelLanguages(const PanelLanguages& other)
    : Engine::Component(other), PanelLanguagesSettings(other) {}

// Gives null both for a language without a case here and for a button the scene left unset, so
// callers must check the result.
Engine::Button* PanelLanguages::ButtonFor(SystemLanguage language) const {
  switch (language) {
    case SystemLanguage::English:
      return buttonEN;
    case SystemLanguage::French:
      return buttonFR;
    case SystemLanguage::German:
      return buttonDE;
    case SystemLanguage::Italian:
      return buttonIT;
    case SystemLanguage::Spanish:
      return buttonES;
    case SystemLanguage::Portuguese:
      return buttonPT;
    case SystemLanguage::Dutch:
      return buttonNL;
    case SystemLanguage::Polish:
      return buttonPL;
    default:
      return nullptr;
  }
}

// Binds the buttons and records both ends of the slide. The position set in the scene is the open
// one, so it must be read before the panel is moved to its base position, or both ends would be
// the same and the panel would not slide.
void PanelLanguages::Awake() {
  for (const PanelLanguagesModel::Button& entry : PanelLanguagesModel::Buttons()) {
    Engine::Button* button = ButtonFor(entry.language);
    // A language without a button is left out of _buttons, which lets MarkButtons use the map's
    // pointers unchecked.
    if (!button) continue;
    _buttons[entry.language] = button;
    if (auto* label = button->gameObject().GetComponentInChildren<Engine::Text>(true)) {
      label->text = std::string(entry.label);
      label->color = ToColor(PanelLanguagesModel::LabelColor);
    }
    // A copy for the lambda to hold by value, since the click comes long after the loop's entry is
    // gone.
    const SystemLanguage language = entry.language;
    button->onClick.AddListener([this, language] { Choose(language); });
  }
  if (buttonClose) buttonClose->onClick.AddListener([this] { Hide(); });
  if (backdrop) {
    if (auto* press = backdrop->GetComponent<Engine::Button>())
      press->onClick.AddListener([this] { Hide(); });
    backdrop->SetActive(false);
  }
  if (auto* rect = gameObject().GetComponent<Engine::RectTransform>()) {
    _targetPosition = rect->anchoredPosition;
    const auto [x, y] = PanelLanguagesModel::BasePosition(rect->rect().height);
    _basePosition = {x, y};
    rect->anchoredPosition = _basePosition;
  }
}

// Activation comes before marking and sliding because both need what Awake sets: _buttons and
// _targetPosition.
void PanelLanguages::Show() {
  _open = true;
  gameObject().SetActive(true);
  FadeBackdrop(true);
  MarkButtons();
  // A hide slide still under way would go on pulling the panel up and switch the object off at its
  // end.
  _tween.Kill(false);
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  // The slide starts from wherever the panel is now, so reopening it halfway through hiding turns
  // it round without a jump. It still takes the full slideDuration.
  _tween = scene()
               .tweens()
               .To<Engine::Vector2>([rect] { return rect->anchoredPosition; },
                                    [rect](Engine::Vector2 v) { rect->anchoredPosition = v; },
                                    _targetPosition, slideDuration)
               .SetEase(slideEaseType)
               .SetTarget(rect);
}

void PanelLanguages::Hide() {
  // Cleared before the slide ends, so IsOpen is false while the panel is still visibly leaving.
  _open = false;
  FadeBackdrop(false);
  _tween.Kill(false);
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  // Without a rect there is nothing to slide, so the panel goes at once.
  if (!rect) {
    gameObject().SetActive(false);
    return;
  }
  // The object stays active until the slide completes; switching it off here would make the panel
  // vanish instead of moving out.
  Engine::GameObject* object = &gameObject();
  _tween = scene()
               .tweens()
               .To<Engine::Vector2>([rect] { return rect->anchoredPosition; },
                                    [rect](Engine::Vector2 v) { rect->anchoredPosition = v; },
                                    _basePosition, slideDuration)
               .SetEase(slideEaseType)
               .SetTarget(rect)
               .OnComplete([object] { object->SetActive(false); });
}

void PanelLanguages::FadeBackdrop(bool shown) {
  if (!backdrop) return;
  _backdropFade.Kill(false);
  auto* group = backdrop->GetComponent<Engine::CanvasGroup>();
  if (shown) {
    // Alpha is reset only when the backdrop was off. Shown again during a fade-out, say at alpha
    // 0.4, it rises from 0.4 to 1 instead of flashing to 0 first.
    if (!backdrop->activeSelf()) {
      backdrop->SetActive(true);
      if (group) group->alpha = 0;
    }
  } else if (!backdrop->activeSelf()) {
    return;
  }
  // Without a CanvasGroup there is no alpha to fade, so the backdrop is just switched on or off.
  if (!group) {
    if (!shown) backdrop->SetActive(false);
    return;
  }
  // A hiding panel lets presses through at once.
  group->blocksRaycasts = shown;
  Engine::GameObject* object = backdrop;
  _backdropFade =
      scene()
          .tweens()
          .To<float>([group] { return group->alpha; }, [group](float v) { group->alpha = v; },
                     shown ? 1.0f : 0.0f, slideDuration)
          .SetTarget(group);
  // Only a fade-out switches the backdrop off. The Kill at the top drops this step too when the
  // panel is shown again before the fade ends.
  if (!shown) _backdropFade.OnComplete([object] { object->SetActive(false); });
}

void PanelLanguages::MarkButtons() {
  DataManager* data = GameData();
  // Without game data, English is marked as the current language.
  const int stored = data ? data->language() : static_cast<int>(SystemLanguage::English);
  for (const auto& [language, button] : _buttons) {
    auto* image = button->gameObject().GetComponent<Engine::Image>();
    if (image) image->color = ToColor(PanelLanguagesModel::ButtonTint(language, stored));
  }
}

void PanelLanguages::Choose(SystemLanguage language) {
  const PanelLanguagesModel::Choice choice = PanelLanguagesModel::Choose(language);
  // The language is stored before MarkButtons runs, because that reads it back from the game data
  // to pick the tinted button.
  if (DataManager* data = GameData()) data->SetLanguage(choice.language);
  MarkButtons();
  Hide();
  services.analytics->LogEvent(choice.eventName, {{choice.langParameter, choice.langValue}});
}
