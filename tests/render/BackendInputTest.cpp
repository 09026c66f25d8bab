// The one input path: the same calls on the headless and the window backend reach the scene as
// the same frames of input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SDLWindowBackend.h"
#include "tests/render/DummyWindowTest.h"

namespace Engine {
namespace {

// Plays scripted input calls into a headless and a window backend and compares, frame by frame,
// what Input answers. Feed adds an InputLog component to the backend's scene, then runs one group
// of calls and one Step per script entry; the component's Update turns each frame into a line of
// text. Those lines are compared with the ones the case expects, so both backends are measured
// against the same list. Coordinates are cut to whole numbers to keep the lines short.
std::string Point(Vector2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// One line per frame with what Input answers in it, e.g. "down held at 10,20 touches 1".
class InputLog : public Component {
 public:
  std::vector<std::string> frames;

 protected:
  // The order of the words is fixed and the expected lines rely on it. The frame of a press
  // answers both "down" and "held", the frame of a release only "up".
  void Update() override {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButton(0)) s += "held ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    if (Input::GetKeyDown(KeyCode::Escape)) s += "back ";
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) s += "wheel " + Point(wheel) + " ";
    s += "at " + Point(Input::mousePosition());
    if (Input::touchCount() > 0) s += " touches " + std::to_string(Input::touchCount());
    frames.push_back(s);
  }
};

// The calls queued before each frame.
using Script = std::vector<std::function<void(Backend&)>>;

// Script and frames run in parallel, one line for each entry; a missing or extra line fails the
// comparison as much as a wrong one.
struct Case {
  const char* what;
  Script script;
  std::vector<std::string> frames;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a click within one frame takes two",
       {[](Backend& b) {
          // All three calls fall into one frame. The release is put off to the next frame so that
          // the press is seen at 10,20; the earlier move to 5,6 never shows as a position of its
          // own.
          b.PointerMove({5, 6});
          b.PointerDown({10, 20});
          b.PointerUp({12, 22});
        },
        nullptr, nullptr},
       {"down held at 10,20", "up at 12,22", "at 12,22"}},
      {"a drag",
       {[](Backend& b) {
          b.PointerDown({10, 20});
        },
        [](Backend& b) {
          // Two moves in one frame leave only the last position, 40,25.
          b.PointerMove({30, 20});
          b.PointerMove({40, 25});
        },
        [](Backend& b) {
          b.PointerUp({40, 25});
        }},
       {"down held at 10,20", "held at 40,25", "up at 40,25"}},
      {"a finger drives the pointer and is a touch",
       {[](Backend& b) {
          // The finger answers as mouse button 0 and as a touch at once. It still counts as a
          // touch in the frame of its release and is gone in the one after.
          b.FingerDown(7, {30, 40});
        },
        [](Backend& b) {
          b.FingerMove(7, {31, 41});
        },
        [](Backend& b) {
          b.FingerUp(7, {32, 42});
        },
        nullptr},
       {"down held at 30,40 touches 1", "held at 31,41 touches 1", "up at 32,42 touches 1",
        "at 32,42"}},
      {"the back key and the wheel belong to their frame only",
       {[](Backend& b) {
          // The empty second frame shows that neither the key nor the wheel carries over. The
          // position stays 0,0 because no pointer call was made.
          b.KeyDown(KeyCode::Escape);
          b.Wheel({0, 2});
        },
        nullptr},
       {"back wheel 0,2 at 0,0", "at 0,0"}},
  };
  return cases;
}

// The component belongs to the backend's scene; the lines are returned as a copy and stay valid
// after the backend is gone.
std::vector<std::string> Feed(Backend& backend, const Script& script) {
  auto& log = backend.scene().CreateGameObject("Input").AddComponent<InputLog>();
  for (const auto& calls : script) {
    // A nullptr entry becomes an empty std::function, which would throw when called. The frame is
    // stepped all the same, as one without new input.
    if (calls) calls(backend);
    backend.Step();
  }
  return log.frames;
}

class BackendInputTest : public DummyWindowTest {};

TEST_F(BackendInputTest, BothBackendsTurnTheSameCallsIntoTheSameFrames) {
  // These are factories, not backends, so that every case starts on a new one and nothing held in
  // one case leaks into the next.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<Backend>()>>> backends = {
      {"headless",
       [] {
         return std::make_unique<HeadlessBackend>(HeadlessOptions{120, 90});
       }},
      {"window",
       [] {
         return std::make_unique<SDLWindowBackend>(WindowOptions{120, 90, "test", 0, {}});
       }},
  };
  for (const auto& [name, make] : backends) {
    for (const Case& c : Cases()) {
      std::unique_ptr<Backend> backend = make();
      EXPECT_EQ(Feed(*backend, c.script), c.frames) << name << ": " << c.what;
    }
  }
}

TEST_F(BackendInputTest, ANewBackendStartsWithNoInputHeldOrQueued) {
  {
    // This backend is destroyed with the button still held and a move still waiting, before the
    // window backend is created.
    HeadlessBackend left({120, 90});
    left.PointerDown({10, 20});
    left.Step();
    left.PointerMove({11, 21});  // queued, never fed
  }
  SDLWindowBackend window({120, 90, "test", 0, {}});
  // One frame without calls must show neither a held button nor the positions 10,20 or 11,21.
  EXPECT_EQ(Feed(window, {nullptr}), (std::vector<std::string>{"at 0,0"}));
}

}  // namespace
}  // namespace Engine
