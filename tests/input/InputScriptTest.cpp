// InputScript: the lines it takes and refuses, and the frames its clicks and drags go in at.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/input/InputScript.h"
#include "platform/engine/Scene.h"
#include "tests/support/NullBackend.h"

namespace {

using Engine::Vector2;

// Records each queued event with the frame it was queued before: "3 down 10,790".
class RecordingBackend final : public TestSupport::NullBackend {
 public:
  std::vector<std::string> log;
  // The test loop advances this counter and Add stamps it on each entry, so the log shows which
  // call to BeforeFrame queued an event.
  long long frame = 0;

  void PointerDown(Vector2 p) override { Add("down", p); }
  void PointerMove(Vector2 p) override { Add("move", p); }
  void PointerUp(Vector2 p) override { Add("up", p); }
  void KeyDown(Engine::KeyCode) override { log.push_back(std::to_string(frame) + " key"); }

 private:
  // The casts cut coordinates to whole pixels, so 10.9 would be logged as 10. The expectations
  // therefore check pixel positions, not fractions.
  void Add(const char* what, Vector2 p) {
    log.push_back(std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(p.x)) +
                  "," + std::to_string(static_cast<int>(p.y)));
  }
};

// Parses the text, runs it through a player frame by frame and returns the log. windowHeight is
// what the player turns script y over with: y 10 in a window of 800 comes out as 790.
std::vector<std::string> Play(const std::string& text, int windowHeight = 800) {
  std::string error;
  const auto script = InputScript::Parse(text, error);
  EXPECT_TRUE(script) << error;
  // EXPECT_TRUE does not stop the function, and ASSERT_TRUE cannot be used where a value is
  // returned. Without this return a refused script would be dereferenced below.
  if (!script) return {};
  RecordingBackend backend;
  InputScriptPlayer player(*script, backend);
  // Starts at frame 0 and runs two frames past the last event, so an event queued too late would
  // still reach the log and fail the comparison.
  for (; backend.frame <= script->LastEventFrame() + 2; ++backend.frame)
    player.BeforeFrame(backend.frame, windowHeight);
  EXPECT_TRUE(player.done());
  return backend.log;
}

TEST(InputScript, ClicksKeysAndDragsGoInAtTheirFramesWithYTurnedUp) {
  // A click takes two frames: move and press in the first, move and release in the next.
  EXPECT_EQ(Play("at 3 click 10 10\n"), (std::vector<std::string>{"3 move 10,790", "3 down 10,790",
                                                                  "4 move 10,790", "4 up 10,790"}));
  EXPECT_EQ(Play("at 0 key Escape\n"), (std::vector<std::string>{"0 key"}));
  const std::vector<std::string> drag = Play("at 1 drag 0 100 100 100\n");
  // Move and press, then DragSteps moves, then two entries in the release frame.
  ASSERT_EQ(drag.size(), 2u + InputScript::DragSteps + 2u);
  EXPECT_EQ(drag.front(), "1 move 0,700");
  EXPECT_EQ(drag[1], "1 down 0,700");
  EXPECT_EQ(drag[2], "2 move 10,700");
  // Index 2 holds the first move, so this is the last one. Started at frame 1, it falls at frame
  // 11 and the release follows at frame 12.
  EXPECT_EQ(drag[2 + InputScript::DragSteps - 1], "11 move 100,700");
  EXPECT_EQ(drag.back(), "12 up 100,700");
}

TEST(InputScript, KeysAreNamedAsTheWindowTryToolNamesThem) {
  const struct {
    const char* name;
    // An empty value means that KeyNamed must not know the name.
    std::optional<Engine::KeyCode> key;
  } cases[] = {{"Escape", Engine::KeyCode::Escape},
               {"Left", Engine::KeyCode::Left},
               {"Right", Engine::KeyCode::Right},
               {"Up", Engine::KeyCode::Up},
               {"Down", Engine::KeyCode::Down},
               {"Return", Engine::KeyCode::Enter},
               {"Enter", Engine::KeyCode::Enter},
               {"space", Engine::KeyCode::Space},
               {"KP_8", Engine::KeyCode::Up},
               {"KP_2", Engine::KeyCode::Down},
               {"KP_4", Engine::KeyCode::Left},
               {"KP_6", Engine::KeyCode::Right},
               {"KP_7", Engine::KeyCode::UpLeft},
               {"KP_9", Engine::KeyCode::UpRight},
               {"KP_1", Engine::KeyCode::DownLeft},
               {"KP_3", Engine::KeyCode::DownRight},
               {"Home", Engine::KeyCode::Home},
               {"End", Engine::KeyCode::End},
               {"Page_Up", Engine::KeyCode::PageUp},
               {"Prior", Engine::KeyCode::PageUp},
               {"Page_Down", Engine::KeyCode::PageDown},
               {"Next", Engine::KeyCode::PageDown},
               {"Tab", Engine::KeyCode::Tab},
               {"ISO_Left_Tab", Engine::KeyCode::BackTab},
               {"KP_5", std::nullopt},
               {"home", std::nullopt},
               {"left", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(InputScript::KeyNamed(c.name), c.key) << c.name;
}

TEST(InputScript, LinesInAnyOrderPlayByFrameAndOneFrameKeepsTheScriptsOrder) {
  // Comments, blank lines, indentation, a carriage return and a tab are all accepted here. The
  // frame 2 click plays before the frame 5 key written above it, while the two lines for frame 5
  // keep their order. With height 800, y 799 becomes 1 and y 0 becomes 800.
  EXPECT_EQ(
      Play("# a comment\n\n  at 5 key Escape\r\nat 2\tclick 1 799\nat 5 click 2 0\n"),
      (std::vector<std::string>{"2 move 1,1", "2 down 1,1", "3 move 1,1", "3 up 1,1", "5 key",
                                "5 move 2,800", "5 down 2,800", "6 move 2,800", "6 up 2,800"}));
}

TEST(InputScript, ABadLineIsRefusedWithItsNumberAndNothingIsKept) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"click 1 2", "line 1: expected \"at FRAME ACTION ...\""},
      {"at 1", "line 1: expected \"at FRAME ACTION ...\""},
      {"\nat -1 click 1 2", "line 2: the frame must be a whole number"},
      {"at 1.5 click 1 2", "line 1: the frame must be a whole number"},
      {"at 100000001 key Escape", "line 1: the frame must be a whole number"},
      {"at 1 click 1", "line 1: expected \"click X Y\""},
      {"at 1 click 1 2 3", "line 1: expected \"click X Y\""},
      {"at 1 click 1 nan", "line 1: expected \"click X Y\""},
      {"at 1 click 1 inf", "line 1: expected \"click X Y\""},
      {"at 1 click 1 1e9", "line 1: expected \"click X Y\""},
      {"at 1 drag 1 2 3", "line 1: expected \"drag X1 Y1 X2 Y2\""},
      {"at 1 key", "line 1: expected \"key NAME\""},
      {"at 1 key escape", "line 1: unknown key \"escape\""},
      {"at 1 tap 1 2", "line 1: unknown action \"tap\""},
      {"at 1 click 1 2\nat 2 click x 2", "line 2: expected \"click X Y\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test: the message may
    // go on after the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
  }
}

TEST(InputScript, TheLastEventFrameCoversTheReleaseOfClicksAndDrags) {
  const struct {
    const char* text;
    // An empty or comment-only script gives -1. In the drag case the later line's key at frame 9
    // does not count, because the earlier drag is released at 7 + 10 + 1 = 18.
    long long last;
  } cases[] = {
      {"", -1},
      {"# only a comment", -1},
      {"at 7 key Escape", 7},
      {"at 7 click 0 0", 8},
      {"at 7 drag 0 0 1 1\nat 9 key Escape", 7 + InputScript::DragSteps + 1},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = InputScript::Parse(c.text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->LastEventFrame(), c.last) << c.text;
  }
}

}  // namespace
