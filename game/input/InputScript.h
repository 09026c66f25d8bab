// InputScript: a plain-text script of key presses, clicks and drags played into the input queue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Engine {
class Backend;
}

// One line per action, `at FRAME ACTION`, in any order; blank lines and lines starting with #
// are skipped:
//     at 120 key Escape
//     at 130 click X Y
//     at 140 drag X1 Y1 X2 Y2
// Frames count from 0, the first frame of the run. Positions are window pixels from the top-left
// corner, y down, as the "Puzzle shown" log line gives the grid. A click is the press in its frame
// and the release in the next; a drag is the press, DragSteps moves one frame each, and the
// release in the frame after the last move.
class InputScript {
 public:
  static constexpr int DragSteps = 10;
  static constexpr std::int64_t MaxFrame = 100'000'000;
  static constexpr float MaxCoordinate = 100'000;
  static constexpr std::size_t MaxActions = 100'000;

  struct Action {
    enum class Kind { Key, Click, Drag };
    std::int64_t frame = 0;
    Kind kind = Kind::Click;
    Engine::KeyCode key = Engine::KeyCode::Escape;
    Engine::Vector2 from{}, to{};
    bool operator==(const Action&) const = default;
  };

  // The whole script, or nothing with `error` naming the first bad line ("line 3: ...").
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  // The key of a name as the script writes it, or nothing.
  static std::optional<Engine::KeyCode> KeyNamed(std::string_view name);

  // In the order of their frames; lines of one frame keep the script's order.
  const std::vector<Action>& actions() const { return _actions; }
  // The frame of the script's last input event (a drag's release), -1 when empty.
  std::int64_t LastEventFrame() const;

 private:
  std::vector<Action> _actions;
};

// Queues a script's events into a backend's input queue, before each frame.
class InputScriptPlayer {
 public:
  // The backend is not owned and must outlive the player.
  InputScriptPlayer(const InputScript& script, Engine::Backend& backend);

  // Queues the events due by `frame` (the number of frames run so far); `windowHeight` turns the
  // script's y-down positions into the queue's y-up ones.
  void BeforeFrame(std::int64_t frame, int windowHeight);
  bool done() const { return _next >= _events.size(); }
  // The frame of the next event to queue; -1 when done.
  std::int64_t nextFrame() const { return done() ? -1 : _events[_next].frame; }

 private:
  struct Event {
    std::int64_t frame;
    enum class Kind { Down, Move, Up, Key } kind;
    Engine::Vector2 position;
    Engine::KeyCode key;
  };
  Engine::Backend& _backend;
  std::vector<Event> _events;
  std::size_t _next = 0;
};
