// Input state for the frame: pointer buttons with their edges, touches and the back key.
#include "platform/engine/Input.h"

#include <array>
#include <cstdint>
#include <limits>

#include "platform/engine/Time.h"

namespace Engine {

namespace {
struct State {
  Vector2 position;
  Vector2 downPosition, upPosition;  // of this frame's edges
  // Only the primary button is fed; the others read as never pressed.
  bool held = false, down = false, up = false;
  std::vector<Touch> touches;
  bool escapeDown = false;
  std::array<std::uint8_t, static_cast<std::size_t>(KeyCode::Count)>
      keyPresses{};          // per KeyCode but Escape, this frame
  bool escapeTaken = false;  // by BackKey, this frame
  double lastCloseTime = -std::numeric_limits<double>::infinity();  // Time::realtimeSinceStartup
  Vector2 scroll;
  std::string text;  // typed this frame
};
State& state() {
  static State s;
  return s;
}
}  // namespace

bool Input::enabled = true;

bool Input::GetMouseButtonDown(int button) {
  return enabled && button == 0 && state().down;
}
bool Input::GetMouseButtonUp(int button) {
  return enabled && button == 0 && state().up;
}
bool Input::GetMouseButton(int button) {
  return enabled && button == 0 && state().held;
}
Vector2 Input::mousePosition() {
  return state().position;
}
Vector2 Input::mouseDownPosition() {
  return state().down ? state().downPosition : state().position;
}
Vector2 Input::mouseUpPosition() {
  return state().up ? state().upPosition : state().position;
}
Vector2 Input::mouseScrollDelta() {
  return enabled ? state().scroll : Vector2{};
}
int Input::touchCount() {
  return enabled ? static_cast<int>(state().touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return state().touches[static_cast<std::size_t>(index)];
}

int Input::GetKeyPresses(KeyCode key) {
  if (!enabled) return 0;
  if (key == KeyCode::Escape) return state().escapeDown ? 1 : 0;
  const auto i = static_cast<std::size_t>(key);
  return i < state().keyPresses.size() ? state().keyPresses[i] : 0;
}

bool Input::GetKeyDown(KeyCode key) {
  if (!enabled) return false;
  if (key == KeyCode::Escape) return state().escapeDown;
  return Input::GetKeyPresses(key) > 0;
}

const std::string& Input::inputString() {
  static const std::string none;
  return enabled ? state().text : none;
}

bool BackKey::Pending() {
  return Input::GetKeyDown(KeyCode::Escape) && !state().escapeTaken;
}

bool BackKey::Take(bool closedSomething) {
  if (!Pending()) return false;
  State& s = state();
  s.escapeTaken = true;
  if (closedSomething) s.lastCloseTime = Time::realtimeSinceStartup();
  return true;
}

bool BackKey::TakeForBackground() {
  if (!Take(false)) return false;
  return Time::realtimeSinceStartup() - state().lastCloseTime >= CloseGuardSeconds;
}

void InputFeed::BeginFrame() {
  State& s = state();
  s.down = s.up = false;
  s.escapeDown = s.escapeTaken = false;
  s.keyPresses = {};
  s.scroll = {};
  s.text.clear();
  // Ended touches are reported for one frame; the backend sends the current set each frame.
}

void InputFeed::PointerMove(Vector2 position) {
  state().position = position;
}

void InputFeed::PointerDown(Vector2 position) {
  State& s = state();
  s.position = position;
  s.downPosition = position;
  s.held = true;
  s.down = true;
}

// A press and release between two frames still shows both edges in the next one.
void InputFeed::PointerUp(Vector2 position) {
  State& s = state();
  s.position = position;
  s.upPosition = position;
  s.held = false;
  s.up = true;
}

void InputFeed::SetTouches(std::vector<Touch> touches) {
  state().touches = std::move(touches);
}

void InputFeed::KeyDown(KeyCode key) {
  if (key == KeyCode::Escape)
    state().escapeDown = true;
  else if (const auto i = static_cast<std::size_t>(key); i < state().keyPresses.size())
    if (state().keyPresses[i] < 255) ++state().keyPresses[i];
}

void InputFeed::Text(std::string_view utf8) {
  state().text += utf8;
}

void InputFeed::Scroll(Vector2 steps) {
  state().scroll = state().scroll + steps;
}

void InputFeed::Reset() {
  state() = State{};
}

}  // namespace Engine
