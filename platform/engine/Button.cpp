// Button: press state, click, and the colour-tint fade of its target graphic.
#include "platform/engine/Button.h"

#include <algorithm>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tracked.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

namespace {
// Mixes each channel, alpha included; t is not clamped here, so Update caps it at 1.
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

UIGraphic* Button::graphic() const {
  return targetGraphic ? targetGraphic : gameObject().GetComponent<UIGraphic>();
}

// The own flag is tested first, so the walk over the transparency groups is skipped when it is
// off.
bool Button::IsInteractable() const {
  return interactable_ && GroupsAllowInteraction(gameObject());
}

void Button::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  EventSystem* events = EventSystem::current();
  // Drops the selection only when this button holds it, so switching one button off leaves
  // another's selection alone.
  if (!value && events && events->currentSelectedGameObject() == &gameObject())
    events->SetSelectedGameObject(nullptr);
  // An inactive button needs no fade, because OnEnable sets the tint at once when it comes back.
  if (isActiveAndEnabled()) StartFade(false);
}

// The order decides: Disabled wins over a held press, and Pressed needs the pointer inside as
// well. Dragging off a held button gives Normal, and dragging back gives Pressed again.
Button::State Button::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Button::TintFor(State state) const {
  Color c = colors.normalColor;
  switch (state) {
    case State::Normal:
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  // The multiplier scales alpha too: with 2, the default disabled colour (0.78, 0.78, 0.78, 0.5)
  // clamps to 1 in every channel.
  const float k = colors.colorMultiplier;
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
          std::clamp(c.b * k, 0.0f, 1.0f), std::clamp(c.a * k, 0.0f, 1.0f)};
}

void Button::StartFade(bool instant) {
  UIGraphic* g = graphic();
  if (transition != Transition::ColorTint || !g) return;
  const Color target = TintFor(currentState());
  if (instant || colors.fadeDuration <= 0) {
    g->tint = target;
    fading_ = false;
    fadeTo_ = target;
    return;
  }
  // Update calls this on every frame of a fade, so the same target must leave the elapsed time
  // alone; otherwise the fade would restart each frame and not finish.
  if (fading_ && target == fadeTo_) return;
  if (!fading_ && g->tint == target) return;
  // Starts from the tint now on show, so a state change in mid-fade causes no jump; the new fade
  // gets the full duration.
  fadeFrom_ = g->tint;
  fadeTo_ = target;
  fadeElapsed_ = 0;
  fading_ = true;
}

void Button::OnEnable() {
  pointerDown_ = false;
  StartFade(true);
}

void Button::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  // Written directly, since StartFade would pick the tint from the current state, which may be
  // Disabled.
  if (UIGraphic* g = graphic(); g && transition == Transition::ColorTint)
    g->tint = TintFor(State::Normal);
  fading_ = false;
}

void Button::Update() {
  // Groups above may have changed what the button shows; with no change marked since the last
  // look, they have not (pointer changes start their own fades).
  if (!fading_ && StateVersion() == fadeCheckedAt_) return;
  // Picks up a new target before the step, and ends the fade if the duration has become zero or
  // less, ahead of the division below.
  StartFade(false);
  fadeCheckedAt_ = StateVersion();
  if (!fading_) return;
  UIGraphic* g = graphic();
  if (!g) {
    fading_ = false;
    return;
  }
  fadeElapsed_ += Time::unscaledDeltaTime();
  // With a duration of 0.1 and 0.025 elapsed, t is 0.25, so a channel going from 1 to 0.78 shows
  // 0.945.
  const float t = std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
  g->tint = Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1) fading_ = false;
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
  }
  // Recorded even when not interactable, so a button that becomes interactable during the press
  // shows as Pressed.
  pointerDown_ = true;
  StartFade(false);
}

void Button::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  StartFade(false);
}

void Button::OnPointerClick(PointerEventData&) {
  // Checked again at the click, because the button may have been switched off since the press
  // began.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

void Button::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  StartFade(false);
}

void Button::OnPointerExit(PointerEventData&) {
  // The press flag stays set, so coming back in with the pointer held shows Pressed again.
  pointerInside_ = false;
  StartFade(false);
}

}  // namespace Engine
