// The draw list of a frame: capsule lines in pixels, painter's order across cameras and
// canvases, 3-D text placement, meshes with vertex colours and clipping.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/Image.h"
#include "platform/engine/Line.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/TextMesh.h"

using namespace Engine;

namespace {

// Every character advances half the pixel size; lines are 1.25 pixel sizes high.
class HalfEmBackend : public ITextBackend {
 public:
  // "AB" at 40 pixels therefore measures 40 x 50, numbers the text tests below rely on. Length is
  // counted in bytes, so test strings should stay ASCII.
  Vector2 Measure(const std::string&, float pixelSize, const std::string& text) override {
    return {static_cast<float>(text.size()) * pixelSize / 2, pixelSize * 1.25f};
  }
  float Ascent(const std::string&, float pixelSize) override { return pixelSize; }
};

// Returns copies in list order, so callers may pass the temporary list that Build() returns and
// keep the result.
template <class T>
std::vector<T> All(const DrawList& list) {
  std::vector<T> out;
  for (const DrawCommand& c : list.commands) {
    if (const T* t = std::get_if<T>(&c)) out.push_back(*t);
  }
  return out;
}

// Names the kinds of commands in order, for checking painter's order.
std::string Kinds(const DrawList& list) {
  std::string s;
  for (const DrawCommand& c : list.commands) {
    // Indexed by the variant's alternative number, so the names must stand in the same order as
    // the alternatives of DrawCommand, with one name for each.
    static const char* names[] = {"clear", "rect", "tris", "capsule", "text", "push", "pop"};
    if (!s.empty()) s += ' ';
    s += names[c.index()];
  }
  return s;
}

// A 480 x 800 screen and a camera of half-height 5 at (0, 0, -10): 80 pixels per world unit,
// the world origin at pixel (240, 400).
class DrawablesDrawList : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(480, 800);
    // The backend is registered for the whole process as a pointer into this fixture, so TearDown
    // must clear it before the fixture goes away.
    SetTextBackend(&metrics);
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.transform().localPosition = {0, 0, -10};
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
  }
  void TearDown() override { SetTextBackend(nullptr); }

  // Each call builds the list anew from the scene's present state, so a test can change a
  // component and call it again to see the effect.
  DrawList Build() {
    DrawList list;
    list.Add(DrawRect{});  // whatever was in the list before goes
    BuildDrawList(scene, list);
    return list;
  }

  HalfEmBackend metrics;
  Scene scene;
  Camera* camera = nullptr;
};

// World y points up and pixel y down: (-1, 0) lands on (240 - 80, 400) and (2, 1) on (240 + 160,
// 400 - 80). The depth of 1 doesn't shift the ends, as the projection is orthographic.
TEST_F(DrawablesDrawList, CapsuleLineInPixels) {
  Line& line = scene.CreateGameObject("Line").AddComponent<Line>();
  line.points = {Vector3{-1, 0, 1}, Vector3{2, 1, 1}};
  line.width = 24;
  line.color = {200, 40, 40, 153};
  const DrawList list = Build();
  // The camera's part is enclosed by push and pop, and the rect right after the push is its
  // background.
  EXPECT_EQ(Kinds(list), "clear push rect capsule pop");
  const auto capsules = All<DrawCapsule>(list);
  ASSERT_EQ(capsules.size(), 1u);
  EXPECT_EQ(capsules[0].a, (Vector2{160, 400}));
  EXPECT_EQ(capsules[0].b, (Vector2{400, 320}));
  EXPECT_FLOAT_EQ(capsules[0].width, 24) << "the width is in pixels, not world units";
  EXPECT_EQ(capsules[0].color, (Color32{200, 40, 40, 153}));
  EXPECT_EQ(All<DrawRect>(list)[0].color, (Color32{0, 0, 255, 255}));

  // The width stays in pixels when the camera zooms; the ends follow the world.
  camera->orthographicSize = 10;
  const auto zoomed = All<DrawCapsule>(Build());
  EXPECT_EQ(zoomed[0].a, (Vector2{200, 400}));  // 40 pixels per unit
  EXPECT_FLOAT_EQ(zoomed[0].width, 24);
}

// With scale 2 and offset 1, the local x values 0 and 1 become world 1 and 3, which are pixels 240
// + 80 = 320 and 240 + 240 = 480.
TEST_F(DrawablesDrawList, LinePointsInLocalSpaceFollowTheirParent) {
  GameObject& grid = scene.CreateGameObject("Grid");
  grid.transform().localPosition = {1, 0, 0};
  grid.transform().localScale = {2, 2, 1};
  Line& line = scene.CreateGameObject("Line", grid).AddComponent<Line>();
  line.useWorldSpace = false;
  line.points = {Vector3{0, 0, 0}, Vector3{1, 0, 0}};
  line.width = 10;
  auto capsules = All<DrawCapsule>(Build());
  ASSERT_EQ(capsules.size(), 1u);
  EXPECT_EQ(capsules[0].a, (Vector2{320, 400}));
  EXPECT_EQ(capsules[0].b, (Vector2{480, 400}));

  grid.transform().localPosition = {-1, 0, 0};  // the grid slides: its lines go with it
  capsules = All<DrawCapsule>(Build());
  EXPECT_EQ(capsules[0].a, (Vector2{160, 400}));

  line.color.edit()->a = 0;  // invisible lines draw nothing
  EXPECT_TRUE(All<DrawCapsule>(Build()).empty());
}

// Objects are created in an order that differs from the expected drawing order, so passing means
// they were sorted. From the camera at z = -10 the line is 11 away, "letter" 10 and "front" 9.
TEST_F(DrawablesDrawList, PaintersOrderFarthestFirstThenCanvasesOnTop) {
  auto text = [&](const std::string& s, float z) {
    GameObject& o = scene.CreateGameObject(s);
    o.transform().localPosition = {0, 0, z};
    TextMesh& t = o.AddComponent<TextMesh>();
    t.text = s;
    return &t;
  };
  text("front", -1);
  Line& line = scene.CreateGameObject("Line").AddComponent<Line>();
  line.points = {Vector3{0, 0, 1}, Vector3{1, 0, 1}};  // behind the letters
  text("letter", 0);

  auto image = [&](const char* name, GameObject& parent, Color color) {
    GameObject& o = scene.CreateGameObject(name, parent);
    o.AddComponent<RectTransform>();
    o.AddComponent<Image>().color = color;
  };
  // The canvas with the higher sorting order is created first, so creation order alone would put
  // its images too early.
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<Canvas>().sortingOrder = 1;
  image("Panel", canvasObject, {1, 1, 1, 1});
  GameObject& low = scene.CreateGameObject("Low canvas");
  low.AddComponent<Canvas>().sortingOrder = 0;
  image("Below", low, {1, 0, 0, 1});
  image("Over", canvasObject, {0, 1, 0, 1});

  const DrawList list = Build();
  EXPECT_EQ(Kinds(list), "clear push rect capsule text text pop rect rect rect");
  const auto texts = All<DrawText>(list);
  EXPECT_EQ(texts[0].text, "letter");
  EXPECT_EQ(texts[1].text, "front");
  // The rects are, in order, the camera's background, "Below", "Panel" and "Over".
  const auto rects = All<DrawRect>(list);
  EXPECT_EQ(rects[1].color, (Color32{255, 0, 0, 255})) << "the lower sorting order first";
  EXPECT_EQ(rects[3].color, (Color32{0, 255, 0, 255})) << "siblings in order";

  // A sorting order above the others draws last whatever its depth.
  line.sortingOrder = 1;
  // The sorting order outranks depth only within the camera's part: the capsule moves behind both
  // texts in the list but stays before the pop and the canvas rects.
  EXPECT_EQ(Kinds(Build()), "clear push rect text text capsule pop rect rect rect");
}

TEST_F(DrawablesDrawList, CamerasByDepthClippedToTheirViewports) {
  // Viewports are fractions measured from the bottom of the screen, while clip rects count pixel
  // rows from the top. The upper half, y from 0.5 to 1, is therefore rows 0 to 400.
  camera->rect = {0, 0.5f, 1, 0.5f};  // upper half
  camera->depth = 1;
  GameObject& second = scene.CreateGameObject("Second camera");
  Camera& lower = second.AddComponent<Camera>();
  lower.rect = {0, 0, 1, 0.5f};
  lower.backgroundColor = {1, 1, 1, 1};
  lower.depth = 0;
  GameObject& third = scene.CreateGameObject("Overlay camera");
  Camera& overlay = third.AddComponent<Camera>();
  overlay.depth = 2;
  // Without clearing, this camera still gets its push and pop but no background rect, hence the
  // bare "push pop" at the end of the list.
  overlay.clearFlags = Camera::ClearFlags::Nothing;

  const DrawList list = Build();
  EXPECT_EQ(Kinds(list), "clear push rect pop push rect pop push pop");
  // Cameras draw by ascending depth, so the first clip is that of the camera with depth 0,
  // although it was created second.
  const auto pushes = All<DrawPushClip>(list);
  EXPECT_EQ(pushes[0].rect, (Rect{0, 400, 480, 400})) << "the lower half is the lower pixel rows";
  EXPECT_EQ(pushes[1].rect, (Rect{0, 0, 480, 400}));
  EXPECT_EQ(All<DrawRect>(list)[0].color, (Color32{255, 255, 255, 255}));

  // A camera drops out both when its component is disabled and when its object is inactive. What
  // stays is the overlay camera, which paints no background.
  camera->SetEnabled(false);
  lower.gameObject().SetActive(false);
  EXPECT_EQ(Kinds(Build()), "clear push pop");
}

TEST_F(DrawablesDrawList, TextMeshIsCentredAndScaledByTheCamera) {
  GameObject& o = scene.CreateGameObject("Letter");
  o.transform().localPosition = {1, -1, 0};
  TextMesh& t = o.AddComponent<TextMesh>();
  t.text = "AB";
  t.fontSize = 0.5f;  // world units: 40 pixels
  t.color = {1, 1, 1, 0.5f};
  auto texts = All<DrawText>(Build());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts[0].pixelSize, 40);
  // 2 characters of 20 px and a 50 px line, centred on pixel (320, 480).
  EXPECT_NEAR(texts[0].position.x, 320 - 20, 1e-3);
  EXPECT_NEAR(texts[0].position.y, 480 - 25, 1e-3);
  // Half of 255 is 127.5, and the conversion to bytes rounds it up to 128.
  EXPECT_EQ(texts[0].color, (Color32{255, 255, 255, 128}));

  // The object's scale and rotation apply; a quarter turn counter-clockwise is -90 on screen.
  o.transform().localScale = {2, 2, 1};
  o.transform().localRotation = 90;
  texts = All<DrawText>(Build());
  // At 80 pixels the text measures 80 x 100, so half of it is 40 x 50. The position is the
  // top-left corner of the unrotated box, and adding that half must give the anchor (320, 480)
  // again.
  EXPECT_FLOAT_EQ(texts[0].pixelSize, 80);
  EXPECT_FLOAT_EQ(texts[0].rotationDegrees, -90);
  EXPECT_NEAR(texts[0].position.x + 40, 320, 1e-3) << "still centred on its anchor";
  EXPECT_NEAR(texts[0].position.y + 50, 480, 1e-3);

  t.text = "<color=#F00>A</color>B";
  texts = All<DrawText>(Build());
  // The colour tag splits the text into two runs, each its own command. The tag sets red, green
  // and blue, while the alpha of 128 still comes from the component's colour.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].color, (Color32{255, 0, 0, 128}));
}

// The object sits at (1, 1), so vertex 0 is at world 1.5 and lands 1.5 * 80 = 120 pixels from the
// screen's centre, and vertex 3 at 0.5 lands 40 pixels from it.
TEST_F(DrawablesDrawList, MeshWithVertexColours) {
  GameObject& o = scene.CreateGameObject("Quad");
  o.transform().localPosition = {1, 1, 0};
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}};
  mesh->colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  mesh->triangles = {0, 1, 2, 2, 1, 3, 0, 1, 9};  // the last triangle names a missing vertex
  o.AddComponent<MeshFilter>().mesh = mesh;
  MeshRenderer& renderer = o.AddComponent<MeshRenderer>();
  renderer.color = {1, 1, 1, 0.5f};
  const auto tris = All<DrawTriangles>(Build());
  ASSERT_EQ(tris.size(), 1u);
  // The triangle with index 9 is dropped whole, since there are only four vertices, and the two
  // good ones before it are kept.
  EXPECT_EQ(tris[0].indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));
  ASSERT_EQ(tris[0].vertices.size(), 4u);
  EXPECT_EQ(tris[0].vertices[0].position, (Vector2{240 + 120, 400 - 120}));
  EXPECT_EQ(tris[0].vertices[3].position, (Vector2{240 + 40, 400 - 40}));
  // The vertex colour is multiplied by the renderer's: green stays 255 and the alpha 255 is halved
  // to 128.
  EXPECT_EQ(tris[0].vertices[1].color, (Color32{0, 255, 0, 128}));

  // The filter holds the same shared mesh, so the edit shows in the next list without assigning
  // the mesh again.
  mesh->colors.clear();  // no colours: white
  EXPECT_EQ(All<DrawTriangles>(Build())[0].vertices[2].color, (Color32{255, 255, 255, 128}));
  // The bounds are in the mesh's own space, as minimum corner and size, so the object's position
  // plays no part.
  EXPECT_EQ(mesh->Bounds(), (Rect{-0.5f, -0.5f, 1, 1}));
}

TEST_F(DrawablesDrawList, InterfaceImagesMasksAndRoundedCorners) {
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<Canvas>().scaleFactor = 2;
  GameObject& view = scene.CreateGameObject("View", canvasObject);
  RectTransform& v = view.AddComponent<RectTransform>();
  v.anchorMin = v.anchorMax = v.pivot = {0, 0};
  v.anchoredPosition = {10, 20};
  v.sizeDelta = {100, 50};  // pixels 20..220 x 710..610 (y down: rows 660..760)
  view.AddComponent<RectMask2D>();
  GameObject& item = scene.CreateGameObject("Item", view);
  RectTransform& r = item.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  // Twice the scale makes this 60 x 20 pixels. It sits in the view's bottom-left corner, whose
  // bottom row is 760, so its rect starts at row 740.
  r.sizeDelta = {30, 10};
  item.AddComponent<Image>();
  GameObject& after = scene.CreateGameObject("Outside the mask", canvasObject);
  Image& rounded = after.AddComponent<Image>();
  after.AddComponent<RectTransform>().sizeDelta = {20, 20};
  rounded.cornerRadius = 5;

  const DrawList list = Build();
  const std::string kinds = Kinds(list);
  const std::string masked = "clear push rect pop push rect pop";
  // Only the beginning is compared, because the rounded image adds a run of rects whose number
  // this test leaves open.
  ASSERT_EQ(kinds.substr(0, masked.size()), masked);
  const auto pushes = All<DrawPushClip>(list);
  EXPECT_EQ(pushes[1].rect, (Rect{20, 660, 200, 100}));
  EXPECT_EQ(All<DrawRect>(list)[1].rect, (Rect{20, 740, 60, 20}));
  // The rounded image: rects on whole pixels (RoundedImageTest checks their coverage), all
  // within its 40 x 40 pixel square, the rows between the corners one rect.
  EXPECT_EQ(All<DrawTriangles>(list).size(), 0u);
  const auto rects = All<DrawRect>(list);
  ASSERT_GT(rects.size(), 3u);
  // The image covers 220 to 260 by 380 to 420. The corner radius is 5 * 2 = 10 pixels, which
  // leaves rows 390 to 410 for the full-width rect.
  EXPECT_EQ(rects[2].rect, (Rect{220, 390, 40, 20}));
  // Rects 0 and 1 are the camera's background and the masked item, so the rounded image starts at
  // 2.
  for (std::size_t i = 2; i < rects.size(); ++i) {
    EXPECT_GE(rects[i].rect.x, 220);
    EXPECT_LE(rects[i].rect.xMax(), 260);
    EXPECT_GE(rects[i].rect.y, 380);
    EXPECT_LE(rects[i].rect.yMax(), 420);
  }
  EXPECT_TRUE(rounded.HitTest({0, 0}, {-10, -10, 20, 20}));
  // The corner's circle has its centre at (-5, -5) and radius 5. The point is 4.8 away on both
  // axes, about 6.8 in all, so it is outside although it lies in the square.
  EXPECT_FALSE(rounded.HitTest({-9.8f, -9.8f}, {-10, -10, 20, 20})) << "outside the rounded corner";

  v.sizeDelta = {0, 0};  // a mask of nothing hides its children
  // Nothing of the mask is left: the camera's clear and the rounded image's rects.
  std::string hidden = Kinds(Build());
  while (hidden.ends_with(" rect")) hidden.resize(hidden.size() - 5);
  // The trailing rects are stripped first, and stripping ends at the camera's "pop", so its
  // background rect stays in the string. No second push means the empty mask and its child left no
  // command.
  EXPECT_EQ(hidden, "clear push rect pop");
}

}  // namespace
