// Procedural quads and small components: mesh vertices, texture coordinates, colours, the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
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

// Builds procedural quad components in a scene and compares their vertices, texture coordinates,
// colours and triangles with worked values. The QuadCutoff tests change the fill through setters
// and read the mesh straight after them, with no scene step between; components that work on the
// clock or on waking are stepped first. BoxOf, XY, Covers and TurnFrom reduce a mesh to extents,
// points and angles that can be compared. A fixture, and with it a scene, is new for every test,
// but Engine::Time is static, so it is reset before and after.
class QuadsTest : public testing::Test {
 protected:
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override { Engine::Time::Reset(); }
  // The component belongs to an object of the fixture's scene, so the returned reference is good
  // for the length of the test.
  QuadCutoff& Cutoff() {
    Engine::GameObject& o = scene.CreateGameObject("Cutoff");
    o.AddComponent<Engine::MeshRenderer>();
    return o.AddComponent<QuadCutoff>();
  }
  Engine::Scene scene;
};

// Smallest and largest x and y over the vertices of `points`.
struct Box {
  // x0, y0 is the lower-left corner and x1, y1 the upper-right one. The axis cases use it for
  // positions (-0.5 to 0.5) and for texture coordinates (0 to 1).
  float x0, y0, x1, y1;
};
Box BoxOf(const std::vector<Vector2>& points) {
  // Starts inside out, so the first point replaces all four bounds. An empty list returns this
  // inverted box.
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
  // One vertex is enough for a valid triangle here, as all three indices name vertex 0.
  helper.AddTriangle(0, 0, 0);
  Engine::Mesh mesh;
  // A vertex left from earlier use: the size of 1 checked below shows that FillMesh replaces the
  // contents and does not append.
  mesh.vertices = {{9, 9, 9}};
  helper.FillMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 1u);
  EXPECT_EQ(mesh.colors[0], (Engine::Color32{10, 20, 30, 40}));
  EXPECT_EQ(mesh.uv[0][0], (Vector2{0.5f, 0.25f}));
  // AddVert was given a single texture coordinate, which lands in channel 0; channel 3 is filled
  // with zeros to the same length.
  EXPECT_EQ(mesh.uv[3][0], (Vector2{0, 0}));
  EXPECT_EQ(mesh.normals[0], (Vector3{0, 0, -1}));
  EXPECT_EQ(mesh.tangents[0], (Engine::Vector4{1, 0, 0, -1}));
  // A single vertex at (1, 2) gives bounds at that point with no width or height.
  EXPECT_EQ(mesh.bounds, (Engine::Rect{1, 2, 0, 0}));

  Tamsel::MeshVertexHelper big;
  // 64999 is the largest count that passes. One more vertex makes 65000, which is refused.
  for (int i = 0; i < 64999; ++i) big.AddVert({}, {}, {});
  EXPECT_NO_THROW(big.FillMesh(mesh));
  big.AddVert({}, {}, {});
  try {
    big.FillMesh(mesh);
    FAIL() << "65000 vertices accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Mesh can not have more than 65000 vertices");
  }
  // The mesh held 64999 vertices from the accepted fill, so finding it empty shows that it is
  // cleared before the throw. A caller that catches the exception has lost the old contents.
  EXPECT_TRUE(mesh.vertices.empty()) << "emptied first";
}

TEST_F(QuadsTest, FillAmountBelowTheThresholdLeavesTheMeshEmptyAndAboveOneIsClamped) {
  QuadCutoff& q = Cutoff();
  // Not zero, yet so small that no geometry is made: both lists must be empty, not hold a sliver.
  q.SetFillAmount(0.0005f);
  EXPECT_TRUE(q.mesh().vertices.empty());
  EXPECT_TRUE(q.mesh().triangles.empty());
  q.SetFillAmount(1.5f);
  // The stored amount itself is clamped, not just the geometry built from it.
  EXPECT_EQ(q.fillAmount(), 1);
  const Box b = BoxOf(XY(q.mesh()));
  EXPECT_EQ(q.mesh().vertices.size(), 4u);
  EXPECT_FLOAT_EQ(b.x0, -0.5f);
  EXPECT_FLOAT_EQ(b.x1, 0.5f);
  EXPECT_FLOAT_EQ(b.y0, -0.5f);
  EXPECT_FLOAT_EQ(b.y1, 0.5f);
  // Two triangles share the diagonal between vertices 0 and 2.
  EXPECT_EQ(q.mesh().triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // Compares addresses: the filter must show the very mesh that the component rebuilds, not a copy
  // that would go stale at the next setter.
  EXPECT_EQ(q.gameObject().GetComponent<Engine::MeshFilter>()->mesh.get().get(), &q.mesh());
}

// One fill setting with the extents it must give. The texture box is the position box shifted by
// 0.5, so the picture is cut off and not squeezed.
struct AxisCase {
  QuadCutoff::FillMethod method;
  int origin;
  float fill;
  Box xy, uv;
};

TEST_F(QuadsTest, AxisFillsKeepAStripFromTheOriginSide) {
  using M = QuadCutoff::FillMethod;
  // Origin 0 is the left or bottom side, origin 1 the right or top. Horizontal from origin 1 at
  // 0.25 keeps the last quarter: x from 0.5 - 0.25 = 0.25 to 0.5, and u from 0.75 to 1.
  const AxisCase cases[] = {
      {M::Horizontal, 0, 0.25f, {-0.5f, -0.5f, -0.25f, 0.5f}, {0, 0, 0.25f, 1}},
      {M::Horizontal, 1, 0.25f, {0.25f, -0.5f, 0.5f, 0.5f}, {0.75f, 0, 1, 1}},
      {M::Vertical, 0, 0.5f, {-0.5f, -0.5f, 0.5f, 0}, {0, 0, 1, 0.5f}},
      {M::Vertical, 1, 0.5f, {-0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 1, 1}},
  };
  QuadCutoff& q = Cutoff();
  // The same component runs through all the rows, so each row sets method, origin and amount and
  // takes nothing from the row before.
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
  // Half of a full turn fills two of the four quarters, and each is a quad with its own four
  // vertices. Corners that meet, such as the centre, appear once per quarter.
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
  // The second quad repeats the index pattern of the first, moved up by 4.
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
  // The fill is shared out over the pieces. Radial 180 has two halves: 0.25 reaches into the first
  // only (4 vertices), 0.75 fills the first and half of the second (8). Radial 360 has four
  // quarters: 0.1 x 4 = 0.4 touches one, 0.9 x 4 = 3.6 touches all four (16). A full 1.0 is not
  // split at all and gives one plain quad.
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
  // The kept triangle still has three of the quad's corners, so its extents are those of the whole
  // quad.
  const Box b = BoxOf(XY(q.mesh()));
  EXPECT_FLOAT_EQ(b.x0, -0.5f);
  EXPECT_FLOAT_EQ(b.x1, 0.5f);
  EXPECT_FLOAT_EQ(b.y0, -0.5f);
  EXPECT_FLOAT_EQ(b.y1, 0.5f);
  // The cut runs at 45 degrees out of the lower-left corner, so both its ends have x equal to y.
  // The check asks for at least two because a triangle stored in four vertices has one to spare,
  // which may lie on that line as well.
  int onDiagonal = 0;
  for (Vector3 v : q.mesh().vertices)
    if (std::fabs(v.x - v.y) < 1e-5f) ++onDiagonal;
  EXPECT_GE(onDiagonal, 2);
}

// Whether `p` lies in one of the mesh's triangles (either winding).
bool Covers(const Engine::Mesh& m, Vector2 p) {
  // Twice the signed area of the triangle a, b, c: positive when c lies to the left of the line
  // from a to b, zero when it lies on it.
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  // Written as t + 2 < size because size() - 2 would wrap round to a huge unsigned number for an
  // empty list.
  for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    const Vector2 a = m.vertices[static_cast<std::size_t>(m.triangles[t])].xy();
    const Vector2 b = m.vertices[static_cast<std::size_t>(m.triangles[t + 1])].xy();
    const Vector2 c = m.vertices[static_cast<std::size_t>(m.triangles[t + 2])].xy();
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // A point is outside when it lies to the left of one edge and to the right of another. Zeros
    // count for neither side, so a point on an edge is covered. A triangle flattened to a line
    // covers nothing off that line, as its three values then add up to zero.
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive)) return true;
  }
  return false;
}

// A radial fill's sector: the sweep turns about `pivot` from the direction `start`, clockwise or
// not, through fill x `span` degrees. Angles are measured after scaling by `stretch`: a half of
// the quad counts as a square, so each half of a 180-degree sweep takes half the fill.
struct Sector {
  // `pivot` is in quad coordinates. Of `start` just the direction counts, since TurnFrom measures
  // an angle.
  Vector2 pivot, start;
  float span;
  // A left or right half is 0.5 wide and 1 high; {2, 1} makes it 1 by 1. The default suits the 90
  // and 360 degree fills, whose pieces are square already.
  Vector2 stretch{1, 1};
};

// The angle in degrees, in [0, 360), from `start` to `v` turning clockwise or counter-clockwise.
float TurnFrom(Vector2 start, Vector2 v, bool clockwise) {
  // The cross and dot products give the signed angle, counter-clockwise positive. From up (0, 1)
  // to right (1, 0) they are -1 and 0, so -90 degrees: clockwise that is 90, counter-clockwise -90
  // + 360 = 270.
  const float ccw = std::atan2(start.x * v.y - start.y * v.x, start.x * v.x + start.y * v.y);
  float degrees = (clockwise ? -ccw : ccw) * 180 / std::numbers::pi_v<float>;
  if (degrees < 0) degrees += 360;
  return degrees;
}

// Checks the fill by area instead of by vertex list: a grid of points is laid over the quad, and a
// point must be covered by the mesh exactly when its angle about the pivot is less than the swept
// angle. The result does not depend on how the mesh is divided into triangles.
TEST_F(QuadsTest, RadialFillsCoverTheSectorOfTheirOriginInBothDirections) {
  using M = QuadCutoff::FillMethod;
  const Vector2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
  const Vector2 wide{2, 1}, tall{1, 2};  // halves side by side, halves one above the other
  // Radial 90 turns about corner 0 lower left, 1 upper left, 2 upper right, 3 lower right;
  // radial 180 about the middle of side 0 bottom, 1 left, 2 top, 3 right; radial 360 about the
  // centre, from 0 below, 1 right, 2 above, 3 left. Counter-clockwise starts where clockwise ends.
  struct Case {
    M method;
    int origin;
    bool clockwise;
    Sector sector;
  };
  // The rows with origin -1 repeat the sector of origin 3 and those with origin 4 the sector of
  // origin 0, because origins wrap around the four.
  const Case cases[] = {
      {M::Radial90, 0, true, {{-0.5f, -0.5f}, up, 90}},
      {M::Radial90, 1, true, {{-0.5f, 0.5f}, right, 90}},
      {M::Radial90, 2, true, {{0.5f, 0.5f}, down, 90}},
      {M::Radial90, 3, true, {{0.5f, -0.5f}, left, 90}},
      {M::Radial90, 0, false, {{-0.5f, -0.5f}, right, 90}},
      {M::Radial90, 1, false, {{-0.5f, 0.5f}, down, 90}},
      {M::Radial90, 2, false, {{0.5f, 0.5f}, left, 90}},
      {M::Radial90, 3, false, {{0.5f, -0.5f}, up, 90}},
      {M::Radial90, -1, true, {{0.5f, -0.5f}, left, 90}},
      {M::Radial90, 4, false, {{-0.5f, -0.5f}, right, 90}},
      {M::Radial180, 0, true, {{0, -0.5f}, left, 180, wide}},
      {M::Radial180, 1, true, {{-0.5f, 0}, up, 180, tall}},
      {M::Radial180, 2, true, {{0, 0.5f}, right, 180, wide}},
      {M::Radial180, 3, true, {{0.5f, 0}, down, 180, tall}},
      {M::Radial180, 0, false, {{0, -0.5f}, right, 180, wide}},
      {M::Radial180, 1, false, {{-0.5f, 0}, down, 180, tall}},
      {M::Radial180, 2, false, {{0, 0.5f}, left, 180, wide}},
      {M::Radial180, 3, false, {{0.5f, 0}, up, 180, tall}},
      {M::Radial180, -1, false, {{0.5f, 0}, up, 180, tall}},
      {M::Radial180, 4, true, {{0, -0.5f}, left, 180, wide}},
      {M::Radial360, 0, true, {{0, 0}, down, 360}},
      {M::Radial360, 1, true, {{0, 0}, right, 360}},
      {M::Radial360, 2, true, {{0, 0}, up, 360}},
      {M::Radial360, 3, true, {{0, 0}, left, 360}},
      {M::Radial360, 0, false, {{0, 0}, down, 360}},
      {M::Radial360, 1, false, {{0, 0}, right, 360}},
      {M::Radial360, 2, false, {{0, 0}, up, 360}},
      {M::Radial360, 3, false, {{0, 0}, left, 360}},
      {M::Radial360, -1, true, {{0, 0}, left, 360}},
      {M::Radial360, 4, false, {{0, 0}, down, 360}},
  };
  QuadCutoff& q = Cutoff();
  for (const Case& c : cases) {
    // The two amounts end in different pieces: for radial 180, 0.3 stops in the first half and 0.8
    // in the second; for radial 360 they stop in the second and the fourth quarter.
    for (float fill : {0.3f, 0.8f}) {
      SCOPED_TRACE(testing::Message()
                   << "method " << static_cast<int>(c.method) << " origin " << c.origin
                   << (c.clockwise ? " clockwise" : " ccw") << " fill " << fill);
      q.SetFillMethod(c.method);
      q.SetFillOrigin(c.origin);
      q.SetFillClockwise(c.clockwise);
      q.SetFillAmount(fill);
      const Engine::Mesh& m = q.mesh();
      ASSERT_FALSE(m.vertices.empty());
      for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        // Texture coordinates follow the cut positions.
        EXPECT_NEAR(m.uv[0][i].x, m.vertices[i].x + 0.5f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(m.uv[0][i].y, m.vertices[i].y + 0.5f, 1e-5f) << "vertex " << i;
      }
      // Degrees in the stretched space. For radial 180 at 0.3 this is 54, which is 60 percent of
      // the first half's 90.
      const float swept = fill * c.sector.span;
      int wrong = 0;
      for (int iy = 0; iy < 24; ++iy) {
        for (int ix = 0; ix < 24; ++ix) {
          // Takes the middle of each grid cell, so no point falls on the quad's border: the first
          // is at -0.5 + 0.5 / 24, about -0.479.
          const Vector2 p{-0.5f + (ix + 0.5f) / 24, -0.5f + (iy + 0.5f) / 24};
          const Vector2 v{(p.x - c.sector.pivot.x) * c.sector.stretch.x,
                          (p.y - c.sector.pivot.y) * c.sector.stretch.y};
          // Within 0.01 of the pivot the angle would hang on rounding. With 24 cells a side the
          // nearest point is about 0.029 away, so the test matters once the grid is changed.
          if (v.x * v.x + v.y * v.y < 1e-4f) continue;
          const float turn = TurnFrom(c.sector.start, v, c.clockwise);
          // Points on the sweep's two edges are left out.
          if (std::fabs(turn - swept) < 2 || turn < 2 || turn > 358) continue;
          // Mismatches are counted and checked once after the loops, as a wrong sector could
          // otherwise report hundreds of the 576 points.
          if (Covers(m, p) != (turn < swept)) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(QuadsTest, AnOriginFarOutsideTheFourWrapsAroundThem) {
  using M = QuadCutoff::FillMethod;
  QuadCutoff& q = Cutoff();
  q.SetFillAmount(0.6f);
  for (M method : {M::Radial90, M::Radial180, M::Radial360}) {
    q.SetFillMethod(method);
    for (int origin :
         {100000, -100001, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
      // The remainder in C++ takes the sign of the dividend: -100001 % 4 is -1, and adding 4
      // brings it to 3. Taking the remainder first also keeps the addition from overflowing at the
      // largest int.
      q.SetFillOrigin(((origin % 4) + 4) % 4);
      // A copy, because the next setter rebuilds the mesh that q.mesh() refers to.
      const std::vector<Vector3> expected = q.mesh().vertices;
      q.SetFillOrigin(origin);
      EXPECT_EQ(q.mesh().vertices, expected)
          << "method " << static_cast<int>(method) << " origin " << origin;
      EXPECT_EQ(q.fillOrigin(), origin) << "kept as set";
    }
  }
}

TEST_F(QuadsTest, TheNineSliceLeavesItsCentreOpenAndFillsItSeparately) {
  Engine::GameObject& frame = scene.CreateGameObject("Frame");
  auto& slice = frame.AddComponent<Tamsel::NineSlicedQuadOptimized>();
  Engine::GameObject& borders = scene.CreateGameObject("Borders", frame);
  Engine::GameObject& fill = scene.CreateGameObject("Fill", frame);
  // Both renderers are assigned before the first step, and the meshes are read after it.
  slice.quadBorders = &borders.AddComponent<Engine::MeshRenderer>();
  slice.quadFill = &fill.AddComponent<Engine::MeshRenderer>();
  scene.Step(0.02f);
  const Engine::Mesh& border = *borders.GetComponent<Engine::MeshFilter>()->mesh;
  const Engine::Mesh& centre = *fill.GetComponent<Engine::MeshFilter>()->mesh;
  // A 4 by 4 grid of vertices makes nine cells. Eight of them are drawn, with two triangles each:
  // 8 x 2 x 3 = 48 indices.
  ASSERT_EQ(border.vertices.size(), 16u);
  EXPECT_EQ(border.triangles.size(), 48u);
  // Vertices are numbered row by row from the lower left, so the centre cell has 5 and 6 below and
  // 9 and 10 above.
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
    // Border triangles may touch the centre cell with one or two corners; three would put the
    // triangle inside the opening.
    EXPECT_LT(inner, 3) << "triangle " << t / 3;
  }
  const Box opening = BoxOf(XY(centre));
  EXPECT_NEAR(opening.x0, -0.4f, 1e-6);
  EXPECT_NEAR(opening.x1, 0.4f, 1e-6);
  EXPECT_NEAR(opening.y0, -0.4f, 1e-6);
  EXPECT_NEAR(opening.y1, 0.4f, 1e-6);
  // The fill's corner at -0.4 is 0.1 from the quad's edge at -0.5, so its texture coordinate is
  // 0.1: the texture runs on from border to centre.
  EXPECT_EQ(centre.uv[0][0], (Vector2{0.1f, 0.1f}));
  // The bounds are those of the whole quad, although the centre's vertices reach just 0.4.
  EXPECT_EQ(centre.bounds, (Engine::Rect{-0.5f, -0.5f, 1, 1}));

  // The outer edge moves to 3 / 2 = 1.5 while the border keeps its thickness of 0.1, which puts
  // the inner edge at 1.4. No step is needed for the change to show.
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
  // Colours are listed by vertex: 0 upper right, 1 lower right, 2 upper left, 3 lower left. In the
  // TopLeftTopRight row the lower corners take the colour above them, in TopLeftBottomLeft the
  // right corners the colour to their left.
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
  // A number with no named mode must throw and not fall back to some colouring.
  g.colorMode = static_cast<Mode>(9);
  EXPECT_THROW(g.Generate(), std::invalid_argument);
  int draws = 0;
  g.colorMode = Mode::All;
  // The source gives 0.25, 0.5, 0.75, 0 and starts again. Twelve draws are three for each of the
  // four corners. The top-left corner takes the first three as red, green and blue, and its alpha
  // is not drawn but stays 1.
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
  // No colour has been set yet, and the first step paints all four vertices opaque black.
  EXPECT_EQ(filter.mesh->colors, std::vector<Engine::Color32>(4, Engine::Color32{0, 0, 0, 255}));
  colored.SetVertexColor({1, 0.5f, 0, 1});
  // 0.5 x 255 = 127.5 is rounded up to 128. The colours change inside the setter, without another
  // step.
  EXPECT_EQ(filter.mesh->colors[3], (Engine::Color32{255, 128, 0, 255}));
}

TEST_F(QuadsTest, LoopMoveRestsAtTheEndOrAroundTheStartOnTheFrameClock) {
  Engine::GameObject& o = scene.CreateGameObject("Mover");
  auto& mover = o.AddComponent<Tamsel::LoopMoveObject>();
  mover.duration = 1;
  mover.delayBetweenIterations = 1;
  mover.moveBy = {10, 0, 0};
  // Forward repeats every 2 s, so 2.25 is 0.25 into the second pass and gives 2.5. Reverse repeats
  // every 4 s, so 6.5 counts as 2.5, half-way back, and gives 5.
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
  // 1.5 s is the middle of the rest, so a frame more or less would not change the result.
  for (int i = 0; i < 75; ++i) scene.Step(0.02f);
  EXPECT_NEAR(o.transform().localPosition->x, 10, 1e-3);
}

TEST_F(QuadsTest, AutoDestroyRemovesItsObjectOnceTheTimeIsUp) {
  Engine::GameObject& o = scene.CreateGameObject("Spark");
  o.AddComponent<Tamsel::AutoDestroyAfterTime>().destroyAfterSeconds = 0.5f;
  // 20 frames make 0.4 s, short of the 0.5; the six after them bring it to 0.52.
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
  // ScreenUtils keeps a DPI it has read, so the cache is cleared after each change of the screen's
  // DPI.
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
  // Declared before the subscription, whose callback refers to it, and so destroyed after it.
  std::vector<std::string> warnings;
  Engine::LogSubscription subscription = Engine::Log::Subscribe([&](const Engine::LogMessage& m) {
    if (m.type == Engine::LogType::Warning) warnings.push_back(m.condition);
  });
  scene.Step(0.02f);
  // 50 DIP are 100 pixels at two pixels per DIP. 400 pixels show 10 units, 40 pixels to the unit,
  // so the width is 100 / 40 = 2.5 and the height 50 / 40 = 1.25.
  EXPECT_EQ(dipQuad.transform().localScale, (Vector3{2.5f, 1.25f, 1}));
  EXPECT_EQ(fullQuad.transform().localScale, (Vector3{10, 10, 1}));
  // Without a camera the quad keeps its scale and one warning is logged.
  EXPECT_EQ(lost.transform().localScale, (Vector3{1, 1, 1}));
  EXPECT_EQ(warnings, std::vector<std::string>{"No target camera set"});

  Engine::Screen::SetSize(800, 400);
  scene.Step(0.02f);
  subscription.Reset();
  // The orthographic size fixes the visible height at 10 units; the width follows the screen's
  // shape, 10 x 800 / 400 = 20.
  EXPECT_EQ(fullQuad.transform().localScale, (Vector3{20, 10, 1}));
  EXPECT_EQ(dipQuad.transform().localScale, (Vector3{2.5f, 1.25f, 1})) << "same pixels per unit";
  // The screen is static and outlasts the test, so the DPI set above must not reach the next one.
  Engine::Screen::SetDpi(0);
  Tamsel::Utils::ScreenUtils::ClearCachedDpi();
}

// Counts the copies made of the object it is on, and the copies woken.
class CopyCounter : public Engine::Component {
 public:
  // Kept outside the component, so the numbers can be read after the copies are gone.
  struct Counts {
    int copies = 0, copiesWoken = 0, copiesDestroyed = 0;
  };
  explicit CopyCounter(Counts& counts) : _counts(&counts) {}
  // Runs when the template is cloned. It passes on the pointer to the same counts and marks the
  // new object, so waking or destroying the original is not counted.
  CopyCounter(const CopyCounter& other) : Component(other), _counts(other._counts), _copy(true) {
    ++_counts->copies;
  }

 protected:
  void Awake() override {
    if (_copy) ++_counts->copiesWoken;
  }
  void OnDestroy() override {
    if (_copy) ++_counts->copiesDestroyed;
  }

 private:
  Counts* _counts;
  bool _copy = false;
};

TEST_F(QuadsTest, ThePreloaderCopiesEachTemplateAndDestroysTheCopy) {
  struct Case {
    const char* name;
    bool templateActive;
    int copiesWoken;  // an inactive copy is loaded but never woken
  };
  for (const Case& c : {Case{"active template", true, 1}, Case{"inactive template", false, 0}}) {
    SCOPED_TRACE(c.name);
    // A scene for each case, so rootObjects() counts nothing but the two objects made here.
    Engine::Scene own;
    CopyCounter::Counts counts;
    Engine::GameObject& original = own.CreateGameObject("Template");
    original.AddComponent<Engine::MeshFilter>();
    original.AddComponent<CopyCounter>(counts);
    original.SetActive(c.templateActive);
    // Set up before it wakes, as a scene file would have it.
    Engine::GameObject& holder = own.CreateGameObject("Preloader");
    holder.SetActive(false);
    // Three entries, one of them null: the null is skipped and the repeated template is copied
    // again, hence two copies.
    holder.AddComponent<Tamsel::AssetPreloader>().preloadTemplates = {&original, nullptr,
                                                                      &original};
    holder.SetActive(true);
    own.Step(0.02f);
    EXPECT_EQ(counts.copies, 2) << "one copy per template entry";
    EXPECT_EQ(counts.copiesWoken, 2 * c.copiesWoken);
    EXPECT_EQ(own.rootObjects().size(), 2u) << "the template and the preloader only";
    // The destroy callback goes with waking, so for the inactive template this is 0, and the root
    // count above shows that its copies are gone too.
    EXPECT_EQ(counts.copiesDestroyed, 2 * c.copiesWoken) << "a woken copy is destroyed";
    own.Step(0.02f);
    EXPECT_EQ(counts.copies, 2) << "copied at creation only";
  }
}

}  // namespace
