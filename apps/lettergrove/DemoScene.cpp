// The engine demonstration scene (see DemoScene.h).
#include "apps/lettergrove/DemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/widgets/Label.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Line.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"

using namespace Engine;

namespace {

// Builds the scene in one pass and leaves a single component behind to keep it fitted to the
// screen. BuildDemoScene makes the camera, then a grid object whose child letters and capsule
// lines it registers in DemoGrid, then the word list on a canvas. kHiddenWords feeds the letters,
// the first capsules and the list entries, so an edit there shows in all three. Letter positions,
// letter sizes and line widths are not set while building: DemoGrid works them out in Start and
// again whenever the screen size differs from the last one it used.
constexpr int kColumns = 12;
constexpr int kRows = 16;
constexpr float kOrthographicSize = 10;
constexpr float kGridShare =
    0.66f;  // of the screen height, from the top; the word list has the rest

constexpr Color kBackground{0.957f, 0.937f, 0.902f};
constexpr Color kLetterColor{0.18f, 0.20f, 0.25f};
constexpr Color kPanelColor{0.99f, 0.98f, 0.97f};
constexpr Color kWordColor{0.18f, 0.20f, 0.25f};
constexpr Color kFoundWordColor{0.62f, 0.64f, 0.67f};
constexpr std::array<Color32, 4> kLineColors{
    {{242, 166, 90, 153}, {86, 180, 169, 153}, {160, 120, 220, 153}, {240, 110, 120, 153}}};

// Letter i sits at column + i * dx, row + i * dy. GRID starts at column 7, row 7 and steps (1,
// -1), so it climbs to column 10, row 4. Every letter must land inside the 12 x 16 grid, because
// MakeLetters writes the cells without a bounds check.
struct HiddenWord {
  const char* word;
  int column, row;  // first letter; rows count from the top
  int dx, dy;       // step per letter, dy downwards
  bool found;
};
// Placed by hand so that no two words disagree on a shared cell.
constexpr HiddenWord kHiddenWords[] = {
    {"LETTERGROVE", 0, 1, 1, 0, true}, {"CAPSULE", 1, 3, 1, 1, true},
    {"SEARCH", 11, 3, 0, 1, false},    {"PUZZLE", 3, 12, 1, 0, false},
    {"GRID", 7, 7, 1, -1, false},      {"WORD", 0, 8, 0, 1, false},
    {"ENGINE", 2, 14, 1, 0, false},    {"MESH", 9, 8, 0, 1, false},
};
constexpr const char* kMoreWords[] = {
    "ANCHOR", "BRANCH",  "CANVAS",  "DRAG",   "EASE",   "FRAME",  "GLYPH", "HINT",
    "INPUT",  "JOIN",    "KERNING", "LAYOUT", "MARGIN", "NODE",   "ORBIT", "PIXEL",
    "QUAD",   "ROUTINE", "SCALE",   "TWEEN",  "UNIT",   "VECTOR", "WIDTH", "AXIS",
    "YIELD",  "ZOOM",    "CAMERA",  "COLOR",  "DEPTH",  "SCENE",  "TOUCH", "SPLASH"};

// Fills every cell with pseudo-random letters first and then writes the hidden words over them; in
// the other order the filler would erase the words.
std::array<std::string, kRows> MakeLetters() {
  std::array<std::string, kRows> rows;
  std::uint32_t state = 20240611u;  // a fixed filler, the same on every run
  for (std::string& row : rows) {
    row.resize(kColumns);
    for (char& c : row) {
      state = state * 1664525u + 1013904223u;
      // The letter comes from the upper half of the state, since the low bits of a generator that
      // wraps at a power of two repeat after short cycles.
      c = static_cast<char>('A' + (state >> 16) % 26);
    }
  }
  for (const HiddenWord& w : kHiddenWords) {
    for (int i = 0; w.word[i]; ++i)
      rows[static_cast<std::size_t>(w.row + i * w.dy)]
          [static_cast<std::size_t>(w.column + i * w.dx)] = w.word[i];
  }
  return rows;
}

struct CapsuleSpan {
  int column0, row0, column1, row1;
  Color32 color;
};

// Returns exactly `count` spans for a count of 0 or more. Found words come first, in table order,
// and generated spans fill up the rest; a count of 1 yields LETTERGROVE alone.
std::vector<CapsuleSpan> MakeCapsules(int count) {
  std::vector<CapsuleSpan> spans;
  for (const HiddenWord& w : kHiddenWords) {
    if (!w.found || static_cast<int>(spans.size()) >= count) continue;
    // Steps between the first and last letter, one fewer than the letters: CAPSULE has 7, so n is
    // 6 and the span runs from (1, 3) to (7, 9).
    const int n = static_cast<int>(std::char_traits<char>::length(w.word)) - 1;
    spans.push_back({w.column, w.row, w.column + n * w.dx, w.row + n * w.dy,
                     kLineColors[spans.size() % kLineColors.size()]});
  }
  // The rest walk the grid in the eight directions, two to six cells long.
  static constexpr int kSteps[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                       {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  std::uint32_t state = 7u;
  while (static_cast<int>(spans.size()) < count) {
    state = state * 1664525u + 1013904223u;
    const int i = static_cast<int>(spans.size());
    const int* step = kSteps[i % 8];
    const int length = 1 + static_cast<int>((state >> 20) % 5);
    // The start is clamped so that the far end stays on the grid too. With step -1 and length 5
    // the column lies in 5 to 11, with step +1 in 0 to 6. The longest walk is shorter than either
    // side of the grid, which keeps the lower bound below the upper one, as std::clamp requires.
    const int c0 =
        std::clamp(static_cast<int>((state >> 8) % kColumns), std::max(0, -step[0] * length),
                   kColumns - 1 - std::max(0, step[0] * length));
    const int r0 =
        std::clamp(static_cast<int>((state >> 12) % kRows), std::max(0, -step[1] * length),
                   kRows - 1 - std::max(0, step[1] * length));
    spans.push_back({c0, r0, c0 + step[0] * length, r0 + step[1] * length,
                     kLineColors[static_cast<std::size_t>(i) % kLineColors.size()]});
  }
  return spans;
}

// Sizes and places the letters and capsules for the current screen; refits when it changes.
class DemoGrid : public Component {
 public:
  // These fields must be filled before Start runs, as Fit uses them unchecked: `camera` set, one
  // letter per cell, and spans[i] describing lines[i]. The pointers do not own their components.
  Camera* camera = nullptr;
  std::vector<TextMesh*> letters;  // row-major, rows from the top
  std::vector<Line*> lines;
  std::vector<CapsuleSpan> spans;

 protected:
  void Start() override { Fit(); }
  void Update() override {
    if (Screen::width() != _width || Screen::height() != _height) Fit();
  }

 private:
  // Centre of a cell relative to the grid object, whose origin is the middle of the grid. Column 0
  // lies 5.5 cells to the left and row 0 lies 7.5 cells up, since rows count downwards while y
  // grows upwards.
  Vector3 CellCentre(int column, int row) const {
    return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * _cell,
            ((kRows - 1) / 2.0f - static_cast<float>(row)) * _cell, 0};
  }

  void Fit() {
    _width = Screen::width();
    _height = Screen::height();
    const Vector2 world = camera->worldSize();
    // The tighter of the two directions sets the square cell, and 0.94 leaves a margin. In a world
    // 12 wide and 20 high the width allows 0.94 and the height 20 * 0.66 * 0.94 / 16, about 0.78,
    // so the height decides.
    _cell = std::min(world.x * 0.94f / kColumns, world.y * kGridShare * 0.94f / kRows);
    // Centres the grid in its share of the screen, measured down from the top edge at y = 10. For
    // a world 20 high the share is 13.2, which puts the centre at 3.4.
    transform().localPosition = {0, kOrthographicSize - world.y * kGridShare / 2, 0};
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        TextMesh& letter = *letters[static_cast<std::size_t>(row * kColumns + column)];
        letter.transform().localPosition = CellCentre(column, row);
        letter.fontSize = _cell * 0.8f;
      }
    }
    // Line ends are given in grid units but the width in pixels, so the width alone needs this
    // factor.
    const float pixelsPerUnit = camera->view().pixelsPerWorldUnit();
    const float half = _cell / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const CapsuleSpan& s = spans[i];
      // Half a cell beyond both end cells along the word (to the corners on diagonals).
      Vector3 a = CellCentre(s.column0, s.row0), b = CellCentre(s.column1, s.row1);
      // The sign of the direction along each axis. CAPSULE goes right and down, giving sx = 1 and
      // sy = -1, so its start moves up and left and its end down and right.
      const float sx = static_cast<float>((s.column1 > s.column0) - (s.column1 < s.column0));
      const float sy = static_cast<float>((s.row1 < s.row0) - (s.row1 > s.row0));  // y up
      // A span of one cell has no direction; widening it sideways keeps its two ends apart.
      if (sx == 0 && sy == 0) {
        a.x -= half;
        b.x += half;
      } else {
        a = a - Vector3{sx, sy, 0} * half;
        b = b + Vector3{sx, sy, 0} * half;
      }
      a.z = b.z = 1;  // behind the letters
      lines[i]->points = {a, b};
      lines[i]->width = 0.8f * _cell * pixelsPerUnit;
    }
  }

  // No screen has this size, so the stored size counts as out of date until Fit has run.
  int _width = -1, _height = -1;
  float _cell = 1;
};

// Adds a child whose rectangle is exactly the anchor box given as fractions of the parent, because
// sizeDelta adds nothing to it. Wrapping is off so that a word stays on one line.
Text& AddLabel(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchorMin,
               Vector2 anchorMax) {
  GameObject& object = scene.CreateGameObject(name, parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {0, 0};
  Tamsel::LabelStyle style;
  style.wordWrap = false;
  return Tamsel::AddLabel(object, style);
}

// Expects labelCount to be 0 or more. The panel takes the strip below the grid, its top at 1 -
// 0.66 - 0.01 = 0.33 of the height.
void BuildWordList(Scene& scene, int labelCount) {
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  auto& canvas = canvasObject.AddComponent<Canvas>();
  // Density-independent units: one unit is one pixel at 160 dpi.
  canvas.scaleFactor = Screen::dpi() > 0 ? Screen::dpi() / 160 : 1;
  canvasObject.AddComponent<GraphicRaycaster>();

  GameObject& panel = scene.CreateGameObject("WordList", canvasObject);
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.anchorMin = {0.03f, 0.02f};
  panelRect.anchorMax = {0.97f, 1 - kGridShare - 0.01f};
  panelRect.sizeDelta = {0, 0};
  auto& panelImage = panel.AddComponent<Image>();
  panelImage.color = kPanelColor;
  panelImage.cornerRadius = 12;

  std::vector<std::string> words;
  int found = 0, hidden = 0;
  // The counter covers just the hidden words that fit the list: 8 labels give 2 / 8, while 3
  // labels give 2 / 3.
  for (const HiddenWord& w : kHiddenWords) {
    if (static_cast<int>(words.size()) >= labelCount) break;
    words.emplace_back(w.word);
    ++hidden;
    found += w.found ? 1 : 0;
  }
  // Starts over when the extra words run out: 40 labels use each of the 32 once, and the 41st is
  // ANCHOR again.
  for (std::size_t i = 0; static_cast<int>(words.size()) < labelCount; ++i) {
    words.emplace_back(kMoreWords[i % std::size(kMoreWords)]);
  }

  Text& title = AddLabel(scene, panel, "Counter", {0.05f, 0.8f}, {0.95f, 0.97f});
  title.text = "Words found <color=#E07A2F>" + std::to_string(found) + "</color> / " +
               std::to_string(hidden);
  title.font = "Sans Bold";
  title.fontSize = 20;
  title.color = kWordColor;
  title.alignment = TextAnchor::MiddleCenter;

  const int columns = labelCount <= 8 ? 2 : 4;
  // Rounds up, so 9 labels in 4 columns take 3 rows. The minimum of 1 keeps the division below
  // valid for an empty list.
  const int rows = std::max(1, (labelCount + columns - 1) / columns);
  const float top = 0.78f, bottom = 0.04f;
  const float rowShare = (top - bottom) / static_cast<float>(rows);
  for (int i = 0; i < labelCount; ++i) {
    const int column = i % columns, row = i / columns;
    // Each label gets an equal box, filled row by row from the top. With 8 labels a row is 0.185
    // high, so label 5 (column 1, row 2) starts at x = 0.5 and has its top at y = 0.41.
    const float x0 = 0.04f + 0.92f * static_cast<float>(column) / static_cast<float>(columns);
    const float y1 = top - rowShare * static_cast<float>(row);
    Text& label = AddLabel(scene, panel, "Word", {x0, y1 - rowShare},
                           {x0 + 0.92f / static_cast<float>(columns), y1});
    label.text = words[static_cast<std::size_t>(i)];
    label.fontSize = labelCount <= 8 ? 18 : 11;
    label.alignment = TextAnchor::MiddleCenter;
    // The list opens with the hidden words in table order, so i indexes both; the test against
    // `hidden` comes first to keep the later words from reading past the table.
    const bool isFound = i < hidden && kHiddenWords[i].found;
    label.color = isFound ? kFoundWordColor : kWordColor;
  }
}

}  // namespace

void BuildDemoScene(Scene& scene, const DemoSceneOptions& options) {
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = kOrthographicSize;
  camera.backgroundColor = kBackground;
  camera.isMainCamera = true;

  GameObject& gridObject = scene.CreateGameObject("Grid");
  auto& grid = gridObject.AddComponent<DemoGrid>();
  grid.camera = &camera;
  const std::array<std::string, kRows> rows = MakeLetters();
  // Letters must be appended row by row, since Fit finds one at row * kColumns + column.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      GameObject& cell = scene.CreateGameObject("Letter", gridObject);
      auto& letter = cell.AddComponent<TextMesh>();
      letter.text =
          std::string(1, rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
      letter.font = "Sans Bold";
      letter.color = kLetterColor;
      letter.richText = false;
      grid.letters.push_back(&letter);
    }
  }
  // A negative count is treated as none. The lines are then made from this vector in order, which
  // pairs lines[i] with spans[i].
  grid.spans = MakeCapsules(std::max(0, options.capsules));
  auto material = std::make_shared<const LineMaterial>();
  for (const CapsuleSpan& span : grid.spans) {
    GameObject& lineObject = scene.CreateGameObject("Line", gridObject);
    auto& line = lineObject.AddComponent<Line>();
    // The points are relative to the grid object, so the capsules move with the letters when Fit
    // shifts it.
    line.useWorldSpace = false;
    line.color = span.color;
    line.material = material;
    grid.lines.push_back(&line);
  }
  BuildWordList(scene, std::max(0, options.labels));
  Log::Info("Demo scene: " + std::to_string(kColumns) + " x " + std::to_string(kRows) +
            " letters, " + std::to_string(grid.lines.size()) + " capsules, " +
            std::to_string(std::max(0, options.labels)) + " labels");
}
