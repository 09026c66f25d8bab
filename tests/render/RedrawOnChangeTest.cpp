// The window backend under SDL's dummy video driver draws and presents a frame only when its
// picture changed or the window lost it (resize, expose, focus change, restore).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tracked.h"
#include "platform/runner/RunLoop.h"
#include "platform/sdl/SDLWindowBackend.h"
#include "tests/render/DummyWindowTest.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Checks how much work SDLWindowBackend does per frame under SDL's dummy driver. The tests change
// the scene or push window events, run a few frames with RunFrames and compare frameCounts()
// before and after. The scene steps in each frame, which this component's count confirms, but
// lists, drawing and presenting are expected only after a change or a lost picture. A first frame
// must be shown before counting starts, and in the tests that count events the window's opening
// ones are flushed as well.
class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// The marking is not checked here (checking builds every list), so that what is skipped shows.
class RedrawOnChangeTest : public DummyWindowTest {
 protected:
  void SetUp() override {
    // The base goes first, so the dummy driver is chosen before a test opens its window. TearDown
    // undoes the steps in reverse.
    DummyWindowTest::SetUp();
    SetChangeMarksChecked(false);
  }
  void TearDown() override {
    SetChangeMarksChecked(checked_);
    DummyWindowTest::TearDown();
  }

 private:
  // Set when the fixture is constructed, before SetUp turns checking off, so it holds the setting
  // to put back.
  bool checked_ = ChangeMarksChecked();
};

TEST_F(RedrawOnChangeTest, OnlyAChangedOrLostPictureIsDrawnAndPresentedAgain) {
  SDLWindowBackend window({120, 90, "test", 0, {}});
  auto& camera = window.scene().CreateGameObject("Camera").AddComponent<Camera>();
  camera.backgroundColor = Color::FromColor32({10, 20, 30, 255});
  auto& counter = window.scene().CreateGameObject("Counter").AddComponent<Counter>();
  ASSERT_TRUE(RunFrames(window, 1, {}));
  // Left in the queue, an expose among them would cause a redraw in the first case, which expects
  // none.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events

  struct Case {
    const char* what;
    std::function<void()> before;  // done before the three frames run
    std::int64_t presented;        // frames of the three presented
    std::int64_t built;            // draw lists of the three built
  };
  // The cases share one window and run in order, each starting from the picture the one before
  // left shown.
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, 0, 0},
      {"the background's colour changed",
       [&] {
         camera.backgroundColor = Color::FromColor32({200, 20, 30, 255});
       },
       1, 1},
      {"changed back",
       [&] {
         // A change is judged against the last frame shown, so returning to an earlier colour
         // counts too.
         camera.backgroundColor = Color::FromColor32({10, 20, 30, 255});
       },
       1, 1},
      {"an expose", [] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }, 1, 1},
      {"a size change", [] { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }, 1, 1},
      {"focus lost", [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, 1, 1},
      {"focus gained", [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }, 1, 1},
      {"a restore after minimising",
       [] {
         // Two events queued together ask for one new picture, not two.
         PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
         PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
       },
       1, 1},
      {"the renderer's targets were reset",
       [] {
         // Built by hand, since PushWindowEvent makes only events of type SDL_WINDOWEVENT.
         SDL_Event e{};
         e.type = SDL_RENDER_TARGETS_RESET;
         SDL_PushEvent(&e);
       },
       1, 1},
      {"nothing changed again", [] {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts run on over the window's life, so only differences tell about one case. They are
    // read before c.before(), so that work done there would be counted as well.
    const WindowFrameCounts before = window.frameCounts();
    const int updates = counter.updates;
    c.before();
    ASSERT_TRUE(RunFrames(window, 3, {}));
    const WindowFrameCounts after = window.frameCounts();
    EXPECT_EQ(after.stepped - before.stepped, 3);
    EXPECT_EQ(counter.updates - updates, 3) << "the scene steps every frame";
    EXPECT_EQ(after.presented - before.presented, c.presented);
    // No frame is drawn without being presented, so one expected number serves both.
    EXPECT_EQ(after.drawn - before.drawn, c.presented);
    EXPECT_EQ(after.built - before.built, c.built) << "a list is built only after a change";
  }
}

TEST_F(RedrawOnChangeTest, AResizeThatChangesThePictureIsPresentedOnce) {
  SDLWindowBackend window({120, 90, "test", 0, {}});
  window.scene().CreateGameObject("Camera").AddComponent<Camera>();
  ASSERT_TRUE(RunFrames(window, 2, {}));
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Window* sdlWindow = nullptr;  // the one window open: the test's
  // SDL numbers windows upwards from 1 through the whole process, so windows of earlier tests have
  // used up ids. A closed window's id gives null and the search goes on.
  for (Uint32 id = 1; id < 256 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
  ASSERT_NE(sdlWindow, nullptr);
  const WindowFrameCounts before = window.frameCounts();
  // Brings both a size event and a picture of another size; together they must cost one present.
  SDL_SetWindowSize(sdlWindow, 150, 100);
  ASSERT_TRUE(RunFrames(window, 3, {}));
  EXPECT_EQ(window.frameCounts().presented - before.presented, 1);
  EXPECT_EQ(Screen::width(), 150);
}

TEST_F(RedrawOnChangeTest, AScreenshotOfAFrameAlreadyShownDrawsItAgain) {
  SDLWindowBackend window({64, 48, "test", 0, {}});
  auto& camera = window.scene().CreateGameObject("Camera").AddComponent<Camera>();
  camera.backgroundColor = Color::FromColor32({40, 160, 90, 255});
  // The first frame draws the picture and the second finds nothing to do, so the screenshot is
  // asked for with no redraw pending.
  ASSERT_TRUE(RunFrames(window, 2, {}));
  const WindowFrameCounts before = window.frameCounts();
  const TestSupport::TempDir folder("redraw");
  const std::string path = folder / "shown.png";
  ASSERT_TRUE(window.SaveScreenshot(path));
  // After a present SDL does not promise what the back buffer holds, so the picture has to be
  // drawn again before it is read.
  EXPECT_EQ(window.frameCounts().drawn - before.drawn, 1);
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB888, 0);
  Uint8 r = 0, g = 0, b = 0;
  // The middle pixel of 64 by 48: row 24, column 32. With a pitch of 256 bytes the index is 24 *
  // 64 + 32 = 1568.
  SDL_GetRGB(static_cast<const Uint32*>(rgb->pixels)[24 * rgb->pitch / 4 + 32], rgb->format, &r, &g,
             &b);
  // Held as int so that a failure prints numbers, not characters.
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{40, 160, 90}));
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace Engine
