// StatisticsPanel: filling the summary and the paged table, the back key and the fit to the screen.
#include "game/screen/StatisticsPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/localization/Loc.h"
#include "app/startup/FrameTimer.h"
#include "game/data/GameData.h"
#include "game/grid/WordGrid.h"
#include "game/screen/StatisticsLabels.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

// Turns the stored solve statistics into text and shows it in a summary and a table that is split
// into pages. Show fills the texts, activates the panel, fits it to the screen and stops a running
// game clock; Hide undoes this and restarts only a clock that Show stopped. Fill rebuilds the
// table rows, and ShowPage copies one page of them into the text cells. While the panel is open,
// each frame checks the back key and fits the content again.
std::string StatisticsPanel::FormatTime(const std::optional<float>& seconds) {
  if (!seconds || !std::isfinite(*seconds)) return "-";
  // Fractions are cut, not rounded, and negative times become 0: 3725.9 gives 3725, shown as
  // 1:02:05, and 59.9 gives 0:59.
  const long long whole = std::max(0LL, static_cast<long long>(std::trunc(*seconds)));
  char buffer[32];
  if (whole >= 3600)
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", whole / 60, whole % 60);
  return buffer;
}

std::vector<std::string> StatisticsPanel::SummaryLines(const StatisticsLabels& labels,
                                                       const SolveStatistics& data,
                                                       DailyStreak streak) {
  return {labels.puzzlesSolved + ": " + std::to_string(data.PuzzlesSolved),
          labels.hintsUsed + ": " + std::to_string(data.HintsUsed),
          labels.dailyStreak + ": " + std::to_string(streak.current),
          labels.bestStreak + ": " + std::to_string(streak.best)};
}

std::vector<StatisticsPanel::TableRow> StatisticsPanel::Table(
    const StatisticsLabels& labels, const std::vector<GameStatistics::Row>& rows) {
  std::vector<TableRow> out;
  // The message takes the first cell of an ordinary row, so an empty table still has one row and
  // needs no special case when shown.
  if (rows.empty()) return {TableRow{labels.none, "", "", ""}};
  for (const GameStatistics::Row& row : rows) {
    std::string language = row.language;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : language) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out.push_back(
        {language + " " + std::to_string(row.width) + "\u00D7" + std::to_string(row.height),
         std::to_string(row.solved), FormatTime(row.best), FormatTime(row.median)});
  }
  return out;
}

bool StatisticsPanel::IsOpen() const {
  return panel && panel->activeSelf();
}

int StatisticsPanel::pageCount() const {
  // At least one row per page, so that a panel without table rows doesn't divide by zero.
  const auto perPage = std::max<std::size_t>(1, tableRows.size());
  // Rounds up: 12 rows at 5 per page give (12 + 4) / 5 = 3 pages. The result is at least 1, which
  // keeps the clamp range in ShowPage valid.
  return static_cast<int>(std::max<std::size_t>(1, (_table.size() + perPage - 1) / perPage));
}

void StatisticsPanel::Show() {
  if (!panel) return;
  Fill();
  panel->SetActive(true);
  FitToScreen();
  // The clock of a game in play waits while the panel covers it.
  Tamsel::FrameTimer* timer = wordGrid ? wordGrid->timer() : nullptr;
  // Only a running clock is held. A second Show while open finds it stopped and leaves _clockHeld
  // set, so Hide still resumes it.
  if (timer && timer->isRunning) {
    timer->Stop();
    _clockHeld = true;
  }
}

void StatisticsPanel::Hide() {
  if (panel) panel->SetActive(false);
  // Reads and clears the flag in one step, so a repeated Hide can't resume the clock twice.
  if (!std::exchange(_clockHeld, false)) return;
  Tamsel::FrameTimer* timer = wordGrid ? wordGrid->timer() : nullptr;
  // The puzzle may be gone or solved by now, and then its clock stays stopped.
  if (timer && wordGrid->puzzle() && !wordGrid->puzzle()->IsCompleted()) timer->Resume();
}

void StatisticsPanel::Fill() {
  const StatisticsLabels& labels = StatisticsLabels::For(Loc::current());
  DataManager* data = GameData();
  static const SolveStatistics none;
  const SolveStatistics& stats = data ? data->statistics().Data() : none;
  const DailyStreak streak = dailyStreak ? dailyStreak() : DailyStreak{};
  const std::vector<std::string> lines = SummaryLines(labels, stats, streak);
  for (std::size_t i = 0; i < summary.size() && i < lines.size(); ++i)
    if (summary[i]) summary[i]->text = lines[i];
  if (title) title->text = labels.title;
  _table = Table(labels, data ? data->statistics().Rows() : std::vector<GameStatistics::Row>{});
  // The new table may have fewer pages than the last one, so showing starts again at the first.
  ShowPage(0);
}

void StatisticsPanel::ShowPage(int page) {
  _page = std::clamp(page, 0, pageCount() - 1);
  const std::size_t first = static_cast<std::size_t>(_page) * tableRows.size();
  for (std::size_t r = 0; r < tableRows.size(); ++r) {
    const std::size_t index = first + r;
    // Cells past the end of the table are blanked, or the last page would keep texts of the page
    // before: with 12 rows at 5 per page, page index 2 starts at row 10 and clears three lines.
    for (std::size_t c = 0; c < tableRows[r].size() && c < 4; ++c)
      if (tableRows[r][c]) tableRows[r][c]->text = index < _table.size() ? _table[index][c] : "";
  }
  const bool paged = pageCount() > 1;
  if (pageLabel)
    pageLabel->text =
        paged ? std::to_string(_page + 1) + " / " + std::to_string(pageCount()) : std::string();
  if (previousPage) previousPage->gameObject().SetActive(paged && _page > 0);
  if (nextPage) nextPage->gameObject().SetActive(paged && _page + 1 < pageCount());
}

std::vector<std::string> StatisticsPanel::SummaryTexts() const {
  std::vector<std::string> out;
  for (const Engine::Text* line : summary) out.push_back(line ? line->text : "");
  return out;
}

std::vector<StatisticsPanel::TableRow> StatisticsPanel::RowTexts() const {
  std::vector<TableRow> out;
  for (const auto& row : tableRows) {
    TableRow texts;
    for (std::size_t c = 0; c < row.size() && c < 4; ++c) texts[c] = row[c] ? row[c]->text : "";
    // An empty first cell marks a line that the current page doesn't use.
    if (!texts[0].empty()) out.push_back(texts);
  }
  return out;
}

// The back key closes the panel before anything under it sees the key.
void StatisticsPanel::Update() {
  if (IsOpen() && Engine::BackKey::Pending()) {
    // Taking the key uses it up, so one press doesn't also act on the screen below.
    Engine::BackKey::Take();
    Hide();
  }
}

void StatisticsPanel::LateUpdate() {
  // Repeated each frame, so the content follows a change of the screen's size while open.
  if (IsOpen()) FitToScreen();
}

void StatisticsPanel::FitToScreen() {
  if (!content) return;
  const Engine::Rect screen = content->parentRect();
  // The tighter side decides, and content is never enlarged. At 320 x 474 with margin 8, a 400 x
  // 300 screen gives min(284 / 474, 384 / 320), about 0.6. The lower bound keeps the scale
  // positive when the margins exceed the screen.
  const float scale =
      std::clamp(std::min((screen.height - 2 * margin) / std::max(1.0f, naturalContentSize.y),
                          (screen.width - 2 * margin) / std::max(1.0f, naturalContentSize.x)),
                 0.01f, 1.0f);
  content->sizeDelta = naturalContentSize;
  content->anchoredPosition = {0, 0};
  content->transform().localScale = {scale, scale, 1};
}
