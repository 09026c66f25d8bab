// SDL events pushed through SDL's queue and translated: mouse, fingers, back key, window state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/InputQueue.h"
#include "platform/sdl/SDLEventTranslator.h"

namespace Engine {
namespace {

// Builds SDL events by hand, sends them through SDL's own queue and checks what Input answers and
// which application notices come out. Push queues an event; Frame drains SDL's queue into the
// translator, which passes input to the InputQueue and window changes to the hooks, and then feeds
// one frame. Input therefore reflects a pushed event only after Frame has run. The hooks append
// words to notices, so a test can compare their order as well as their number.
class SDLEventTranslatorTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // SDL's queue is shared by the whole process; events left in it would otherwise reach the
    // translator in the first Frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    queue.Reset();
    SDLEventTranslator::Hooks hooks;
    hooks.quit = [this] { notices.push_back("quit"); };
    hooks.pause = [this](bool p) { notices.push_back(p ? "pause" : "resume"); };
    hooks.focus = [this](bool f) { notices.push_back(f ? "focus" : "blur"); };
    hooks.resized = [this] { notices.push_back("resized"); };
    hooks.exposed = [this] { notices.push_back("exposed"); };
    translator = std::make_unique<SDLEventTranslator>(queue, std::move(hooks));
    // A 480 x 800 window drawn at twice the pixels.
    translator->SetSizes({480, 800}, {960, 1600});
  }
  void TearDown() override {
    queue.Reset();
    // SDL counts the initialisations of a subsystem, so each one in SetUp needs its matching quit.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // SDL_PushEvent returns 1 only if the event was queued; 0 means an event filter dropped it. A
  // failed assertion leaves Push, not the test that called it.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Everything pushed so far goes through SDL's queue into the translator, then one frame.
  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translator->Handle(e);
    // Feeding after the queue is empty puts everything pushed since the last call into the same
    // frame.
    queue.FeedFrame();
  }
  // Motion and button events use different members of the SDL_Event union, so the type decides
  // which one is filled. The button argument has no effect on a motion event.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0,
                         Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1 with y pointing down, not as
  // pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Builds presses only. A repeat other than 0 marks the further key-down events SDL sends while a
  // key is held.
  static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
  }
  // Window events share one type and are told apart by this second code.
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  // The translator is constructed on this queue, so the queue is declared first and destroyed
  // after it.
  InputQueue queue;
  std::unique_ptr<SDLEventTranslator> translator;
  std::vector<std::string> notices;
};

TEST_F(SDLEventTranslatorTest, MousePositionsAreScaledPixelCentresWithYUp) {
  // The window is drawn at scale 2, so the centre of pixel 0,0 lies at 0.5 * 2 = 1 in each
  // direction; with y turned up that is 1600 - 1 = 1599.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(1, 1599));  // top-left window pixel, y up
  // The opposite corner: 479.5 * 2 = 959, and 799.5 * 2 = 1599 from the top, which is 1 from the
  // bottom.
  Push(Mouse(SDL_MOUSEMOTION, 479, 799));
  Push(Mouse(SDL_MOUSEBUTTONUP, 479, 799));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(959, 1));
}

// SDL can report a touch a second time as a mouse event. Taking both would press the pointer twice
// for one finger, so the mouse event made from a touch is ignored, as is the right button.
TEST_F(SDLEventTranslatorTest, OnlyTheLeftButtonOfARealMouseIsThePointer) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));  // made by SDL from a touch
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SDLEventTranslatorTest, FingersBecomeTouchesAndThePrimaryPointer) {
  // SDL's id 12345 comes out as finger 0. The position is 0.25 * 960 = 240 and 1600 - 0.25 * 1600
  // = 1200; being a fraction, it gets no half-pixel shift.
  Push(Finger(SDL_FINGERDOWN, 12345, 0.25f, 0.25f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(240, 1200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Push(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::mousePosition(), Vector2(480, 800));
  // The lift carries a position of its own, which the pointer takes over: 1600 - 0.75 * 1600 =
  // 400.
  Push(Finger(SDL_FINGERUP, 12345, 0.5f, 0.75f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(480, 400));
}

TEST_F(SDLEventTranslatorTest, EscapeAndAndroidBackAreTheBackKeyButNotRepeats) {
  struct Case {
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, 0, true}, {SDLK_AC_BACK, 0, true}, {SDLK_ESCAPE, 1, false}, {SDLK_a, 0, false}};
  // No key-up is sent between the rows. The repeat row, which must answer false, thus also shows
  // that the press before it lasted a single frame.
  for (const Case& c : cases) {
    Push(Key(c.key, c.repeat));
    Frame();
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), c.back)
        << SDL_GetKeyName(c.key) << " repeat " << int(c.repeat);
  }
}

TEST_F(SDLEventTranslatorTest, FocusKeysReachInputAndShiftTurnsTabBack) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    std::vector<KeyCode> down;  // of Tab, BackTab, Enter, Space
  };
  // Tab still answers on a repeat, while Enter and Space answer only to the first press, so
  // holding them does not trigger them again.
  const Case cases[] = {
      {SDLK_TAB, KMOD_NONE, 0, {KeyCode::Tab}},
      {SDLK_TAB, KMOD_LSHIFT, 0, {KeyCode::BackTab}},
      {SDLK_TAB, KMOD_RSHIFT, 1, {KeyCode::BackTab}},  // a held Tab keeps moving
      {SDLK_RETURN, KMOD_NONE, 0, {KeyCode::Enter}},
      {SDLK_KP_ENTER, KMOD_NONE, 0, {KeyCode::Enter}},
      {SDLK_RETURN, KMOD_NONE, 1, {}},
      {SDLK_SPACE, KMOD_NONE, 0, {KeyCode::Space}},
      {SDLK_SPACE, KMOD_NONE, 1, {}},
      {SDLK_a, KMOD_NONE, 0, {}},
  };
  for (const Case& c : cases) {
    SDL_Event e = Key(c.key, c.repeat);
    e.key.keysym.mod = c.mod;
    Push(e);
    Frame();
    // Checking all four keys, not just the expected one, shows that Tab with Shift gives BackTab
    // in place of Tab and not in addition to it.
    for (const KeyCode k : {KeyCode::Tab, KeyCode::BackTab, KeyCode::Enter, KeyCode::Space}) {
      const bool expected = std::find(c.down.begin(), c.down.end(), k) != c.down.end();
      EXPECT_EQ(Input::GetKeyDown(k), expected)
          << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat " << int(c.repeat) << " key "
          << static_cast<int>(k);
    }
    // None of these keys may also count as the back key.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  }
}

TEST_F(SDLEventTranslatorTest, GridCursorKeysReachInputAndRepeatWhileHeld) {
  struct Case {
    SDL_Keycode key;
    KeyCode code;
  };
  // The keypad digits follow their place on the pad: 8, 4, 6 and 2 double the arrows, and the
  // corners 7, 9, 1 and 3 are the only source of the diagonals here.
  const Case cases[] = {
      {SDLK_LEFT, KeyCode::Left},     {SDLK_KP_4, KeyCode::Left},
      {SDLK_RIGHT, KeyCode::Right},   {SDLK_KP_6, KeyCode::Right},
      {SDLK_UP, KeyCode::Up},         {SDLK_KP_8, KeyCode::Up},
      {SDLK_DOWN, KeyCode::Down},     {SDLK_KP_2, KeyCode::Down},
      {SDLK_KP_7, KeyCode::UpLeft},   {SDLK_KP_9, KeyCode::UpRight},
      {SDLK_KP_1, KeyCode::DownLeft}, {SDLK_KP_3, KeyCode::DownRight},
      {SDLK_HOME, KeyCode::Home},     {SDLK_END, KeyCode::End},
      {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
  };
  const KeyCode all[] = {KeyCode::Left,   KeyCode::Right,   KeyCode::Up,       KeyCode::Down,
                         KeyCode::UpLeft, KeyCode::UpRight, KeyCode::DownLeft, KeyCode::DownRight,
                         KeyCode::Home,   KeyCode::End,     KeyCode::PageUp,   KeyCode::PageDown};
  for (const Case& c : cases) {
    // The first press and the repeat must give the same answer, so a held key keeps moving the
    // cursor.
    for (const Uint8 repeat : {Uint8{0}, Uint8{1}}) {
      Push(Key(c.key, repeat));
      Frame();
      // Exactly one of the twelve codes may answer: keypad 7 is UpLeft alone, not Up and Left
      // together.
      for (const KeyCode k : all)
        EXPECT_EQ(Input::GetKeyDown(k), k == c.code)
            << SDL_GetKeyName(c.key) << " repeat " << int(repeat) << " key " << static_cast<int>(k);
    }
  }
}

// A text field's input: the typed text as the layout gives it, and Backspace, which repeats.
TEST_F(SDLEventTranslatorTest, TypedTextAndBackspaceReachInput) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text field of the event is a fixed array; SDL_strlcpy keeps within its size and ends it
  // with a zero. The two bytes must come out unchanged.
  SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof text.text.text);
  Push(text);
  Frame();
  EXPECT_EQ(Input::inputString(), "\xC3\xA9");
  for (const Uint8 repeat : {Uint8{0}, Uint8{1}}) {
    Push(Key(SDLK_BACKSPACE, repeat));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace)) << int(repeat);
    // The text typed in the earlier frame is gone, and Backspace arrives as a key without adding a
    // character.
    EXPECT_EQ(Input::inputString(), "");
  }
}

TEST_F(SDLEventTranslatorTest, WindowStateBecomesApplicationNotices) {
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  Push(Window(SDL_WINDOWEVENT_HIDDEN));  // already paused: no second notice
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
  Push(Window(SDL_WINDOWEVENT_EXPOSED));
  // Both render resets are reported as "exposed", which with the real expose event makes three in
  // a row.
  for (const Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SDL_Event reset{};
    reset.type = type;
    Push(reset);
  }
  Push(Window(SDL_WINDOWEVENT_CLOSE));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // One frame handles the whole sequence, so the notices keep the order of the pushes. Closing the
  // window and SDL_QUIT each give a "quit" of their own.
  Frame();
  EXPECT_EQ(notices, (std::vector<std::string>{"blur", "pause", "resume", "focus", "resized",
                                               "exposed", "exposed", "exposed", "quit", "quit"}));
  // The restore ended the pause, although both a minimise and a hide came before it.
  EXPECT_FALSE(translator->paused());
}

}  // namespace
}  // namespace Engine
