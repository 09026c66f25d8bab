// Change marking: tracked fields mark only real changes, and a checked run stops at a change
// of the picture that no mark announced (what a window would have missed).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tracked.h"
#include "platform/headless/HeadlessBackend.h"

namespace Engine {
namespace {

// Both tests watch the mark that announces a change of state. The first applies a table of edits
// to two tracked fields and compares StateVersion before and after each. The second turns on the
// process-wide check, edits a mesh behind the tracked fields' back, and expects the run to survive
// when the edit is marked and to die when it is not.
TEST(TrackedField, MarksOnlyAChangedValue) {
  Tracked<Vector2> position{Vector2{1, 2}};
  Tracked<std::string> text = "a";
  struct Case {
    const char* what;
    void (*change)(Tracked<Vector2>&, Tracked<std::string>&);
    bool marks;
  };
  // The cases share both fields and depend on their order: the vector goes from {1,2} to {3,2},
  // then {3,5}, then {4,5}. "An edit that leaves the value" sets x to 3, which is no change only
  // because the case before it did so.
  const Case cases[] = {
      {"the same vector",
       [](auto& p, auto&) {
         p = Vector2{1, 2};
       },
       false},
      {"another vector",
       [](auto& p, auto&) {
         p = {3, 2};
       },
       true},
      {"an edit that leaves the value", [](auto& p, auto&) { p.edit()->x = 3; }, false},
      {"an edit of one part", [](auto& p, auto&) { p.edit()->y = 5; }, true},
      {"a sum that adds nothing", [](auto& p, auto&) { p += Vector2{}; }, false},
      {"a sum",
       [](auto& p, auto&) {
         p += Vector2{1, 0};
       },
       true},
      {"the same text", [](auto&, auto& t) { t = "a"; }, false},
      {"another text", [](auto&, auto& t) { t = std::string("b"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = StateVersion();
    c.change(position, text);
    EXPECT_EQ(StateVersion() != before, c.marks);
  }
  EXPECT_EQ(position.get(), (Vector2{4, 5}));
  EXPECT_EQ(text.get(), "b");
}

TEST(ChangeMarksDeathTest, AnUnmarkedChangeOfThePictureStopsACheckedRun) {
  // In this style the child process starts the test binary afresh and runs this test up to the
  // death statement, instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool checked = ChangeMarksChecked();
  SetChangeMarksChecked(true);
  HeadlessBackend backend({60, 40, 160, 1.0f / 60, {}});
  backend.scene().CreateGameObject("Camera").AddComponent<Camera>();
  GameObject& quad = backend.scene().CreateGameObject("Quad");
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->triangles = {0, 1, 2};
  quad.AddComponent<MeshFilter>().mesh = mesh;
  quad.AddComponent<MeshRenderer>();
  // Gives the check a first picture to compare the later ones with.
  backend.Step();

  // A mesh's contents are not tracked fields: editing them in place needs a mark.
  mesh->vertices[1].x = 2;
  // The counterpart of the death below: the same kind of edit passes once it is marked, so only
  // the missing mark can explain the stop.
  MarkStateChanged();
  backend.Step();
  // The block runs in the child process; the parent's mesh keeps x = 2.
  EXPECT_DEATH(
      {
        mesh->vertices[1].x = 3;
        backend.Step();
      },
      "picture changed with no change marked");
  SetChangeMarksChecked(checked);
}

}  // namespace
}  // namespace Engine
