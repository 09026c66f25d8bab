// WordGridSettings: the grid view's authored settings and the views it fills.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IAnalyticsService.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class GameObject;
class Text;
}  // namespace Engine
namespace Tamsel::Utils {
class IndexedObjectPool;
}
class IWordGridHost;
class WordList;

// Set with the scene; a copy of the grid view copies it whole.
struct WordGridSettings {
  float lineSizeRatio = 0.8f;  // line width as a fraction of the cell size
  float lineAlpha = 0.6f;      // opacity of the line colour while dragging
  float letterDipSize = 40;    // wanted cell size, density-independent pixels
  float fontSizeMultiplier = 0.8f;
  float wordFoundSizeMultiplier = 1.1f;
  Engine::Vector2 gridPaddingRatio{0.02f, 0.02f};  // of the free width and height, each side
  bool cycleThroughColors = false;
  Engine::Vector2Int minPuzzleSize{10, 10};  // columns, rows that must fit on screen
  std::vector<Engine::Color> colors{Engine::Color(0.95f, 0.65f, 0.35f),
                                    Engine::Color(0.34f, 0.7f, 0.66f)};
  float animWordFoundDelta = 1.5f;  // world units the flying word rises
  // The smallest cell, density-independent pixels, whose letters still read well: a puzzle
  // whose cells would be smaller is not shown.
  float minLegibleCellDip = 18;
  // False for puzzles of one's own words: no saved game, best time or solve count is written.
  bool keepsRecords = true;

  // References (scene set-up).
  Tamsel::Utils::IndexedObjectPool* letterCellPool = nullptr;
  Engine::GameObject* animatedTextTemplate = nullptr;  // carries a TextMesh
  WordList* wordList = nullptr;
  IWordGridHost* gameCanvas = nullptr;
  Engine::Camera* gameCamera = nullptr;
  Engine::Text* textTimer = nullptr;
  Engine::Text* textCurrentWord = nullptr;
  Engine::Text* textWordsLeft = nullptr;
  // Where "puzzle_solved" goes; none in a grid built on its own.
  std::shared_ptr<Tamsel::IAnalyticsService> analytics;
};
