// GUIScreen: the lifecycle driver, guarded hooks, tokens and the cached look-ups.
#include "app/screens/GUIScreen.h"

#include <exception>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace Tamsel {

// Drives a screen through showing and hiding, and blocks input meanwhile. Show and Hide take a
// token from the manager before they run the subclass hooks; the subclass later reports the end of
// its transition, which gives the token back. Hooks run through Guard, so the flags and tokens
// advance even when one throws.
Engine::Canvas* GUIScreen::parentCanvas() const {
  if (!_parentCanvasLookedUp) {
    _parentCanvasLookedUp = true;
    Engine::GameObject* parent = gameObject().parent();
    _parentCanvas = parent ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
  }
  return _parentCanvas;
}

Engine::GraphicRaycaster* GUIScreen::graphicRaycaster() const {
  if (!_graphicRaycaster)
    _graphicRaycaster = gameObject().GetComponentInParent<Engine::GraphicRaycaster>();
  return _graphicRaycaster;
}

void GUIScreen::Awake() {
  Guard([this] { PrepareTransition(); });
  Guard([this] { OnScreenCreated(); });
}

void GUIScreen::Guard(const std::function<void()>& hook) {
  try {
    hook();
  } catch (const std::exception& error) {
    // typeid on the reference yields the thrown object's own type, not std::exception.
    Engine::Log::Exception(FullTypeName(typeid(error)), error.what());
  } catch (...) {
    Engine::Log::Exception("unknown", "a screen hook threw a value that is not an exception");
  }
}

void GUIScreen::ReleaseToken() {
  _tokenFor = Transition::None;
  // The handle is dropped even when no manager is left to take it back.
  if (!_inputDisabledToken) return;
  if (ScreenManager::current) ScreenManager::current->PopDisabledUIInput(_inputDisabledToken);
  _inputDisabledToken.reset();
}

void GUIScreen::TakeToken(Transition transition) {
  // A screen holds at most one token, so the old one goes first. This also resets _tokenFor, which
  // is why the new value is set last.
  ReleaseToken();
  if (ScreenManager::current) _inputDisabledToken = ScreenManager::current->PushDisabledUIInput();
  _tokenFor = transition;
}

void GUIScreen::Show(const std::any& parameter, bool shownFromBackstack) {
  TakeToken(Transition::Show);
  _restoredFromBackstack = shownFromBackstack;
  _isShown = true;
  Guard([this] { DoShow(); });
  if (!_alreadyDisplayed) {
    Guard([this] { OnFirstLoad(); });
    // Set even if OnFirstLoad threw, so that hook is not tried again on the next show.
    _alreadyDisplayed = true;
  }
  _isAppearing = true;
  _canDismiss = true;
  Guard([this, &parameter] { OnAppearing(parameter); });
}

void GUIScreen::Hide() {
  TakeToken(Transition::Hide);
  _canDismiss = false;
  // Set before DoHide, so a transition that ends inside DoHide can clear it through
  // OnScreenDisappeared.
  _isDisappearing = true;
  Guard([this] { OnDisappearing(); });
  Guard([this] { DoHide(); });
  _isShown = false;
}

void GUIScreen::OnScreenAppeared() {
  if (_tokenFor != Transition::Hide) ReleaseToken();
  _isAppearing = false;
  Guard([this] { OnAppeared(); });
}

void GUIScreen::OnScreenDisappeared() {
  if (_tokenFor != Transition::Show) ReleaseToken();
  _isDisappearing = false;
  Guard([this] { OnDisappeared(); });
  // Comes after OnDisappeared, so an object deactivated by that hook no longer keeps the canvas
  // on.
  if (Engine::Canvas* canvas = parentCanvas()) ScreenManager::DisableCanvasIfNotActive(*canvas);
}

void GUIScreen::OnClickedOutside() {
  if (ScreenManager::current) ScreenManager::current->NavigateBack();
}

void GUIScreen::Dismiss() {
  if (!_canDismiss) return;
  // A refused call leaves _canDismiss set, so the screen can still be dismissed once it is
  // displayed.
  if (!ScreenManager::current || ScreenManager::current->displayedScreen() != this) {
    Engine::Log::Error("Can't dismiss popup as it is not the currently displayed screen");
    return;
  }
  ScreenManager::current->NavigateBack();
  _canDismiss = false;
}

}  // namespace Tamsel
