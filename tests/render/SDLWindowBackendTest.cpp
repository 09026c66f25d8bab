// The window backend under SDL's dummy video driver (no display): run loop frames, screenshot,
// quit, pause, input.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/FileKeyValueStore.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/runner/RunLoop.h"
#include "platform/sdl/SDLWindowBackend.h"
#include "platform/system/WindowPlacement.h"
#include "tests/render/DummyWindowTest.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Runs a whole SDLWindowBackend under SDL's dummy driver and checks what a scene inside it gets to
// see. Small components record updates, notices, presses and wheel steps from within the frame,
// while RunFrames drives the window for a number of frames, with an optional screenshot path and a
// hook called per frame. The last fixture opens its windows through CreateBackend instead, with a
// key-value store installed, to check the kept window size. A test must set the log pointer before
// the first frame, as the callbacks write through it unchecked.
class Notices : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

class SDLWindowBackendTest : public DummyWindowTest {};

TEST_F(SDLWindowBackendTest, RunsTheRequestedFramesAndWritesTheLastOne) {
  // Declared before the window so that it outlives it: a component in the window's scene keeps a
  // pointer to this list.
  std::vector<std::string> log;
  SDLWindowBackend window({160, 120, "test", 0, {}});
  EXPECT_EQ(Screen::width(), 160);
  EXPECT_EQ(Screen::height(), 120);
  EXPECT_FLOAT_EQ(Screen::dpi(), 160) << "the dummy driver reports no dpi: 1x";
  auto& camera = window.scene().CreateGameObject("Camera").AddComponent<Camera>();
  // Three different channel values, so that red and blue swapped in the written file would show.
  camera.backgroundColor = Color::FromColor32({10, 200, 30, 255});
  auto& notices = window.scene().CreateGameObject("Notices").AddComponent<Notices>();
  notices.log = &log;

  const TestSupport::TempDir folder("window");
  const std::string path = folder / "window_frame.png";
  ASSERT_TRUE(RunFrames(window, 3, path));
  EXPECT_EQ(notices.updates, 3);
  // The end of the run sends the quit notice by itself, with no close event pushed. No focus or
  // pause notice came before it.
  EXPECT_EQ(log, std::vector<std::string>{"quit"});
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  // Converted to a format of 32 bits per pixel, so the pixel can be read as a Uint32 whatever
  // layout the PNG was loaded in.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB888, 0);
  Uint8 r = 0, g = 0, b = 0;
  // Reads the pixel at 80, 60, the middle of the picture. The pitch counts bytes, so it is divided
  // by 4 to step in pixels: with a pitch of 640 the index is 60 * 160 + 80 = 9680.
  SDL_GetRGB(static_cast<const Uint32*>(rgb->pixels)[60 * rgb->pitch / 4 + 80], rgb->format, &r, &g,
             &b);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{10, 200, 30}));
  EXPECT_EQ(rgb->w, 160);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(png);
}

TEST_F(SDLWindowBackendTest, WindowEventsReachTheSceneAndCloseEndsTheRun) {
  std::vector<std::string> log;
  SDLWindowBackend window({100, 100, "test", 0, {}});
  auto& notices = window.scene().CreateGameObject("Notices").AddComponent<Notices>();
  notices.log = &log;
  ASSERT_TRUE(RunFrames(window, 1, {}));  // the scene starts
  // Events left over from opening the window would add notices of their own to the list compared
  // below.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The first run ended with a quit notice, which must not be counted for the second.
  log.clear();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // A frame count of 0 sets no limit, so it is the close event queued above that ends this run.
  ASSERT_TRUE(RunFrames(window, 0, {}));
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

// Notes the pointer position only in the frame a press begins, so a button held over several
// frames adds one entry.
class PressLog : public Component {
 public:
  std::vector<Vector2> presses;

 protected:
  void Update() override {
    if (Input::GetMouseButtonDown(0)) presses.push_back(Input::mousePosition());
  }
};

TEST_F(SDLWindowBackendTest, PointerEventsFromTheHookReachTheFrameTheyWereQueuedFor) {
  SDLWindowBackend window({100, 100, "test", 0, {}});
  auto& presses = window.scene().CreateGameObject("Presses").AddComponent<PressLog>();
  int frame = 0;
  ASSERT_TRUE(RunFrames(window, 4, {}, [&](Backend& backend) {
    // The increment sits in the first condition, so it runs on each call and the next line sees
    // the new number. With the press in frame 2 and the release in frame 3, a press reported twice
    // would show as a second entry.
    if (++frame == 2) backend.PointerDown({30, 40});
    if (frame == 3) backend.PointerUp({30, 40});
    return FrameCount::Counted;
  }));
  ASSERT_EQ(presses.presses.size(), 1u);
  EXPECT_FLOAT_EQ(presses.presses[0].x, 30);
  EXPECT_FLOAT_EQ(presses.presses[0].y, 40);
}

class WheelLog : public Component {
 public:
  std::vector<Vector2> steps;

 protected:
  void Update() override {
    const Vector2 delta = Input::mouseScrollDelta();
    // Frames without wheel movement are skipped, so the length of the list is the number of frames
    // that saw a step.
    if (delta.x != 0 || delta.y != 0) steps.push_back(delta);
  }
};

TEST_F(SDLWindowBackendTest, WheelStepsFromTheHookReachTheirFrameOnly) {
  SDLWindowBackend window({100, 100, "test", 0, {}});
  auto& wheel = window.scene().CreateGameObject("Wheel").AddComponent<WheelLog>();
  int frame = 0;
  ASSERT_TRUE(RunFrames(window, 4, {}, [&](Backend& backend) {
    if (++frame == 2) {
      // Both steps belong to frame 2, which must read 1 + 2 = 3. Frames 3 and 4 must read zero
      // again.
      backend.Wheel({0, 1});
      backend.Wheel({0, 2});
    }
    return FrameCount::Counted;
  }));
  ASSERT_EQ(wheel.steps.size(), 1u) << "the steps of one frame add up and do not repeat";
  EXPECT_FLOAT_EQ(wheel.steps[0].y, 3);
}

// The window's placement through the backend factory, kept in a store of its own folder.
class WindowPlacementRunTest : public SDLWindowBackendTest {
 protected:
  void SetUp() override {
    SDLWindowBackendTest::SetUp();
    // The store is installed for the whole process, which is how the backend made by CreateBackend
    // can find it without being handed it.
    _store = std::make_unique<FileKeyValueStore>(_folder / "engine_prefs");
    SetKeyValueStore(_store.get());
  }
  void TearDown() override {
    // Uninstalled while the store still exists; the fixture destroys it only later, and the global
    // pointer must not outlive it.
    SetKeyValueStore(nullptr);
    SDLWindowBackendTest::TearDown();
  }
  static BackendOptions Window(int width, int height) {
    BackendOptions o;
    o.width = width;
    o.height = height;
    return o;
  }
  // Opens the window, runs a frame and closes it; the screen size it had.
  static Vector2Int OpenRunClose(const BackendOptions& options) {
    // The backend lives only in this function, so returning closes the window. The returned size
    // is read first, while the window is still open.
    std::unique_ptr<Backend> backend = CreateBackend(options);
    EXPECT_TRUE(RunFrames(*backend, 1, {}));
    return {Screen::width(), Screen::height()};
  }
  // Declared before the store so that the folder is there when the store is made and is removed
  // only after the store is gone.
  const TestSupport::TempDir _folder{"placement"};
  std::unique_ptr<FileKeyValueStore> _store;
};

TEST_F(WindowPlacementRunTest, AKeptPlacementReopensUnlessTheSizeIsGiven) {
  BackendOptions first = Window(400, 600);
  first.rememberPlacement = true;
  first.minimumWindowSize = WindowPlacement::MinimumSize;
  EXPECT_EQ(OpenRunClose(first), (Vector2Int{400, 600}));
  const auto kept = WindowPlacement::Load(*_store);
  ASSERT_TRUE(kept.has_value()) << "kept when the run ends";
  EXPECT_EQ(kept->size, (Vector2Int{400, 600}));

  // Restored over the asked size; a size below the minimum is raised to it.
  BackendOptions restored = Window(200, 100);
  restored.restorePlacement = true;
  EXPECT_EQ(OpenRunClose(restored), (Vector2Int{400, 600}));
  BackendOptions given = Window(200, 100);
  given.minimumWindowSize = WindowPlacement::MinimumSize;
  // Both sides are below the minimum, so 200 x 100 is raised to 360 x 560. The kept 400 x 600
  // plays no part, because this run did not ask to restore it.
  EXPECT_EQ(OpenRunClose(given), (Vector2Int{360, 560}));
  // Neither run remembered its own placement: the first one is still kept.
  EXPECT_EQ(WindowPlacement::Load(*_store), kept);
}

}  // namespace
}  // namespace Engine
