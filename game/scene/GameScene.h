// The game screen's scene objects: camera, grid, bars, word list, panels and the end screen.
#pragma once

#include "game/scene/GameOptions.h"

namespace Tamsel {
struct AppServices;
}

namespace Engine {
class Button;
class Camera;
class GameObject;
class Scene;
}  // namespace Engine

class GameCanvas;
class GameOverCanvas;
class HintButton;
class PanelLanguages;
class StatisticsPanel;
class ThemeManager;
class WordGrid;
class WordList;

// What the builder made, for the program's drivers and the tests.
struct GameSceneObjects {
  Engine::Camera* camera = nullptr;
  WordGrid* wordGrid = nullptr;
  WordList* wordList = nullptr;
  GameCanvas* gameCanvas = nullptr;
  GameOverCanvas* gameOverCanvas = nullptr;
  PanelLanguages* panelLanguages = nullptr;
  ThemeManager* themeManager = nullptr;
  Engine::GameObject* generatingPanel = nullptr;
  Engine::Button* settingsButton = nullptr;
  Engine::Button* newGameButton = nullptr;
  Engine::Button* nextFontButton = nullptr;
  Engine::Button* nextThemeButton = nullptr;
  Engine::Button* languageButton = nullptr;
  Engine::Button* gameOverNewGameButton = nullptr;
  Engine::Button* hintButton = nullptr;
  HintButton* hints = nullptr;
  StatisticsPanel* statistics = nullptr;
  Engine::Button* statisticsButton = nullptr;          // in the settings panel
  Engine::Button* gameOverStatisticsButton = nullptr;  // on the end screen
  // Puzzle codes: the settings panel's "Play a code" and "Daily puzzle".
  Engine::Button* playCodeButton = nullptr;
  Engine::Button* dailyPuzzleButton = nullptr;
};

// Adds the game screen to a scene that BuildStartupScene has filled (the application object,
// DataManager and the managers), before its first frame. The screens reach the services of
// `registry` (the one BuildStartupScene returns).
GameSceneObjects BuildGameScene(Engine::Scene& scene, const Tamsel::AppServices& registry,
                                const GameOptions& options = {});
