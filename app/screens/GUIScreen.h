// GUIScreen: the base of every screen, its lifecycle driver, flags and cached look-ups.
#pragma once

#include <any>
#include <functional>

#include "app/screens/ScreenManager.h"
#include "platform/engine/Component.h"

namespace Engine {
class Canvas;
class GraphicRaycaster;
}  // namespace Engine

namespace Tamsel {

// A screen moves through shown (appearing), appeared, hidden (disappearing) and disappeared.
// The manager calls Show and Hide; a subclass reports the end of its transition with
// OnScreenAppeared / OnScreenDisappeared. Those non-virtual drivers call the hooks in a fixed
// order, each guarded: a hook that throws is logged and the sequence goes on, so a failed hook
// cannot leave input blocked.
//
//   Show:      DoShow, OnFirstLoad (first show only), OnAppearing(parameter)
//   Hide:      OnDisappearing, DoHide
//   appeared:  OnAppeared
//   disappeared: OnDisappeared
// Input stays blocked from the start of a show or hide until the end of that transition. The end
// of a transition releases the token only while it is still the latest one: a show cut short by
// a hide (its completion run when the hide starts) leaves the hide's token in place, and the
// other way round.
class GUIScreen : public Engine::Component {
 public:
  bool isShown() const { return _isShown; }
  bool isAppearing() const { return _isAppearing; }
  bool isDisappearing() const { return _isDisappearing; }
  bool restoredFromBackstack() const { return _restoredFromBackstack; }

  // The nearest canvas above the screen's object (not on it); looked up once, absence included.
  Engine::Canvas* parentCanvas() const;
  // The nearest input receiver on the screen's object or above it; looked up again while absent.
  Engine::GraphicRaycaster* graphicRaycaster() const;

  // Closes this screen when it is the displayed one; ignored until the next show once used.
  void Dismiss();

  // The manager's side.
  void Show(const std::any& parameter, bool shownFromBackstack);
  void Hide();
  void FireClickOutside() {
    Guard([this] { OnClickedOutside(); });
  }
  void FireOnTransitionCompleted() {
    Guard([this] { OnTransitionCompleted(); });
  }

  virtual bool ScreenIgnoresBackStack() const { return false; }

 protected:
  GUIScreen() = default;
  GUIScreen(const GUIScreen&) = delete;

  virtual void DoShow() = 0;
  virtual void DoHide() = 0;
  virtual void OnFirstLoad() {}
  virtual void OnAppearing(const std::any& objParam) { (void)objParam; }
  virtual void OnDisappearing() {}
  virtual void OnAppeared() {}
  virtual void OnDisappeared() {}
  virtual void OnTransitionCompleted() {}
  virtual void OnClickedOutside();
  // The screen's creation step; the library's transitions prepare themselves before it.
  virtual void OnScreenCreated() {}
  virtual void PrepareTransition() {}

  // For subclasses: the show or hide transition has finished.
  void OnScreenAppeared();
  void OnScreenDisappeared();

  void Awake() final;

 private:
  void Guard(const std::function<void()>& hook);
  enum class Transition { None, Show, Hide };
  void ReleaseToken();
  void TakeToken(Transition transition);

  ScreenManager::Token _inputDisabledToken;
  Transition _tokenFor = Transition::None;
  bool _isShown = false;
  bool _isAppearing = false;
  bool _isDisappearing = false;
  bool _restoredFromBackstack = false;
  bool _alreadyDisplayed = false;
  bool _canDismiss = false;
  mutable bool _parentCanvasLookedUp = false;
  mutable Engine::Canvas* _parentCanvas = nullptr;
  mutable Engine::GraphicRaycaster* _graphicRaycaster = nullptr;
};

}  // namespace Tamsel
