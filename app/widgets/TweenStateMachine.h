// TweenStateMachine: animates one value to the value of a named state.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace Tamsel {

namespace StateMachineDetail {
template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Engine::Color> ||
    std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3> ||
    std::is_same_v<T, Engine::Rect>;

// A state's text: its StateName (found by argument-dependent look-up) or its number.
template <class TState>
std::string Name(TState state) {
  if constexpr (requires { StateName(state); })
    return std::string(StateName(state));
  else if constexpr (std::is_enum_v<TState>)
    return std::to_string(static_cast<long long>(state));
  else
    return std::to_string(state);
}
}  // namespace StateMachineDetail

// Going to a state tweens the value from where it is to the state's value over
// TransitionDuration; a new state stops the running tween where it is. A state missing from
// the map is logged and changes nothing. `target` names what the getter and setter reach into,
// so the scene ends the tween with it.
template <class TState, class TAnimatedValue>
class TweenStateMachine {
 public:
  using Getter = std::function<TAnimatedValue()>;
  using Setter = std::function<void(TAnimatedValue)>;

  std::map<TState, TAnimatedValue> States;
  float TransitionDuration = 0;

  TweenStateMachine(Engine::Tweens& tweens, TState initialState, Getter getter, Setter setter,
                    float transitionDuration, std::map<TState, TAnimatedValue> states,
                    const void* target = nullptr)
      : States(std::move(states)),
        TransitionDuration(transitionDuration),
        _tweens(&tweens),
        _getter(std::move(getter)),
        _setter(std::move(setter)),
        _target(target),
        _currentState(initialState) {
    if constexpr (!StateMachineDetail::kTweenable<TAnimatedValue>)
      throw std::invalid_argument("Animated value type not implemented: " +
                                  FullTypeName(typeid(TAnimatedValue)));
    Start(initialState, false);
  }
  TweenStateMachine(const TweenStateMachine&) = delete;
  TweenStateMachine& operator=(const TweenStateMachine&) = delete;
  ~TweenStateMachine() { _currentTween.Kill(); }

  TState CurrentState() const { return _currentState; }

  void GoToState(TState newState, bool animated) {
    if (newState == _currentState) {
      if (!animated) CompleteStateAnimationNow();
      return;
    }
    Start(newState, animated);
  }

  void CompleteStateAnimationNow() {
    if (_currentTween.IsActive()) _currentTween.Complete();
    _currentTween.Kill();
    _currentTween = {};
  }

 private:
  void Start(TState newState, bool animated) {
    auto found = States.find(newState);
    if (found == States.end()) {
      Engine::Log::Error("State " + StateMachineDetail::Name(newState) +
                         " not defined in dictionary");
      return;
    }
    _currentTween.Kill();
    if constexpr (StateMachineDetail::kTweenable<TAnimatedValue>) {
      _currentTween =
          _tweens->To<TAnimatedValue>(_getter, _setter, found->second, TransitionDuration);
      if (_target) _currentTween.SetTarget(_target);
    }
    _currentState = newState;
    if (!animated) CompleteStateAnimationNow();
  }

  Engine::Tweens* _tweens;
  Getter _getter;
  Setter _setter;
  const void* _target;
  Engine::Tween _currentTween;
  TState _currentState;
};

}  // namespace Tamsel
