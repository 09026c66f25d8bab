// WordGrid: click-to-select, the anchor and its ring, the keyboard cursor, the grid on screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "app/native/PluginPopupHost.h"
#include "game/grid/GridGeometry.h"
#include "game/grid/IWordGridHost.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FocusNavigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Line.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"

using Engine::Vector2Int;
using Engine::Vector3;

namespace {

constexpr int RingSegments = 20;
constexpr float RingRadiusRatio = 0.46f;  // of the cell size
constexpr float RingWidthRatio = 0.07f;   // of the cell size in pixels
constexpr float RingMinWidthPixels = 2;

bool InStraightLine(Vector2Int a, Vector2Int b) {
  const int dx = b.x - a.x, dy = b.y - a.y;
  return dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy);
}

}  // namespace

void WordGrid::Update() {
  // Taken before anything else closes on the same key: the anchor is the innermost state.
  if (_anchor && Engine::BackKey::Pending()) {
    Engine::BackKey::Take(true);
    DropAnchor();
  }
  UpdateCursor();
}

void WordGrid::UpdateCursor() {
  using Engine::Input;
  using Engine::KeyCode;
  if (!_puzzle || !_inputHandler || !_inputHandler->enabled()) return;
  // A dialog over the grid has the keyboard: its keys never move or confirm the cursor.
  const auto* host = Tamsel::NativePlugin::PluginPopupHost::Instance();
  if ((host && host->openCount() > 0) || (gameCanvas && gameCanvas->KeyboardTakenFromGrid()))
    return;
  // Presses that shared a frame each count; rows count up the screen.
  const KeyCode keys[] = {KeyCode::Left,   KeyCode::Right,   KeyCode::Up,       KeyCode::Down,
                          KeyCode::UpLeft, KeyCode::UpRight, KeyCode::DownLeft, KeyCode::DownRight,
                          KeyCode::Home,   KeyCode::End,     KeyCode::PageUp,   KeyCode::PageDown};
  int presses[std::size(keys)] = {};
  int total = 0;
  for (std::size_t i = 0; i < std::size(keys); ++i)
    total += presses[i] = Input::GetKeyPresses(keys[i]);
  Engine::FocusNavigator* focus = Engine::FocusNavigator::current();
  if (total > 0) {
    // The cursor keys take the keyboard from the focus ring, so Enter then confirms on the grid.
    if (focus) focus->HideRing();
    if (!_cursor) {
      // The first press shows the cursor on the top-left cell; the frame's other presses move it.
      _cursor = Vector2Int{0, _puzzle->Height() - 1};
      for (int& n : presses)
        if (n > 0) {
          --n;
          break;
        }
    }
    const int left = presses[0], right = presses[1], up = presses[2], down = presses[3];
    const int upLeft = presses[4], upRight = presses[5], downLeft = presses[6],
              downRight = presses[7];
    const int last = _puzzle->Width() - 1, top = _puzzle->Height() - 1;
    // Each diagonal press moves both ways or not at all, so it stays on its diagonal at an edge.
    Vector2Int at = *_cursor;
    const auto diagonal = [&](int count, int dx, int dy) {
      for (int n = 0; n < count; ++n) {
        const Vector2Int next{at.x + dx, at.y + dy};
        if (next.x < 0 || next.x > last || next.y < 0 || next.y > top) break;
        at = next;
      }
    };
    diagonal(upLeft, -1, 1);
    diagonal(upRight, 1, 1);
    diagonal(downLeft, -1, -1);
    diagonal(downRight, 1, -1);
    at = Vector2Int{std::clamp(at.x + right - left, 0, last), std::clamp(at.y + up - down, 0, top)};
    if (presses[8] > 0) at.x = 0;     // Home: the row's first cell
    if (presses[9] > 0) at.x = last;  // End: its last
    if (presses[10] > 0) at.y = top;  // Page Up: the column's top cell
    if (presses[11] > 0) at.y = 0;    // Page Down: its bottom
    _cursor = at;
    ShowCursorBox();
  }
  const bool ringHasKeys = focus && focus->ringVisible();
  if (_cursor && !ringHasKeys &&
      (Input::GetKeyDown(KeyCode::Enter) || Input::GetKeyDown(KeyCode::Space))) {
    if (LetterCell* cell = _grid[*_cursor]) OnCellClicked(cell);
  }
}

void WordGrid::HideCursor() {
  _cursor.reset();
  for (Engine::Line* line : _cursorBox) scene().Destroy(line->gameObject());
  _cursorBox.clear();
}

void WordGrid::ShowCursorBox() {
  for (Engine::Line* line : _cursorBox) scene().Destroy(line->gameObject());
  _cursorBox.clear();
  if (!_cursor || !_grid.Contains(*_cursor) || !_grid[*_cursor]) return;
  const Vector3 c = _grid[*_cursor]->transform().localPosition;
  const float h = 0.5f * _currentCellSize * 0.94f;
  const Vector3 corners[4] = {{c.x - h, c.y - h, 0.5f},
                              {c.x + h, c.y - h, 0.5f},
                              {c.x + h, c.y + h, 0.5f},
                              {c.x - h, c.y + h, 0.5f}};
  for (int i = 0; i < 4; ++i)
    _cursorBox.push_back(&CreateMarkLine("CursorBox", corners[i], corners[(i + 1) % 4]));
}

Engine::Line& WordGrid::CreateMarkLine(const char* name, Vector3 a, Vector3 b) {
  const Engine::Camera* camera = gameCamera ? gameCamera : Engine::Camera::main();
  const float cellPixels = camera ? _currentCellSize / (2 * camera->orthographicSize) *
                                        static_cast<float>(Engine::Screen::height())
                                  : 0;
  Engine::GameObject& object = scene().CreateGameObject(name, &transform());
  auto& line = object.AddComponent<Engine::Line>();
  line.width = std::max(RingMinWidthPixels, RingWidthRatio * cellPixels);
  line.useWorldSpace = false;
  line.points = {a, b};
  line.color = _letterColor.ToColor32();
  return line;
}

void WordGrid::OnCellClicked(LetterCell* cell) {
  if (!_puzzle || !cell) {
    DropAnchor();
    return;
  }
  if (!_anchor) {
    _anchor = cell;
    ShowAnchorRing();
    return;
  }
  if (cell == _anchor) {
    DropAnchor();
    return;
  }
  if (!InStraightLine(_anchor->point, cell->point)) {
    _anchor = cell;
    ShowAnchorRing();
    return;
  }
  // The same path a drag from the anchor to the clicked letter takes.
  LetterCell& from = *_anchor;
  DropAnchor();
  OnDragStarted(from);
  OnDrag(from, cell->transform().position());
  OnDragFinished();
}

void WordGrid::DropAnchor() {
  _anchor = nullptr;
  for (Engine::Line* line : _anchorRing) scene().Destroy(line->gameObject());
  _anchorRing.clear();
}

float WordGrid::CellWindowPixels() const {
  const Engine::Camera* camera = gameCamera ? gameCamera : Engine::Camera::main();
  if (!camera || !_puzzle) return 0;
  const LetterCell* a = _grid[{0, 0}];
  if (!a) return 0;
  const Vector3 p = a->transform().position();
  const Vector3 s0 = camera->WorldToScreenPoint(p);
  const Vector3 s1 = camera->WorldToScreenPoint(p + Vector3{_currentCellSize, 0, 0});
  return std::fabs(s1.x - s0.x);
}

Engine::Rect WordGrid::WindowRect() const {
  const Engine::Camera* camera = gameCamera ? gameCamera : Engine::Camera::main();
  if (!camera || !_puzzle) return {};
  const LetterCell* first = _grid[{0, 0}];
  const LetterCell* last = _grid[{_puzzle->Width() - 1, _puzzle->Height() - 1}];
  if (!first || !last) return {};
  const Vector3 a = camera->WorldToScreenPoint(first->transform().position());
  const Vector3 b = camera->WorldToScreenPoint(last->transform().position());
  const float half = CellWindowPixels() / 2;
  const float left = std::min(a.x, b.x) - half, right = std::max(a.x, b.x) + half;
  const float bottom = std::min(a.y, b.y) - half, top = std::max(a.y, b.y) + half;
  const float height = static_cast<float>(Engine::Screen::height());
  return {left, height - top, right - left, top - bottom};
}

void WordGrid::ShowAnchorRing() {
  for (Engine::Line* line : _anchorRing) scene().Destroy(line->gameObject());
  _anchorRing.clear();
  if (!_anchor) return;
  const float radius = RingRadiusRatio * _currentCellSize;
  const Vector3 centre = _anchor->transform().localPosition;
  for (int i = 0; i < RingSegments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / RingSegments;
    const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / RingSegments;
    // In front of the capsules, behind the letters' own depth.
    _anchorRing.push_back(&CreateMarkLine(
        "AnchorRing",
        Vector3{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0), 0.5f},
        Vector3{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1), 0.5f}));
  }
}
