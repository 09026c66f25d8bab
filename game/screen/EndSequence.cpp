// EndSequence: the slide of the solved grid and the end screen, in fractions of the view.
#include "game/screen/EndSequence.h"

#include <algorithm>
#include <string>

#include "app/layout/ScreenUtils.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/GameServices.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/system/Application.h"

using Engine::Vector2;

float EndSequence::CameraWorldWidth() const {
  const Engine::Camera* camera = nullptr;
  if (WordGrid* wordGrid = _views.wordGrid)
    camera = wordGrid->gameCamera ? wordGrid->gameCamera : Engine::Camera::main();
  return camera ? Tamsel::Utils::ScreenUtils::GetOrthographicCameraWorldSize(*camera).x : 0;
}

void EndSequence::PlaceSolvedGrid() {
  WordGrid* wordGrid = _views.wordGrid;
  if (!wordGrid) return;
  // One camera width to the left, or further when a narrower window leaves the grid wider than
  // the view: its right edge then stays at the view's left edge.
  const float view = CameraWorldWidth();
  const float grid = wordGrid->puzzle() ? wordGrid->currentCellSize() *
                                              static_cast<float>(wordGrid->puzzle()->Width())
                                        : 0;
  wordGrid->transform().localPosition.edit()->x = -_gridSlide * std::max(view, (view + grid) / 2);
  if (auto* input = wordGrid->gameObject().GetComponent<GridInputHandler>())
    input->SetEnabled(false);
}

void EndSequence::Reset() {
  _shown = false;
  _gridSlide = 0;
  if (WordGrid* wordGrid = _views.wordGrid) {
    _sequence.Kill(false);
    wordGrid->gameObject().SetActive(false);
    wordGrid->transform().localPosition.edit()->x = 0;
  }
  if (_views.gameOverCanvas) _views.gameOverCanvas->gameObject().SetActive(false);
}

Engine::Routine EndSequence::Run(float newTime) {
  GameOverCanvas* gameOverCanvas = _views.gameOverCanvas;
  WordGrid* wordGrid = _views.wordGrid;
  if (!gameOverCanvas || gameOverCanvas->gameObject().childCount() == 0) co_return;
  Engine::GameObject& screen = gameOverCanvas->gameObject();
  _shown = true;
  // The solved grid takes no more drags.
  if (wordGrid) PlaceSolvedGrid();
  screen.SetActive(true);
  auto* panel = screen.GetChild(0).GetComponent<Engine::RectTransform>();
  if (!panel) co_return;
  panel->anchoredPosition.edit()->x = 99999;
  co_await Engine::WaitFrame{};

  const float width =
      gameOverCanvas->layoutRect ? gameOverCanvas->layoutRect->rect().width : panel->rect().width;
  panel->anchoredPosition = {width, 0};
  gameOverCanvas->UpdateContent(newTime);
  Engine::Log::Info("End screen for a solve in " +
                    std::to_string(GameOverCanvas::WholeSeconds(newTime)) + " s");

  Engine::Tweens& tweens = _tweens;
  Engine::Sequence sequence = tweens.CreateSequence();
  if (wordGrid) {
    // The slide runs in fractions of the camera width, so a resize on the way (or after) keeps
    // the grid one full width to the left of the view.
    _gridSlide = 0;
    sequence.Insert(0, tweens
                           .To<float>([this] { return _gridSlide; },
                                      [this](float v) {
                                        _gridSlide = v;
                                        PlaceSolvedGrid();
                                      },
                                      1.0f, _timing.slideDuration)
                           .SetEase(Engine::Ease::InBack)
                           .SetTarget(&wordGrid->transform()));
  }
  sequence.Insert(_timing.slideInDelay,
                  tweens
                      .To<Vector2>([panel] { return panel->anchoredPosition; },
                                   [panel](Vector2 v) { panel->anchoredPosition = v; },
                                   Vector2{0, 0}, _timing.slideDuration)
                      .SetEase(Engine::Ease::OutCubic)
                      .SetTarget(panel));
  sequence.SetTarget(gameOverCanvas);
  _sequence = sequence;
  Engine::Application::SetKeepScreenAwake(false);
  _rateDialogShown = _services.rating->TryShowRateAppDialogNow();
  _services.rating->PreloadGooglePlayInAppReview();
}
