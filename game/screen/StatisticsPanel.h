// StatisticsPanel: solves, hints, the daily streak and the best and median times per puzzle size.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "persistence/game_data/DailyStreak.h"
#include "persistence/game_data/GameStatistics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine
class StatisticsLabels;
class WordGrid;

// On its own canvas above the end screen; `panel` (the backdrop and the content) shows only while
// open. The table pages through the groups, rowsPerPage at a time. Escape (the back key) and
// the close button close it; a game's clock stands still while it is open. Main thread only.
class StatisticsPanel : public Engine::Component {
 public:
  // One line of the table: puzzle ("EN 12×16"), solved, best, median.
  using TableRow = std::array<std::string, 4>;

  // References (scene set-up).
  Engine::GameObject* panel = nullptr;
  Engine::RectTransform* content = nullptr;
  Engine::Text* title = nullptr;
  std::vector<Engine::Text*> summary;                 // solved, hints, daily streak, best streak
  std::vector<std::vector<Engine::Text*>> tableRows;  // rowsPerPage rows of four cells
  Engine::Text* pageLabel = nullptr;
  Engine::Button* previousPage = nullptr;
  Engine::Button* nextPage = nullptr;
  Engine::Button* close = nullptr;
  WordGrid* wordGrid = nullptr;
  // The content's size at scale 1, canvas units, and the margin kept round it.
  Engine::Vector2 naturalContentSize{320, 474};
  float margin = 8;
  // The daily puzzle's streak; none reads as 0 and 0.
  DailyStreakReader dailyStreak;

  void Show();
  void Hide();
  bool IsOpen() const;
  void ShowPage(int page);
  int page() const { return _page; }
  int pageCount() const;

  // The summary's lines and the table's rows (a single row saying there is none before the
  // first solve) for the labels of one language.
  static std::vector<std::string> SummaryLines(const StatisticsLabels& labels,
                                               const SolveStatistics& data, DailyStreak streak);
  static std::vector<TableRow> Table(const StatisticsLabels& labels,
                                     const std::vector<GameStatistics::Row>& rows);
  // Whole seconds as m:ss, or h:mm:ss from an hour; "-" for none.
  static std::string FormatTime(const std::optional<float>& seconds);

  // The shown texts, for tests and the log.
  std::vector<std::string> SummaryTexts() const;
  std::vector<TableRow> RowTexts() const;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void Fill();
  void FitToScreen();

  std::vector<TableRow> _table;
  int _page = 0;
  bool _clockHeld = false;
};
