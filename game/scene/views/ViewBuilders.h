// One builder per view of the game screen, each with the SceneConfig values, and what it made.
#pragma once

#include <vector>

namespace Engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ScrollRect;
class Text;
class Transform;
}  // namespace Engine
namespace Tamsel {
class FrameTimer;
namespace Utils {
class IndexedObjectPool;
}
}  // namespace Tamsel

class FirstPuzzleHint;
class GameOverCanvas;
class GeneratingPanel;
class GridInputHandler;
class PanelLanguages;
class StatisticsPanel;
class WordGrid;
class WordList;

namespace SceneViews {

// The game camera, the grid object (clock, input, WordGrid) and the pooled letter cells, with
// the letter and flying-word templates kept inactive.
struct GridView {
  Engine::Camera* camera = nullptr;
  Engine::GameObject* gridObject = nullptr;
  Tamsel::FrameTimer* timer = nullptr;
  GridInputHandler* input = nullptr;
  WordGrid* grid = nullptr;
  Tamsel::Utils::IndexedObjectPool* letterPool = nullptr;
};
GridView BuildGridView(Engine::Scene& scene);

// The panel shown between the bars while a puzzle is built: a spinner over a message.
struct GeneratingPanelView {
  Engine::GameObject* object = nullptr;
  Engine::Text* text = nullptr;
  GeneratingPanel* panel = nullptr;
};
GeneratingPanelView BuildGeneratingPanel(Engine::Scene& scene, Engine::GameObject& canvas);

// The bar at the top: settings and hint buttons, then the timer, the current word and the found
// counter.
struct TopBarView {
  Engine::RectTransform* rect = nullptr;
  Engine::Button* settingsButton = nullptr;
  Engine::Image* settingsImage = nullptr;
  Engine::Button* hintButton = nullptr;
  Engine::Text* hintPrompt = nullptr;  // on an inactive strip over the word and the counter
  Engine::Text* timer = nullptr;
  Engine::Text* currentWord = nullptr;
  Engine::Text* wordsLeft = nullptr;
};
TopBarView BuildTopBar(Engine::Scene& scene, Engine::GameObject& canvas);

// The bottom panel: the scrolling word list in columns, its item template (under `canvas`,
// inactive) and the item pool.
struct WordListView {
  Engine::RectTransform* panel = nullptr;
  WordList* list = nullptr;
  Engine::Image* background = nullptr;
  Engine::ScrollRect* scroll = nullptr;
  std::vector<Engine::Transform*> columns;
  Tamsel::Utils::IndexedObjectPool* itemPool = nullptr;
};
WordListView BuildWordList(Engine::Scene& scene, Engine::GameObject& canvas);

// The grid shows its clock, word and count in the top bar and its words in the list.
void ConnectGrid(WordGrid& grid, const TopBarView& topBar, const WordListView& wordList);

// The first puzzle's how-to-play hint just above the word list; it watches `grid`.
FirstPuzzleHint& BuildFirstPuzzleHint(Engine::Scene& scene, const WordListView& wordList,
                                      WordGrid& grid);

// The settings panel under the settings button; its buttons' clicks are connected by the caller.
struct SettingsPanelView {
  Engine::RectTransform* rect = nullptr;
  // Over the screen just under the panel, inactive; its click closes the open panel.
  Engine::GameObject* dismiss = nullptr;
  Engine::Button* dismissButton = nullptr;
  Engine::Button* newGame = nullptr;
  Engine::Button* nextFont = nullptr;
  Engine::Button* nextTheme = nullptr;
  Engine::Button* languages = nullptr;
  Engine::Button* statistics = nullptr;
};
SettingsPanelView BuildSettingsPanel(Engine::Scene& scene, Engine::GameObject& canvas);

// The language panel, one button per puzzle language; it slides down from above the screen.
struct LanguagePanelView {
  Engine::GameObject* object = nullptr;
  PanelLanguages* panel = nullptr;
};
LanguagePanelView BuildLanguagePanel(Engine::Scene& scene, Engine::GameObject& canvas);

// The end screen: its own canvas above the game screen's, with the times and the new-game button.
struct EndScreenView {
  Engine::GameObject* object = nullptr;
  GameOverCanvas* canvas = nullptr;
  Engine::Button* newGameButton = nullptr;
  Engine::Button* statisticsButton = nullptr;
};
EndScreenView BuildEndScreen(Engine::Scene& scene);

// The statistics panel on its own canvas above the end screen, closed.
struct StatisticsPanelView {
  StatisticsPanel* panel = nullptr;
  Engine::Button* close = nullptr;
};
StatisticsPanelView BuildStatisticsPanel(Engine::Scene& scene);

}  // namespace SceneViews
