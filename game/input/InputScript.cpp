// InputScript: the line reader, and the expansion of clicks and drags into per-frame events.
#include "game/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/engine/Backend.h"

namespace {

// Turns a text script into timed pointer and key input in two stages. Parse checks the text line
// by line and gives either a complete list of actions ordered by frame or, at the first bad line,
// an error and no script. InputScriptPlayer then expands the actions into single events, and
// BeforeFrame passes them to the backend as their frames come due. The lengths in LastEventFrame
// mirror the player's expansion, so the two must change together.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave an empty word, which is dropped here. The words are views
    // into the caller's text, not copies.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be consumed, so "12x" fails, and "-1" parses but is refused by the range.
// The upper limit also keeps the later additions to a frame far from overflow.
bool ParseFrame(std::string_view text, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 &&
         out <= InputScript::MaxFrame;
}

// from_chars accepts "inf" and "nan" as floats, hence the isfinite test. Negative positions are
// allowed down to -MaxCoordinate.
bool ParseCoordinate(std::string_view text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
         std::fabs(out) <= InputScript::MaxCoordinate;
}

}  // namespace

// The match is exact and case-sensitive: "space" and "Space" are both listed, but "escape" finds
// nothing.
std::optional<Engine::KeyCode> InputScript::KeyNamed(std::string_view name) {
  using Engine::KeyCode;
  static constexpr std::pair<std::string_view, KeyCode> names[] = {
      {"Escape", KeyCode::Escape},
      {"Left", KeyCode::Left},
      {"Right", KeyCode::Right},
      {"Up", KeyCode::Up},
      {"Down", KeyCode::Down},
      {"Return", KeyCode::Enter},
      {"Enter", KeyCode::Enter},
      {"space", KeyCode::Space},
      {"Space", KeyCode::Space},
      {"KP_8", KeyCode::Up},
      {"KP_2", KeyCode::Down},
      {"KP_4", KeyCode::Left},
      {"KP_6", KeyCode::Right},
      {"KP_7", KeyCode::UpLeft},
      {"KP_9", KeyCode::UpRight},
      {"KP_1", KeyCode::DownLeft},
      {"KP_3", KeyCode::DownRight},
      {"Home", KeyCode::Home},
      {"End", KeyCode::End},
      {"Page_Up", KeyCode::PageUp},
      {"Prior", KeyCode::PageUp},
      {"Page_Down", KeyCode::PageDown},
      {"Next", KeyCode::PageDown},
      {"Tab", KeyCode::Tab},
      {"ISO_Left_Tab", KeyCode::BackTab},
      {"BackTab", KeyCode::BackTab},
      {"BackSpace", KeyCode::Backspace}};
  for (const auto& [n, key] : names)
    if (n == name) return key;
  return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript staged;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The bound includes text.size(), so the text after the last newline is read as a line too, even
  // when empty. The loop still ends, because pos is then set to text.size() + 1.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Accepts CRLF line ends; otherwise the carriage return would stick to the last word and spoil
    // a number or key name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = Words(line);
    // The # counts only at the start of the first word; after an action it is one word too many
    // and the line fails.
    if (w.empty() || w[0].front() == '#') continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    };
    if (w[0] != "at" || w.size() < 3) return fail("expected \"at FRAME ACTION ...\"");
    Action action;
    if (!ParseFrame(w[1], action.frame))
      return fail("the frame must be a whole number from 0 to " + std::to_string(MaxFrame));
    const std::string_view verb = w[2];
    const auto coordinates = [&](std::size_t count, Engine::Vector2* a, Engine::Vector2* b) {
      // The count must match exactly: "at 130 click 10 20" has 3 + 2 words, and a further word is
      // an error rather than ignored.
      if (w.size() != 3 + count) return false;
      float v[4] = {};
      for (std::size_t i = 0; i < count; ++i)
        if (!ParseCoordinate(w[3 + i], v[i])) return false;
      *a = {v[0], v[1]};
      if (b) *b = {v[2], v[3]};
      return true;
    };
    if (verb == "key") {
      if (w.size() != 4) return fail("expected \"key NAME\"");
      const std::optional<Engine::KeyCode> key = KeyNamed(w[3]);
      if (!key) return fail("unknown key \"" + std::string(w[3]) + "\"");
      action.kind = Action::Kind::Key;
      action.key = *key;
    } else if (verb == "click") {
      action.kind = Action::Kind::Click;
      if (!coordinates(2, &action.from, nullptr)) return fail("expected \"click X Y\" in pixels");
      action.to = action.from;
    } else if (verb == "drag") {
      action.kind = Action::Kind::Drag;
      if (!coordinates(4, &action.from, &action.to))
        return fail("expected \"drag X1 Y1 X2 Y2\" in pixels");
    } else {
      return fail("unknown action \"" + std::string(verb) + "\" (key, click or drag)");
    }
    // Tested before the append, so exactly MaxActions actions are accepted and the next one fails
    // with its own line number.
    if (staged._actions.size() >= MaxActions)
      return fail("more than " + std::to_string(MaxActions) + " actions");
    staged._actions.push_back(action);
  }
  std::stable_sort(staged._actions.begin(), staged._actions.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
  return staged;
}

// Every action is examined because the last to start need not be the last to end: a drag at 100
// releases at 100 + 10 + 1 = 111, after a key at 105.
std::int64_t InputScript::LastEventFrame() const {
  std::int64_t last = -1;
  for (const Action& a : _actions) {
    const std::int64_t length = a.kind == Action::Kind::Key     ? 0
                                : a.kind == Action::Kind::Click ? 1
                                                                : DragSteps + 1;
    last = std::max(last, a.frame + length);
  }
  return last;
}

// The script is only read here, so it need not outlive the player. A click at 130 becomes Down at
// 130 and Up at 131; a drag at 140 becomes Down at 140, moves at 141 to 150 and Up at 151.
InputScriptPlayer::InputScriptPlayer(const InputScript& script, Engine::Backend& backend)
    : _backend(backend) {
  using Kind = InputScript::Action::Kind;
  for (const InputScript::Action& a : script.actions()) {
    switch (a.kind) {
      case Kind::Key:
        _events.push_back({a.frame, Event::Kind::Key, {}, a.key});
        break;
      case Kind::Click:
        _events.push_back({a.frame, Event::Kind::Down, a.from, {}});
        _events.push_back({a.frame + 1, Event::Kind::Up, a.from, {}});
        break;
      case Kind::Drag:
        _events.push_back({a.frame, Event::Kind::Down, a.from, {}});
        for (int i = 1; i <= InputScript::DragSteps; ++i) {
          // The cast matters: integer division would give 0 for all steps but the last. t runs
          // from 0.1 to 1, so the final move already reaches the end point.
          const float t = static_cast<float>(i) / InputScript::DragSteps;
          _events.push_back({a.frame + i, Event::Kind::Move, a.from + (a.to - a.from) * t, {}});
        }
        _events.push_back({a.frame + InputScript::DragSteps + 1, Event::Kind::Up, a.to, {}});
        break;
    }
  }
  // Overlapping actions were appended one after the other, so their events must be merged by
  // frame: BeforeFrame stops at the first event not yet due and would hold back earlier ones
  // behind it. Stability keeps the script's order within a frame.
  std::stable_sort(_events.begin(), _events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

void InputScriptPlayer::BeforeFrame(std::int64_t frame, int windowHeight) {
  // In a window 600 pixels high, a script y of 590 becomes 10. The height is taken on each call,
  // so events follow the window's size at the time they are queued.
  const auto flip = [windowHeight](Engine::Vector2 p) {
    return Engine::Vector2{p.x, static_cast<float>(windowHeight) - p.y};
  };
  // Events of skipped frames are caught up on the next call, and _next moves past each one, so
  // none is queued twice.
  while (_next < _events.size() && _events[_next].frame <= frame) {
    const Event& e = _events[_next++];
    switch (e.kind) {
      case Event::Kind::Down:
        // The move comes first, so the pointer is already at the press position when the button
        // goes down.
        _backend.PointerMove(flip(e.position));
        _backend.PointerDown(flip(e.position));
        break;
      case Event::Kind::Move:
        _backend.PointerMove(flip(e.position));
        break;
      case Event::Kind::Up:
        _backend.PointerMove(flip(e.position));
        _backend.PointerUp(flip(e.position));
        break;
      case Event::Kind::Key:
        _backend.KeyDown(e.key);
        break;
    }
  }
}
