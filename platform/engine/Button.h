// Buttons: a click event, an interactable flag and a colour tint for the pressed state.
#pragma once

#include <cstdint>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/UIEvents.h"

namespace Engine {

class UIGraphic;

// Raises onClick when a press that began on it ends on it, while it is interactable (its own
// flag and every transparency group above it). With the colour-tint transition, its target
// graphic (the graphic on its own object when none is set) is tinted by state, fading over
// colors.fadeDuration seconds of unscaled time.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  UIGraphic* targetGraphic = nullptr;
  Tamsel::ServiceEvent<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // The own flag and every transparency group above allow it.
  bool IsInteractable() const;
  State currentState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  UIGraphic* graphic() const;
  Color TintFor(State state) const;
  void StartFade(bool instant);

  bool interactable_ = true;
  std::uint64_t fadeCheckedAt_ = 0;  // StateVersion when Update last looked at the state
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  bool fading_ = false;
};

}  // namespace Engine
