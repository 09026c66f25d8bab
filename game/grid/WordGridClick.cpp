// WordGrid: click-to-select, the anchor, its ring and the back key that drops it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/grid/GridGeometry.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "platform/engine/Camera.h"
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
  const Engine::Camera* camera = gameCamera ? gameCamera : Engine::Camera::main();
  const float cellPixels = camera ? _currentCellSize / (2 * camera->orthographicSize) *
                                        static_cast<float>(Engine::Screen::height())
                                  : 0;
  const float width = std::max(RingMinWidthPixels, RingWidthRatio * cellPixels);
  const float radius = RingRadiusRatio * _currentCellSize;
  const Vector3 centre = _anchor->transform().localPosition;
  const Engine::Color32 color = _letterColor.ToColor32();
  for (int i = 0; i < RingSegments; ++i) {
    const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / RingSegments;
    const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / RingSegments;
    Engine::GameObject& object = scene().CreateGameObject("AnchorRing", &transform());
    auto& line = object.AddComponent<Engine::Line>();
    line.width = width;
    line.useWorldSpace = false;
    // In front of the capsules, behind the letters' own depth.
    line.points = {
        Vector3{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0), 0.5f},
        Vector3{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1), 0.5f}};
    line.color = color;
    _anchorRing.push_back(&line);
  }
}
