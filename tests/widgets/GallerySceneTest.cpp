// The gallery drawn headless: its widgets and quads on screen, the tour's popup, and buttons
// clicked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/screens/GUIScreen.h"
#include "game/gallery/GalleryScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Application.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Color;
using Engine::Color32;

// Compares red, green and blue on the 0 to 255 scale after converting the float colour; alpha is
// left out. The tolerance applies to the channels one by one, so a wanted 200 accepts 196 to 204
// by default.
bool Near(Color32 a, Color c, int tolerance = 4) {
  const Color32 b = c.ToColor32();
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
// Unweighted channel sum, from 0 for black to 765 for white, good enough for darker-than checks.
int Brightness(Color32 c) {
  return c.r + c.g + c.b;
}

class GallerySceneTest : public testing::Test {
 protected:
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override {
    if (HasFailure()) {
      hb.SavePng(pictures / "gallery_failure.png");
      pictures.Keep();
      std::fprintf(stderr, "the last frame is in %s\n", pictures.Path().c_str());
    }
    Engine::Time::Reset();
  }
  // Image coordinates (origin top-left) of a 480 x 800 surface at 160 dpi.
  Color32 At(int x, int y) const { return hb.Pixel(x, y); }
  void Click(float x, float y) {
    hb.PointerDown({x, 800 - y});
    hb.Step();
    hb.PointerUp({x, 800 - y});
    hb.Step();
  }

  Engine::HeadlessBackend hb{{480, 800, 160, 1.0f / 60, {}}};
  TestSupport::TempDir pictures{"lg-gallery"};
};

TEST_F(GallerySceneTest, ShowsEveryComponentThenThePopupOverItsBackdrop) {
  BuildGalleryScene(hb.scene());
  hb.Step(20);
  const Color background{0.94f, 0.93f, 0.90f}, teal{0.34f, 0.70f, 0.66f},
      accent{0.88f, 0.48f, 0.18f}, ink{0.18f, 0.20f, 0.25f}, page1{0.95f, 0.76f, 0.55f};
  EXPECT_TRUE(Near(At(200, 100), teal)) << "the toggle that is on";
  EXPECT_FALSE(Near(At(60, 100), teal)) << "the toggle that is off";
  EXPECT_TRUE(Near(At(30, 160), accent)) << "the normal tween button";
  EXPECT_LT(Brightness(At(190, 165)), Brightness(At(30, 160))) << "pressed is tinted darker";
  EXPECT_FALSE(Near(At(440, 160), accent)) << "disabled is greyed";
  EXPECT_TRUE(Near(At(240, 250), page1)) << "the pager's first page in the middle";
  EXPECT_TRUE(Near(At(18, 520), accent)) << "horizontal cut-off: its left quarter";
  EXPECT_TRUE(Near(At(70, 520), background)) << "and nothing beyond it";
  EXPECT_TRUE(Near(At(280, 575), ink)) << "nine-slice border";
  EXPECT_TRUE(Near(At(360, 620), page1)) << "nine-slice fill";
  EXPECT_FALSE(Near(At(100, 620), background)) << "gradient quad";

  hb.Step(180);  // the tour: screen two, back, and the popup at 2.4 s
  ASSERT_NE(Tamsel::ScreenManager::current, nullptr);
  EXPECT_EQ(Tamsel::ScreenManager::current->displayedScreen()->gameObject().name, "Popup");
  EXPECT_TRUE(Near(At(240, 210), Color{0.99f, 0.98f, 0.96f})) << "the popup's panel";
  EXPECT_LT(Brightness(At(240, 780)), Brightness(background.ToColor32()) - 150)
      << "the backdrop dims what is below";
  EXPECT_TRUE(hb.SavePng(pictures / "gallery.png"));
}

// The tour's second screen, frame by frame: it enters one canvas width to the right and moves in
// with a cubic ease-out over half a second, its panel drawn where its rectangle is.
TEST_F(GallerySceneTest, TheSecondScreenSlidesInFromTheRight) {
  BuildGalleryScene(hb.scene());
  Engine::GameObject* two = nullptr;
  for (Tamsel::GUIScreen* screen : hb.scene().FindObjectsOfType<Tamsel::GUIScreen>(true))
    if (screen->gameObject().name == "ScreenTwo") two = &screen->gameObject();
  ASSERT_NE(two, nullptr);
  const auto* rect = two->GetComponent<Engine::RectTransform>();
  const Color panel{0.62f, 0.83f, 0.80f};
  std::vector<float> xs;  // the screen's position in every frame drawn while it is active
  int moving = 0;         // frames drawn since it started to move
  for (int frame = 0; frame < 120 && (xs.empty() || xs.back() != 0); ++frame) {
    hb.Step();
    if (!two->activeInHierarchy()) continue;
    const float x = rect->anchoredPosition->x;
    xs.push_back(x);
    if (x < 480 && ++moving == 6) {
      // 0.1 s into the slide: 480 x (1 - 0.2)^3 = 246 canvas units still to go, give or take
      // a frame (a linear slide would be at 384).
      EXPECT_GT(x, 480 * std::pow(1 - 7 / 30.0f, 3));
      EXPECT_LT(x, 480 * std::pow(1 - 4 / 30.0f, 3));
      // The screen's panel (inset by 2 % of its width) begins at its left edge.
      const int edge = static_cast<int>(x + 0.02f * 480);
      EXPECT_TRUE(Near(At(edge + 12, 150), panel)) << "the sliding panel, right of " << edge;
      EXPECT_FALSE(Near(At(edge - 12, 150), panel)) << "not yet left of " << edge;
    }
  }
  ASSERT_GE(moving, 20) << "the slide takes half a second";
  EXPECT_EQ(xs.front(), 480) << "drawn first where it enters, one width to the right";
  EXPECT_EQ(xs.back(), 0);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i], xs[i - 1]) << "frame " << i;
  EXPECT_TRUE(Near(At(20, 150), panel)) << "in place at the end";
}

TEST_F(GallerySceneTest, ButtonsCloseThePopupAndSlideToTheSecondScreen) {
  BuildGalleryScene(hb.scene());
  // The same 200 frames as in the test above, so the tour has ended with the popup open before
  // anything is clicked.
  hb.Step(200);
  auto* manager = Tamsel::ScreenManager::current;
  ASSERT_EQ(manager->displayedScreen()->gameObject().name, "Popup");
  Click(240, 259);  // Close
  hb.Step(30);
  EXPECT_EQ(manager->displayedScreen()->gameObject().name, "ScreenOne");
  // The wide tolerance of 60 also rules out a backdrop that has faded only a little; the dark
  // colour is about (13, 15, 26).
  EXPECT_FALSE(Near(At(240, 780), Color{0.05f, 0.06f, 0.10f}, 60)) << "the backdrop is gone";
  Click(124, 400);  // Next screen
  // 0.75 s for the slide to finish; the pixel check on screen two needs it at its final place.
  hb.Step(45);
  EXPECT_EQ(manager->displayedScreen()->gameObject().name, "ScreenTwo");
  EXPECT_TRUE(Near(At(100, 250), Color{0.62f, 0.83f, 0.80f})) << "screen two in place";

  // The rich-text link, found along its label's middle line and clicked.
  std::vector<std::string> opened;
  // Records the URLs in a local list, so the clicks below can be checked by what they asked to
  // open.
  Engine::Application::SetUrlSpawner([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Engine::Text* link = nullptr;
  for (Engine::Text* t : hb.scene().FindObjectsOfType<Engine::Text>())
    if (t->gameObject().name == "Link") link = t;
  ASSERT_NE(link, nullptr);
  float linkX = -1;
  for (float x = -200; x < 200 && linkX < 0; x += 1)
    if (!link->FindLinkAt({x, 0}).empty()) linkX = x;
  ASSERT_GT(linkX, -200);
  // 352 + 448 x 0.28 is 477.44 up from the bottom edge, which gives an image y of 322.56. Click
  // turns it back into 477.44 for the pointer.
  const float middle = 800 - (352 + 448 * 0.28f);  // image y of the label's middle
  Click(240 + linkX - 20, middle);
  EXPECT_TRUE(opened.empty()) << "beside the link";
  Click(240 + linkX + 5, middle);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
  // The spawner set above refers to the local `opened`, so it is replaced before that list goes
  // out of scope.
  Engine::Application::SetUrlSpawner({});

  Click(240, 400);  // Back
  hb.Step(45);
  EXPECT_EQ(manager->displayedScreen()->gameObject().name, "ScreenOne");
  // Going back must use up the history entry; a size above 0 would mean that the return had left
  // one behind.
  EXPECT_EQ(manager->BackstackSize(), 0);
}

}  // namespace

#include "app/quads/MeshVertexHelper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Mesh.h"

namespace {

TEST_F(GallerySceneTest, ATexturedQuadShowsItsTextureTimesTheVertexColour) {
  auto& camera = hb.scene().CreateGameObject("Camera").AddComponent<Engine::Camera>();
  // The size is half the visible height, so 2 units span 800 pixels, or 400 pixels per unit, and
  // the width is 480 / 400 = 1.2 units.
  camera.orthographicSize = 1;  // 1.2 x 2 world units on the 480 x 800 surface
  camera.backgroundColor = Color::Black();
  Engine::GameObject& quad = hb.scene().CreateGameObject("Quad");
  quad.transform().localScale = {1, 1, 1};
  // White corners leave the texture's colours unchanged in the product, so the samples below show
  // the plain texels.
  quad.AddComponent<Engine::MeshFilter>().mesh =
      Tamsel::UnitQuad::Make({Color::White(), Color::White(), Color::White(), Color::White()});
  auto& renderer = quad.AddComponent<Engine::MeshRenderer>();
  auto texture = std::make_shared<Engine::Texture2D>();
  texture->width = texture->height = 2;
  // Bottom row first: red, green; then blue, white.
  texture->pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  renderer.texture = texture;
  hb.Step();
  // The quad covers 400 x 400 pixels around the centre (240, 400).
  EXPECT_TRUE(Near(At(140, 480), Color{1, 0, 0})) << "lower left";
  EXPECT_TRUE(Near(At(340, 480), Color{0, 1, 0})) << "lower right";
  // Image y 320 lies above the centre at 400, so this point shows the texture's second row, which
  // is stored after the bottom one.
  EXPECT_TRUE(Near(At(140, 320), Color{0, 0, 1})) << "upper left";
  EXPECT_TRUE(Near(At(340, 320), Color{1, 1, 1})) << "upper right";
  // The quad spans x from 40 to 440, so x 20 shows the camera's background.
  EXPECT_TRUE(Near(At(20, 400), Color::Black())) << "outside";
  renderer.color = {1, 1, 1, 1};
  renderer.texture = nullptr;
  hb.Step();
  EXPECT_TRUE(Near(At(140, 480), Color{1, 1, 1})) << "untextured: the vertex colour";
}

}  // namespace
