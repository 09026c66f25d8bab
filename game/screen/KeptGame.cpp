// KeptGame: the notice strip under the top bar, the kept game's texts and the window it needs.
#include "game/screen/KeptGame.h"

#include <algorithm>
#include <cmath>

#include "app/layout/ScreenUtils.h"
#include "app/localization/Loc.h"
#include "game/grid/WordGrid.h"
#include "game/scene/SceneFactory.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

void KeptGameNotice::Awake() {
  // The strip is a child object, so hiding it leaves this component active and a later Show can
  // bring it back.
  Engine::GameObject& strip = scene().CreateGameObject("KeptGameNotice", gameObject());
  SceneFactory::MakeRect(strip, {0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, -topOffset});
  auto& image = strip.AddComponent<Engine::Image>();
  image.color = Engine::Color(0.12f, 0.12f, 0.12f, 0.85f);
  // Lets touches pass through the strip to what lies under it.
  image.raycastTarget = false;
  _label = &SceneFactory::Label(scene(), strip, "Text", fontSize, Engine::TextAnchor::MiddleCenter);
  _label->color = Engine::Color(1, 1, 1, 1);
  _label->wordWrap = true;
  strip.SetActive(false);
  _strip = &strip;
}

// A second call replaces the text and restarts the time. Before Awake has built the strip, only
// the text and the time are stored.
void KeptGameNotice::Show(const std::string& text) {
  _text = text;
  _remaining = showSeconds;
  if (!_strip) return;
  _label->text = text;
  _strip->SetActive(true);
  _strip->transform().SetAsLastSibling();
}

void KeptGameNotice::Hide() {
  _remaining = 0;
  if (_strip) _strip->SetActive(false);
}

bool KeptGameNotice::shown() const {
  return _strip && _strip->activeSelf();
}

const std::string& KeptGameNotice::text() const {
  return _text;
}

void KeptGameNotice::Update() {
  if (!shown()) return;
  _remaining -= Engine::Time::deltaTime();
  if (_remaining <= 0) Hide();
}

namespace KeptGame {

namespace {

std::string FormatTwo(const std::string& format, const std::string& first,
                      const std::string& second) {
  std::string out = Loc::Format(format, first);
  static constexpr std::string_view Second = "{1}";
  // The search goes on behind the inserted text, so a second value that itself held {1} could not
  // cause an endless loop.
  for (std::size_t at = out.find(Second); at != std::string::npos;
       at = out.find(Second, at + second.size()))
    out.replace(at, Second.size(), second);
  return out;
}

int RoundUpToTens(double pixels) {
  // The small subtraction absorbs rounding noise: 1200.0000000001 stays 1200 instead of becoming
  // 1210, while 1201 still gives 1210.
  return static_cast<int>(std::ceil(pixels / 10.0 - 1e-9)) * 10;
}

}  // namespace

std::string SizeText(Engine::Vector2Int size) {
  return std::to_string(size.x) + " x " + std::to_string(size.y);
}

std::string NoticeText(const Loc& loc, Engine::Vector2Int puzzle, Engine::Vector2Int window) {
  return FormatTwo(loc.GameKeptFmt, SizeText(puzzle), SizeText(window));
}

std::string QuestionText(const Loc& loc, Engine::Vector2Int puzzle) {
  return Loc::Format(loc.ResumeGameFmt, SizeText(puzzle));
}

// Works out the window in pixels at which each cell of the puzzle reaches the smallest legible
// size. Returns {0, 0} when there is no camera or a size cannot be measured.
Engine::Vector2Int WindowNeeded(const WordGrid& grid, float bottomFraction,
                                Engine::Vector2Int puzzle) {
  const double width = Engine::Screen::width();
  const double height = Engine::Screen::height();
  const Engine::Camera* camera = grid.gameCamera ? grid.gameCamera : Engine::Camera::main();
  if (!camera || !(width > 0) || !(height > 0)) return {0, 0};
  const Engine::Vector2 world = Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*camera);
  if (!(world.x > 0) || !(world.y > 0)) return {0, 0};
  const Engine::Rect bounds = grid.GetPuzzleBounds();
  // The free room now in pixels, as the grid measures it.
  const double freeWidth = bounds.width / world.x * width;
  const double freeHeight = bounds.height / world.y * height;
  // The factor 1.001 asks for slightly more than the minimum, so rounding does not leave the cell
  // just below it.
  const double cell = static_cast<double>(grid.minLegibleCellDip) *
                      Tamsel::Utils::ScreenUtils::ScreenDpiFactor() * 1.001;
  const double needWidth = puzzle.x * cell;
  const double needHeight = puzzle.y * cell;
  // Free width is a fixed share of the window's width.
  const double widthShare = freeWidth / width;
  // Free height: a share of the height less a fixed part (bars, banner room, padding).
  const double padding = 1 - 2 * static_cast<double>(grid.gridPaddingRatio.y);
  // The floor of 0.05 keeps the division below finite when the panel and padding take nearly the
  // whole height.
  const double heightShare = std::max(0.05, (1 - static_cast<double>(bottomFraction)) * padding);
  // What the height loses whatever its size. At height 1000 with share 0.81 and 600 free, fixed is
  // 210; a puzzle needing 800 then asks for (800 + 210) / 0.81, about 1247, rounded up to 1250.
  const double fixed = heightShare * height - freeHeight;
  Engine::Vector2Int out{static_cast<int>(width), static_cast<int>(height)};
  // A side that already has enough room keeps its present size. For width 600 with 540 free the
  // share is 0.9, so a need of 720 gives 800.
  if (needWidth > freeWidth && widthShare > 0) out.x = RoundUpToTens(needWidth / widthShare);
  if (needHeight > freeHeight) out.y = RoundUpToTens((needHeight + fixed) / heightShare);
  return out;
}

}  // namespace KeptGame
