// Scenes through the headless backend: a marked-up label and line capsules in a PNG, frame time,
// input.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Line.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Runs small scenes through HeadlessBackend and checks what comes out. One test saves a frame and
// compares the PNG read back from disk, together with the draw list, with positions worked out by
// hand. The other tests attach a FrameProbe and compare its records with the steps taken and the
// input fed. Each test builds its own backend, fills its scene, steps it and then looks at the
// results. The engine clock is static and outlives a backend, so the fixture resets it before and
// after each test.
constexpr Color32 kSky{30, 40, 60, 255};
constexpr Color32 kCapsule{250, 200, 40, 255};

// A PNG read back from disk, so the checks see what the file holds.
class Png {
 public:
  // A failed load or conversion leaves _surface null, which ok() reports. Converting to a 32-bit
  // format lets At() read one Uint32 per pixel whatever the file's own format is.
  explicit Png(const std::string& path) : _surface(IMG_Load(path.c_str())) {
    if (_surface) {
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGB888, 0);
      SDL_FreeSurface(_surface);
      _surface = rgb;
    }
  }
  // SDL_FreeSurface accepts null, so a failed load needs no check here.
  ~Png() { SDL_FreeSurface(_surface); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  // Must be checked first: width(), height() and At() dereference the surface.
  bool ok() const { return _surface != nullptr; }
  int width() const { return _surface->w; }
  int height() const { return _surface->h; }
  // Rows are stepped by the pitch in bytes, which may be more than width times 4. There is no
  // range check, so x and y must lie inside the picture. Alpha is not read and stays as Color32's
  // constructor leaves it.
  Color32 At(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    Color32 c;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], _surface->format, &c.r, &c.g, &c.b);
    return c;
  }

 private:
  SDL_Surface* _surface;
};

// Wide enough for the label's 238, 0, 0 and its slightly blended edges, while the capsule colour
// fails on its green of 200.
bool IsRed(Color32 c) {
  return c.r > 170 && c.g < 90 && c.b < 90;
}
// kSky passes this too, so it tells ink from background only over the white panel.
bool IsDark(Color32 c) {
  return c.r < 90 && c.g < 90 && c.b < 90;
}

class HeadlessSceneTest : public testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

// One frame holding a camera with two line capsules and a canvas label with a marked-up number.
TEST_F(HeadlessSceneTest, MarkedUpLabelAndCapsulesReachThePng) {
  HeadlessBackend hb({320, 240, 160, 1.0f / 60});
  Scene& scene = hb.scene();

  auto& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
  camera.orthographicSize = 6;  // 20 pixels per world unit at 240 pixels high
  camera.backgroundColor = Color::FromColor32(kSky);
  auto addLine = [&](Vector3 a, Vector3 b) {
    auto& line = scene.CreateGameObject("Line").AddComponent<Line>();
    line.points = {a, b};
    // In pixels, not world units: 16 pixels are 0.8 units here, so a capsule reaches 0.4 units
    // from its axis.
    line.width = 16;
    line.color = kCapsule;
    return &line;
  };
  addLine({-6, 3, 0}, {2, 3, 0});     // horizontal, above the middle
  addLine({-6, -5, 0}, {-2, -1, 0});  // diagonal, lower left

  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  GameObject& panel = scene.CreateGameObject("Panel", canvasObject);
  auto& panelRect = panel.AddComponent<RectTransform>();
  // With a zero sizeDelta the panel is exactly its anchor span: 0.55 to 0.98 of 320 is about pixel
  // 176 to 314 across.
  panelRect.anchorMin = {0.55f, 0.05f};
  panelRect.anchorMax = {0.98f, 0.45f};
  panelRect.sizeDelta = {0, 0};
  panel.AddComponent<Image>().color = Color::White();
  GameObject& labelObject = scene.CreateGameObject("Label", panel);
  auto& labelRect = labelObject.AddComponent<RectTransform>();
  labelRect.anchorMin = {0, 0};
  labelRect.anchorMax = {1, 1};
  labelRect.sizeDelta = {0, 0};
  auto& label = labelObject.AddComponent<Text>();
  // The short form doubles each digit, so #E00 is 238, 0, 0, the colour expected of the draw list
  // below.
  label.text = "Got <color=#E00>42</color>";
  label.fontSize = 28;
  label.font = "Sans Bold";
  label.color = Color::Black();
  label.alignment = TextAnchor::MiddleCenter;
  label.wordWrap = false;

  hb.Step();
  TestSupport::TempDir dir("lg-headless-scene");
  const std::string path = dir / "headless_scene.png";
  ASSERT_TRUE(hb.SavePng(path));
  Png png(path);
  ASSERT_TRUE(png.ok()) << IMG_GetError();
  ASSERT_EQ(png.width(), 320);
  ASSERT_EQ(png.height(), 240);

  // Capsules: present along the axis, absent beyond the caps and beside the body. World (x, y)
  // is pixel (160 + 20 x, 120 - 20 y); the width is 16 pixels, so caps reach 8 pixels out.
  auto pixel = [&](float wx, float wy) {
    return png.At(static_cast<int>(160 + 20 * wx), static_cast<int>(120 - 20 * wy));
  };
  // A quarter unit is 5 pixels and exact in a float, so the loop ends on x = 2 itself.
  for (float x = -6; x <= 2; x += 0.25f)
    EXPECT_EQ(pixel(x, 3), kCapsule) << "horizontal at x " << x;
  // The axis ends at pixel 200 and 2.3 is about pixel 206: 6 pixels out, within the cap's 8. The
  // 2.55 below is about 211, so 11 out.
  EXPECT_EQ(pixel(2.3f, 3), kCapsule) << "in the right cap";
  EXPECT_EQ(pixel(-6.3f, 3), kCapsule) << "in the left cap";
  EXPECT_EQ(pixel(2.55f, 3), kSky) << "beyond the right cap";
  EXPECT_EQ(pixel(-6.55f, 3), kSky) << "beyond the left cap";
  EXPECT_EQ(pixel(-2, 3.55f), kSky) << "above the body";
  for (float t = 0; t <= 1; t += 0.05f) {
    EXPECT_EQ(pixel(-6 + 4 * t, -5 + 4 * t), kCapsule) << "diagonal at t " << t;
  }
  // 0.2 units past the end both ways is 4 pixels each, about 5.7 along the diagonal. The next
  // check is 9 each, about 12.7, and so outside.
  EXPECT_EQ(pixel(-1.8f, -0.8f), kCapsule) << "in the diagonal's upper cap";
  EXPECT_EQ(pixel(-1.55f, -0.55f), kSky) << "beyond the diagonal's upper cap";
  EXPECT_EQ(pixel(-4.45f, -2.55f), kSky) << "beside the diagonal";

  // The label: the draw list holds the number as its own run in the mark-up's colour, and the
  // PNG shows red ink only inside that run and dark ink in the rest.
  const DrawText* number = nullptr;
  const DrawText* words = nullptr;
  // The pointers found here aim into the draw list, so the backend must not step again while they
  // are in use.
  for (const DrawCommand& c : hb.drawList().commands) {
    if (const auto* t = std::get_if<DrawText>(&c)) {
      if (t->text == "42") number = t;
      if (t->text.find("Got") != std::string::npos) words = t;
    }
  }
  ASSERT_NE(number, nullptr);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(number->color, (Color32{238, 0, 0, 255}));
  // Measuring with the run's own font and pixel size gives a box in PNG pixels, with position as
  // its top left corner.
  const Vector2 numberSize = TextBackend().Measure(number->font, number->pixelSize, number->text);
  const Vector2 wordsSize = TextBackend().Measure(words->font, words->pixelSize, words->text);
  int redInNumber = 0, redElsewhere = 0, darkInWords = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      const Color32 c = png.At(x, y);
      // One pixel of margin on each side takes in ink that smoothing or rounding puts just outside
      // the measured box.
      const bool inNumber =
          x >= number->position.x - 1 && x <= number->position.x + numberSize.x + 1 &&
          y >= number->position.y - 1 && y <= number->position.y + numberSize.y + 1;
      const bool inWords = x >= words->position.x && x < words->position.x + wordsSize.x &&
                           y >= words->position.y && y < words->position.y + wordsSize.y;
      if (IsRed(c)) ++(inNumber ? redInNumber : redElsewhere);
      if (inWords && IsDark(c)) ++darkInWords;
    }
  }
  EXPECT_GT(redInNumber, 40) << "the number is drawn in red";
  EXPECT_EQ(redElsewhere, 0);
  EXPECT_GT(darkInWords, 40) << "the rest of the label is drawn in its own colour";
}

// Records what each frame's Update saw.
class FrameProbe : public Component {
 public:
  // The vectors grow together, one entry per Update, so the same index means the same frame in
  // each.
  std::vector<float> deltas;
  std::vector<bool> pressed, released;
  std::vector<Vector2> positions;
  std::vector<bool> back;

 protected:
  void Update() override {
    deltas.push_back(Time::deltaTime());
    pressed.push_back(Input::GetMouseButtonDown(0));
    released.push_back(Input::GetMouseButtonUp(0));
    positions.push_back(Input::mousePosition());
    back.push_back(Input::GetKeyDown(KeyCode::Escape));
  }
};

TEST_F(HeadlessSceneTest, EveryStepAdvancesTheFixedFrameTimeExceptWhilePaused) {
  HeadlessBackend hb({64, 64, 480, 0.05f});
  auto& probe = hb.scene().CreateGameObject("Probe").AddComponent<FrameProbe>();
  hb.Step(4);
  EXPECT_EQ(hb.frameCount(), 4);
  ASSERT_EQ(probe.deltas.size(), 4u);
  for (float d : probe.deltas) EXPECT_FLOAT_EQ(d, 0.05f);
  // The first frame already counts in full: 4 steps of 0.05 make 0.2.
  EXPECT_NEAR(Time::time(), 0.2, 1e-6);

  hb.SetPaused(true);
  hb.Step(3);
  EXPECT_NEAR(Time::time(), 0.2, 1e-6) << "the clock stands still in the background";
  hb.SetPaused(false);
  hb.Step(2);
  EXPECT_NEAR(Time::time(), 0.25, 1e-6) << "the frame after a resume counts as zero, then 0.05";
  EXPECT_EQ(Screen::width(), 64);
  EXPECT_EQ(Screen::height(), 64);
  EXPECT_FLOAT_EQ(Screen::dpi(), 480);
}

TEST_F(HeadlessSceneTest, FedInputArrivesInTheNextStep) {
  HeadlessBackend hb({100, 100, 160, 1.0f / 60});
  auto& probe = hb.scene().CreateGameObject("Probe").AddComponent<FrameProbe>();
  hb.Step();
  // Of the three steps below, the first sees the press at (10, 90), the second the release at (12,
  // 88) and Escape, and the third no edge. With the empty step before, these are indices 1, 2 and
  // 3.
  hb.PointerDown({10, 90});
  hb.PointerUp({12, 88});       // same frame: the release waits one frame
  hb.KeyDown(KeyCode::Escape);  // queued after the held-back release, so it waits with it
  hb.Step(3);
  ASSERT_EQ(probe.pressed.size(), 4u);
  EXPECT_EQ(probe.pressed, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(probe.released, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(probe.back, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(probe.positions[1], Vector2(10, 90));
  EXPECT_EQ(probe.positions[2], Vector2(12, 88));
}

}  // namespace
}  // namespace Engine
