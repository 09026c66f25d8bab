// Procedural quads and small components: mesh vertices, texture coordinates, colours, the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/quads/AutoDestroyAfterTime.h"
#include "app/quads/GradientQuadGenerator.h"
#include "app/quads/LoopMoveObject.h"
#include "app/quads/MeshVertexHelper.h"
#include "app/quads/NineSlicedQuadOptimized.h"
#include "app/quads/QuadCutoff.h"
#include "app/quads/VertexColoredMesh.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Tamsel::QuadCutoff;

class QuadsTest : public testing::Test {
 protected:
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override { Engine::Time::Reset(); }
  QuadCutoff& Cutoff() {
    Engine::GameObject& o = scene.CreateGameObject("Cutoff");
    o.AddComponent<Engine::MeshRenderer>();
    return o.AddComponent<QuadCutoff>();
  }
  Engine::Scene scene;
};

// Smallest and largest x and y over the vertices of `points`.
struct Box {
  float x0, y0, x1, y1;
};
Box BoxOf(const std::vector<Vector2>& points) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 p : points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}
std::vector<Vector2> XY(const Engine::Mesh& m) {
  std::vector<Vector2> out;
  for (Vector3 v : m.vertices) out.push_back(v.xy());
  return out;
}

TEST_F(QuadsTest, MeshVertexHelperFillsEveryChannelAndRefusesTooManyVertices) {
  Tamsel::MeshVertexHelper helper;
  helper.AddVert({1, 2, 0}, {10, 20, 30, 40}, {0.5f, 0.25f});
  helper.AddTriangle(0, 0, 0);
  Engine::Mesh mesh;
  mesh.vertices = {{9, 9, 9}};
  helper.FillMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 1u);
  EXPECT_EQ(mesh.colors[0], (Engine::Color32{10, 20, 30, 40}));
  EXPECT_EQ(mesh.uv[0][0], (Vector2{0.5f, 0.25f}));
  EXPECT_EQ(mesh.uv[3][0], (Vector2{0, 0}));
  EXPECT_EQ(mesh.normals[0], (Vector3{0, 0, -1}));
  EXPECT_EQ(mesh.tangents[0], (Engine::Vector4{1, 0, 0, -1}));
  EXPECT_EQ(mesh.bounds, (Engine::Rect{1, 2, 0, 0}));

  Tamsel::MeshVertexHelper big;
  for (int i = 0; i < 64999; ++i) big.AddVert({}, {}, {});
  EXPECT_NO_THROW(big.FillMesh(mesh));
  big.AddVert({}, {}, {});
  try {
    big.FillMesh(mesh);
    FAIL() << "65000 vertices accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Mesh can not have more than 65000 vertices");
  }
  EXPECT_TRUE(mesh.vertices.empty()) << "emptied first";
}

TEST_F(QuadsTest, FillAmountBelowTheThresholdLeavesTheMeshEmptyAndAboveOneIsClamped) {
  QuadCutoff& q = Cutoff();
  q.SetFillAmount(0.0005f);
  EXPECT_TRUE(q.mesh().vertices.empty());
  EXPECT_TRUE(q.mesh().triangles.empty());
  q.SetFillAmount(1.5f);
  EXPECT_EQ(q.fillAmount(), 1);
  const Box b = BoxOf(XY(q.mesh()));
  EXPECT_EQ(q.mesh().vertices.size(), 4u);
  EXPECT_FLOAT_EQ(b.x0, -0.5f);
  EXPECT_FLOAT_EQ(b.x1, 0.5f);
  EXPECT_FLOAT_EQ(b.y0, -0.5f);
  EXPECT_FLOAT_EQ(b.y1, 0.5f);
  EXPECT_EQ(q.mesh().triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(q.gameObject().GetComponent<Engine::MeshFilter>()->mesh.get().get(), &q.mesh());
}

struct AxisCase {
  QuadCutoff::FillMethod method;
  int origin;
  float fill;
  Box xy, uv;
};

TEST_F(QuadsTest, AxisFillsKeepAStripFromTheOriginSide) {
  using M = QuadCutoff::FillMethod;
  const AxisCase cases[] = {
      {M::Horizontal, 0, 0.25f, {-0.5f, -0.5f, -0.25f, 0.5f}, {0, 0, 0.25f, 1}},
      {M::Horizontal, 1, 0.25f, {0.25f, -0.5f, 0.5f, 0.5f}, {0.75f, 0, 1, 1}},
      {M::Vertical, 0, 0.5f, {-0.5f, -0.5f, 0.5f, 0}, {0, 0, 1, 0.5f}},
      {M::Vertical, 1, 0.5f, {-0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 1, 1}},
  };
  QuadCutoff& q = Cutoff();
  for (const AxisCase& c : cases) {
    q.SetFillMethod(c.method);
    q.SetFillOrigin(c.origin);
    q.SetFillAmount(c.fill);
    ASSERT_EQ(q.mesh().vertices.size(), 4u);
    const Box xy = BoxOf(XY(q.mesh())), uv = BoxOf(q.mesh().uv[0]);
    EXPECT_FLOAT_EQ(xy.x0, c.xy.x0);
    EXPECT_FLOAT_EQ(xy.x1, c.xy.x1);
    EXPECT_FLOAT_EQ(xy.y0, c.xy.y0);
    EXPECT_FLOAT_EQ(xy.y1, c.xy.y1);
    EXPECT_FLOAT_EQ(uv.x0, c.uv.x0);
    EXPECT_FLOAT_EQ(uv.x1, c.uv.x1);
    EXPECT_FLOAT_EQ(uv.y0, c.uv.y0);
    EXPECT_FLOAT_EQ(uv.y1, c.uv.y1);
  }
}

TEST_F(QuadsTest, Radial360AtHalfKeepsTwoWholeQuarters) {
  QuadCutoff& q = Cutoff();
  q.SetVertexColor({1, 0, 0, 1});
  q.SetFillMethod(QuadCutoff::FillMethod::Radial360);
  q.SetFillAmount(0.5f);
  const Engine::Mesh& m = q.mesh();
  ASSERT_EQ(m.vertices.size(), 8u);
  // Quarters 0 and 1 (origin 0, clockwise): the left half, lower then upper quarter, whole.
  const std::vector<Vector2> expected{{-0.5f, -0.5f}, {-0.5f, 0},    {0, 0},    {0, -0.5f},
                                      {-0.5f, 0},     {-0.5f, 0.5f}, {0, 0.5f}, {0, 0}};
  const std::vector<Vector2> expectedUv{{0, 0},    {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0},
                                        {0, 0.5f}, {0, 1},    {0.5f, 1},    {0.5f, 0.5f}};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(m.vertices[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(m.vertices[i].y, expected[i].y, 1e-6) << i;
    EXPECT_NEAR(m.uv[0][i].x, expectedUv[i].x, 1e-6) << i;
    EXPECT_NEAR(m.uv[0][i].y, expectedUv[i].y, 1e-6) << i;
    EXPECT_EQ(m.colors[i], (Engine::Color32{255, 0, 0, 255}));
  }
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

TEST_F(QuadsTest, RadialFillsCutTheSweptPart) {
  using M = QuadCutoff::FillMethod;
  struct Case {
    M method;
    float fill;
    std::size_t vertices;  // four per piece that is left
  };
  QuadCutoff& q = Cutoff();
  for (Case c :
       {Case{M::Radial90, 0.5f, 4}, Case{M::Radial180, 0.25f, 4}, Case{M::Radial180, 0.75f, 8},
        Case{M::Radial360, 0.1f, 4}, Case{M::Radial360, 0.9f, 16}, Case{M::Radial360, 1.0f, 4}}) {
    q.SetFillMethod(c.method);
    q.SetFillAmount(c.fill);
    EXPECT_EQ(q.mesh().vertices.size(), c.vertices)
        << static_cast<int>(c.method) << " at " << c.fill;
  }
  // Radial 90 from corner 0 at half: the triangle below the diagonal from the lower-left corner.
  q.SetFillMethod(M::Radial90);
  q.SetFillAmount(0.5f);
  const Box b = BoxOf(XY(q.mesh()));
  EXPECT_FLOAT_EQ(b.x0, -0.5f);
  EXPECT_FLOAT_EQ(b.x1, 0.5f);
  EXPECT_FLOAT_EQ(b.y0, -0.5f);
  EXPECT_FLOAT_EQ(b.y1, 0.5f);
  int onDiagonal = 0;
  for (Vector3 v : q.mesh().vertices)
    if (std::fabs(v.x - v.y) < 1e-5f) ++onDiagonal;
  EXPECT_GE(onDiagonal, 2);
}

TEST_F(QuadsTest, TheNineSliceLeavesItsCentreOpenAndFillsItSeparately) {
  Engine::GameObject& frame = scene.CreateGameObject("Frame");
  auto& slice = frame.AddComponent<Tamsel::NineSlicedQuadOptimized>();
  Engine::GameObject& borders = scene.CreateGameObject("Borders", frame);
  Engine::GameObject& fill = scene.CreateGameObject("Fill", frame);
  slice.quadBorders = &borders.AddComponent<Engine::MeshRenderer>();
  slice.quadFill = &fill.AddComponent<Engine::MeshRenderer>();
  scene.Step(0.02f);
  const Engine::Mesh& border = *borders.GetComponent<Engine::MeshFilter>()->mesh;
  const Engine::Mesh& centre = *fill.GetComponent<Engine::MeshFilter>()->mesh;
  ASSERT_EQ(border.vertices.size(), 16u);
  EXPECT_EQ(border.triangles.size(), 48u);
  const std::vector<int> centreCell{5, 6, 9, 10};
  EXPECT_NEAR(border.vertices[5].x, -0.4f, 1e-6);
  EXPECT_NEAR(border.vertices[5].y, -0.4f, 1e-6);
  EXPECT_NEAR(border.vertices[10].x, 0.4f, 1e-6);
  EXPECT_NEAR(border.vertices[10].y, 0.4f, 1e-6);
  // No border triangle uses the centre cell's three corners 5, 6, 10 or 5, 9, 10.
  for (std::size_t t = 0; t < border.triangles.size(); t += 3) {
    int inner = 0;
    for (int k = 0; k < 3; ++k)
      inner += std::count(centreCell.begin(), centreCell.end(), border.triangles[t + k]);
    EXPECT_LT(inner, 3) << "triangle " << t / 3;
  }
  const Box opening = BoxOf(XY(centre));
  EXPECT_NEAR(opening.x0, -0.4f, 1e-6);
  EXPECT_NEAR(opening.x1, 0.4f, 1e-6);
  EXPECT_NEAR(opening.y0, -0.4f, 1e-6);
  EXPECT_NEAR(opening.y1, 0.4f, 1e-6);
  EXPECT_EQ(centre.uv[0][0], (Vector2{0.1f, 0.1f}));
  EXPECT_EQ(centre.bounds, (Engine::Rect{-0.5f, -0.5f, 1, 1}));

  slice.SetWidth(3);
  const Engine::Mesh& wide = *borders.GetComponent<Engine::MeshFilter>()->mesh;
  EXPECT_FLOAT_EQ(wide.vertices[15].x, 1.5f);
  EXPECT_FLOAT_EQ(wide.vertices[6].x, 1.4f);
}

TEST_F(QuadsTest, GradientModesColourTheCornersInVertexOrder) {
  Engine::GameObject& o = scene.CreateGameObject("Gradient");
  auto& g = o.AddComponent<Tamsel::GradientQuadGenerator>();
  const Color tl{1, 0, 0, 1}, tr{0, 1, 0, 1}, bl{0, 0, 1, 1}, br{1, 1, 0, 1};
  g.topLeftColor = tl;
  g.topRightColor = tr;
  g.bottomLeftColor = bl;
  g.bottomRightColor = br;
  using Mode = Tamsel::GradientQuadGenerator::ColorMode;
  struct Case {
    Mode mode;
    std::array<Color, 4> colors;
  };
  for (const Case& c :
       {Case{Mode::All, {tr, br, tl, bl}}, Case{Mode::TopLeftBottomLeft, {tl, bl, tl, bl}},
        Case{Mode::TopLeftTopRight, {tr, tr, tl, tl}},
        Case{Mode::BottomRightSameAsTopLeft, {tr, tl, tl, bl}}}) {
    g.colorMode = c.mode;
    g.Generate();
    const Engine::Mesh& m = *o.GetComponent<Engine::MeshFilter>()->mesh;
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0], (Vector3{0.5f, 0.5f, 0}));
    EXPECT_EQ(m.vertices[3], (Vector3{-0.5f, -0.5f, 0}));
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.colors[i], c.colors[i].ToColor32()) << i;
  }
  g.colorMode = static_cast<Mode>(9);
  EXPECT_THROW(g.Generate(), std::invalid_argument);
  int draws = 0;
  g.colorMode = Mode::All;
  g.GenerateRandomColors([&] { return (++draws % 4) / 4.0f; });
  EXPECT_EQ(draws, 12);
  EXPECT_EQ(g.topLeftColor, (Color{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(QuadsTest, VertexColoredMeshRecoloursEveryVertex) {
  Engine::GameObject& o = scene.CreateGameObject("Colored");
  auto& filter = o.AddComponent<Engine::MeshFilter>();
  filter.mesh = Tamsel::UnitQuad::Make({});
  auto& colored = o.AddComponent<Tamsel::VertexColoredMesh>();
  scene.Step(0.02f);
  EXPECT_EQ(filter.mesh->colors, std::vector<Engine::Color32>(4, Engine::Color32{0, 0, 0, 255}));
  colored.SetVertexColor({1, 0.5f, 0, 1});
  EXPECT_EQ(filter.mesh->colors[3], (Engine::Color32{255, 128, 0, 255}));
}

TEST_F(QuadsTest, LoopMoveRestsAtTheEndOrAroundTheStartOnTheFrameClock) {
  Engine::GameObject& o = scene.CreateGameObject("Mover");
  auto& mover = o.AddComponent<Tamsel::LoopMoveObject>();
  mover.duration = 1;
  mover.delayBetweenIterations = 1;
  mover.moveBy = {10, 0, 0};
  struct Sample {
    double t;
    float forward, reverse;  // x of the position
  };
  // Forward: moves 0..1, rests at 10 from 1 to 2, then jumps back. Reverse (period 4): out from
  // 1 to 2, straight back from 2 to 3, then at the start from 3 to 5 around the return at 4.
  for (Sample s : {Sample{0.5, 5, 0}, Sample{1.5, 10, 0.5f * 10}, Sample{1.99, 10, 0.99f * 10},
                   Sample{2.25, 2.5f, 0.75f * 10}, Sample{3.5, 10, 0}, Sample{4.5, 5, 0},
                   Sample{5.5, 10, 5}, Sample{6.5, 5, 5}}) {
    mover.moveInReverse = false;
    EXPECT_NEAR(mover.PositionAt(s.t).x, s.forward, 1e-3) << "forward at " << s.t;
    mover.moveInReverse = true;
    EXPECT_NEAR(mover.PositionAt(s.t).x, s.reverse, 1e-3) << "reverse at " << s.t;
  }
  // Driven by the frame clock: 1.5 s of frames puts it at rest at the end.
  mover.moveInReverse = false;
  for (int i = 0; i < 75; ++i) scene.Step(0.02f);
  EXPECT_NEAR(o.transform().localPosition->x, 10, 1e-3);
}

TEST_F(QuadsTest, AutoDestroyRemovesItsObjectOnceTheTimeIsUp) {
  Engine::GameObject& o = scene.CreateGameObject("Spark");
  o.AddComponent<Tamsel::AutoDestroyAfterTime>().destroyAfterSeconds = 0.5f;
  for (int i = 0; i < 20; ++i) scene.Step(0.02f);
  EXPECT_EQ(scene.rootObjects().size(), 1u);
  for (int i = 0; i < 6; ++i) scene.Step(0.02f);
  EXPECT_TRUE(scene.rootObjects().empty());
}

}  // namespace

#include "app/layout/ScreenSizeObserver.h"
#include "app/layout/ScreenUtils.h"
#include "app/quads/FixedSizeQuads.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

namespace {

TEST_F(QuadsTest, FixedSizeQuadsFollowTheCameraAndTheScreenSize) {
  Engine::Screen::SetSize(400, 400);
  Engine::Screen::SetDpi(320);  // two pixels per DIP
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
  scene.CreateGameObject("Observer").AddComponent<Tamsel::Utils::ScreenSizeObserver>();
  auto& camera = scene.CreateGameObject("Camera").AddComponent<Engine::Camera>();
  camera.orthographicSize = 5;  // 10 world units over 400 pixels
  Engine::GameObject& dipQuad = scene.CreateGameObject("Dip");
  auto& dip = dipQuad.AddComponent<Tamsel::QuadFixedDipSize>();
  dip.targetCamera = &camera;
  dip.dipWidth = 50;
  dip.dipHeight = 25;
  Engine::GameObject& fullQuad = scene.CreateGameObject("Full");
  fullQuad.AddComponent<Tamsel::ScaleToFitCamera>().targetCamera = &camera;
  Engine::GameObject& lost = scene.CreateGameObject("NoCamera");
  lost.AddComponent<Tamsel::ScaleToFitCamera>();
  std::vector<std::string> warnings;
  Engine::LogSubscription subscription = Engine::Log::Subscribe([&](const Engine::LogMessage& m) {
    if (m.type == Engine::LogType::Warning) warnings.push_back(m.condition);
  });
  scene.Step(0.02f);
  EXPECT_EQ(dipQuad.transform().localScale, (Vector3{2.5f, 1.25f, 1}));
  EXPECT_EQ(fullQuad.transform().localScale, (Vector3{10, 10, 1}));
  EXPECT_EQ(lost.transform().localScale, (Vector3{1, 1, 1}));
  EXPECT_EQ(warnings, std::vector<std::string>{"No target camera set"});

  Engine::Screen::SetSize(800, 400);
  scene.Step(0.02f);
  subscription.Reset();
  EXPECT_EQ(fullQuad.transform().localScale, (Vector3{20, 10, 1}));
  EXPECT_EQ(dipQuad.transform().localScale, (Vector3{2.5f, 1.25f, 1})) << "same pixels per unit";
  Engine::Screen::SetDpi(0);
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
}

TEST_F(QuadsTest, ThePreloaderCopiesEachTemplateAndDestroysTheCopy) {
  Engine::GameObject& original = scene.CreateGameObject("Template");
  original.AddComponent<Engine::MeshFilter>();
  original.SetActive(false);
  auto& preloader = scene.CreateGameObject("Preloader").AddComponent<Tamsel::AssetPreloader>();
  preloader.preloadTemplates = {&original};
  scene.Step(0.02f);
  EXPECT_EQ(scene.rootObjects().size(), 2u) << "the template and the preloader only";
}

}  // namespace
