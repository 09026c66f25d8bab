// TweenButtonBase: a button that animates one value between its normal, pressed and disabled
// states.
#pragma once

#include <memory>
#include <string_view>

#include "app/widgets/TweenStateMachine.h"
#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIEvents.h"

namespace Engine {
// Drives a button's single animated value from two flags, interactable and pointer down. Each
// change of a flag ends in UpdateState, which derives the state again and hands it to a
// TweenStateMachine; that machine reads and writes the value through the subclass's Getter and
// Setter. Enabling sets the state without animation, and clicks are raised separately from the
// state.
class UIGraphic;
}

namespace Tamsel {

enum class TweenButtonState { Normal = 0, Pressed = 1, Disabled = 2 };

// TweenStateMachine uses this to name a state that its map lacks; the last return covers numbers
// outside the enum.
inline std::string_view StateName(TweenButtonState state) {
  switch (state) {
    case TweenButtonState::Normal:
      return "Normal";
    case TweenButtonState::Pressed:
      return "Pressed";
    case TweenButtonState::Disabled:
      return "Disabled";
  }
  return "Unknown";
}

// The state is Disabled when not interactable, else Pressed while the pointer is down, else
// Normal; every change animates the value there. A subclass names the value and its three
// state values.
template <class TAnimatedValue>
class TweenButtonBase : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler {
 public:
  using State = TweenButtonState;

  Engine::UIGraphic* targetGraphic = nullptr;
  Tamsel::ServiceEvent<> onClick;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    auto* events = Engine::EventSystem::current();
    // A disabled button gives up the selection, but only if it holds it, so another object's
    // selection stays.
    if (!value && events && events->currentSelectedGameObject() == &gameObject())
      events->SetSelectedGameObject(nullptr);
    UpdateState();
  }
  State CurrentState() const {
    if (!_interactable) return State::Disabled;
    return _isPointerDown ? State::Pressed : State::Normal;
  }

  void OnPointerDown(Engine::PointerEventData&) override {
    if (_interactable) {
      if (auto* events = Engine::EventSystem::current())
        events->SetSelectedGameObject(&gameObject());
    }
    // Recorded even while the button is not interactable, so enabling it under a held pointer
    // leads straight to Pressed.
    _isPointerDown = true;
    UpdateState();
  }
  void OnPointerUp(Engine::PointerEventData&) override {
    _isPointerDown = false;
    UpdateState();
  }
  void OnPointerClick(Engine::PointerEventData&) override {
    if (_interactable) onClick.Raise();
  }

 protected:
  TweenButtonBase() = default;
  // A copy starts unpressed, with no click listeners and no state machine, since the machine's
  // callbacks capture the object that made it.
  TweenButtonBase(const TweenButtonBase& other)
      : Engine::Component(other),
        targetGraphic(other.targetGraphic),
        _interactable(other._interactable) {}

  virtual float TransitionDuration() const = 0;
  virtual TAnimatedValue Getter() const = 0;
  virtual void Setter(TAnimatedValue value) = 0;
  virtual TAnimatedValue NormalStateValue() const = 0;
  virtual TAnimatedValue PressedStateValue() const = 0;
  virtual TAnimatedValue DisabledStateValue() const = 0;

  void OnEnable() override {
    _isPointerDown = false;
    Machine().GoToState(CurrentState(), false);
  }
  // Finishes the running tween so that the value does not rest halfway; OnEnable later picks the
  // state anew.
  void OnDisable() override {
    _isPointerDown = false;
    Machine().CompleteStateAnimationNow();
  }

  bool _interactable = true;

 private:
  using Machine_t = TweenStateMachine<State, TAnimatedValue>;

  // Created on first use because the state values come from pure virtual methods, which a base
  // constructor cannot call on the subclass. The values and the duration are read once, here.
  // Before a first press the machine starts at Normal, so the change to Pressed still animates.
  Machine_t& Machine() {
    if (!_stateMachineInstance) {
      _stateMachineInstance = std::make_unique<Machine_t>(
          scene().tweens(), _interactable ? State::Normal : State::Disabled,
          [this] { return Getter(); }, [this](TAnimatedValue v) { Setter(v); },
          TransitionDuration(),
          std::map<State, TAnimatedValue>{{State::Normal, NormalStateValue()},
                                          {State::Pressed, PressedStateValue()},
                                          {State::Disabled, DisabledStateValue()}},
          this);
    }
    return *_stateMachineInstance;
  }
  void UpdateState() {
    // An inactive object skips the change; OnEnable catches up from the flags.
    if (gameObject().activeInHierarchy()) Machine().GoToState(CurrentState(), true);
  }

  bool _isPointerDown = false;
  std::unique_ptr<Machine_t> _stateMachineInstance;
};

}  // namespace Tamsel
