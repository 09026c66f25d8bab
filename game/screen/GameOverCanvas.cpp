// GameOverCanvas: texts from the string table, the best times and the new-game button.
#include "game/screen/GameOverCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/localization/Loc.h"
#include "game/data/GameData.h"
#include "game/screen/HintLabels.h"
#include "game/screen/INewGameStarter.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

// Fills the end screen, fits it between the bars and lists the best times. UpdateContent drives
// it: it keeps and shows the time, records it if allowed, sets the hint text, then fits the
// content and rebuilds the table. The order matters, because the table reads the stored times and
// the fit depends on which texts are empty. Fitting runs again in each LateUpdate, while table
// rows are made anew only when the time or the colours change. Times pass through WholeSeconds
// before display, which turns non-finite values into 0 and limits huge ones so that the integer
// cast stays in range.
long long GameOverCanvas::WholeSeconds(float seconds) {
  if (!std::isfinite(seconds)) return 0;
  const double t = std::trunc(static_cast<double>(seconds));
  if (t > static_cast<double>(std::numeric_limits<long long>::max() / 2))
    return std::numeric_limits<long long>::max() / 2;
  if (t < static_cast<double>(std::numeric_limits<long long>::min() / 2))
    return std::numeric_limits<long long>::min() / 2;
  return static_cast<long long>(t);
}

std::string GameOverCanvas::SolvedInText(const Loc& loc, float seconds,
                                         std::string_view timeColor) {
  return Loc::Format(loc.SolvedInFmt, "<color=" + std::string(timeColor) + ">" +
                                          std::to_string(WholeSeconds(seconds)) + "</color>");
}

void GameOverCanvas::SetSolveTimeColor(std::string color) {
  // Kept even when no time has been shown yet, so the next UpdateContent uses it.
  _solveTimeColor = std::move(color);
  if (textTimeUsed && _shownTime)
    textTimeUsed->text = SolvedInText(Loc::current(), *_shownTime, _solveTimeColor);
}

// The result has rowCount entries whatever the number of times: with 5 rows and times 41.9 and
// 63.2, the rows hold 41 and 63, then three dashes. Times beyond rowCount are left out.
std::vector<std::string> GameOverCanvas::TableRows(const Loc& loc,
                                                   const std::optional<std::vector<float>>& times,
                                                   int rowCount) {
  std::vector<std::string> rows;
  for (int i = 0; i < rowCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (times && index < times->size())
      rows.push_back(Loc::Format(loc.SecondsFmt, std::to_string(WholeSeconds((*times)[index]))));
    else
      rows.emplace_back("-");
  }
  return rows;
}

void GameOverCanvas::Awake() {
  const Loc& loc = Loc::current();
  if (textCongrats) textCongrats->text = loc.EndCongrats;
  if (textBestTimesTitle) textBestTimesTitle->text = loc.BestTimes;
  if (textButtonNewGame) textButtonNewGame->text = loc.NewGame;
}

void GameOverCanvas::StackRows() {
  if (stackRows.empty()) return;
  float top = stackTop, gap = 0;
  for (const StackRow& row : stackRows) {
    if (!row.rect) continue;
    // A hidden row leaves its gap here, and the larger gap wins rather than the sum. From top 100,
    // a 20 high row with gap 8 sits at -108; after a hidden row with gap 12, a row with gap 6 sits
    // at -140.
    gap = std::max(gap, row.gapBefore);
    const bool shown = !row.text || !row.text->text.get().empty();
    // This runs every frame, so the active state is touched only when it changes.
    if (row.rect->gameObject().activeSelf() != shown) row.rect->gameObject().SetActive(shown);
    if (!shown) continue;
    top += gap;
    gap = 0;
    row.rect->anchoredPosition = Engine::Vector2{row.rect->anchoredPosition->x, -top};
    top += row.rect->sizeDelta->y;
  }
  naturalContentSize.y = top + stackBottomMargin;
}

void GameOverCanvas::FitToRoom() {
  if (!room || !content) return;
  // Must come first: it sets the natural height that the scale below divides by.
  StackRows();
  const Engine::Rect screen = room->parentRect();
  // The bars' edges in canvas units; both canvases share the screen's scale.
  const float bottom = barBelow ? barBelow->GetCanvasCorners()[1].y : 0;
  const float top = barAbove ? barAbove->GetCanvasCorners()[0].y : screen.height;
  room->SetOffsetMin({0, std::max(0.0f, bottom)});
  // The offset is measured down from the screen's top: a bar whose lower edge is at 744 of 800
  // gives -56. The limit at 0 keeps the room inside the screen.
  room->SetOffsetMax({0, std::min(0.0f, top - screen.height)});
  const Engine::Rect space = room->rect();
  // The tighter direction decides, and content never grows past 1. A 400 by 300 room with 300 by
  // 380 content gives about 0.79; the column is then about 507 units wide, which spans 400 again.
  // The lower limit keeps that division away from zero.
  const float scale = std::clamp(std::min(space.height / std::max(1.0f, naturalContentSize.y),
                                          space.width / std::max(1.0f, naturalContentSize.x)),
                                 0.01f, 1.0f);
  // At a smaller scale the column is wider in its own units, so it still spans the room.
  content->sizeDelta = {std::max(naturalContentSize.x, space.width / scale), naturalContentSize.y};
  content->anchoredPosition = {0, 0};
  content->transform().localScale = {scale, scale, 1};
  _contentScale = scale;
}

void GameOverCanvas::UpdateContent(float newTime) {
  _shownTime = newTime;
  if (textTimeUsed) textTimeUsed->text = SolvedInText(Loc::current(), newTime, _solveTimeColor);
  int hints = 0;
  if (DataManager* data = GameData()) {
    // Comes before RebuildTable so that the table can include this time.
    if (recordsTimes) data->RecordEndScreenTime(newTime);
    hints = data->lastSolveHints();
  }
  if (textHints)
    textHints->text = hints > 0 ? HintLabels::For(Loc::current()).SolvedWith(hints) : "";
  FitToRoom();
  RebuildTable();
}

void GameOverCanvas::NewGame() {
  if (gameCanvas) gameCanvas->GenerateNewGame(true, true);
  services.analytics->LogEvent("gameover_new_game");
}

void GameOverCanvas::SetColors(Engine::Color titleColor, Engine::Color bestTimesColor,
                               Engine::Color textColor, Engine::Color timesColor) {
  if (textCongrats) textCongrats->color = titleColor;
  if (textBestTimesTitle) textBestTimesTitle->color = bestTimesColor;
  if (textTimeUsed) textTimeUsed->color = textColor;
  if (textHints) textHints->color = textColor;
  _timesColor = timesColor;
  // Rows take their colour only when created, so existing ones must be replaced.
  RebuildTable();
}

void GameOverCanvas::RebuildTable() {
  if (!panelLeaderboard || !leaderboardItem) return;
  // Rows leave at the end of the frame; hidden now so the new ones take their place at once.
  std::vector<Engine::GameObject*> old;
  // Rows are gathered before any is destroyed, so the child list is not changed while it is
  // walked. Those already leaving from an earlier rebuild in the same frame are skipped.
  for (Engine::Transform* child : panelLeaderboard->children())
    if (!child->gameObject().destroying()) old.push_back(&child->gameObject());
  for (Engine::GameObject* row : old) {
    row->SetActive(false);
    scene().Destroy(*row);
  }
  DataManager* data = GameData();
  // Without game data the table has no rows at all, not even dashes.
  const int count = data ? data->ScoreHistoryMaxSize : 0;
  static const std::optional<std::vector<float>> none;
  const auto rows = TableRows(Loc::current(), data ? data->bestTimes() : none, count);
  for (const std::string& text : rows) {
    Engine::GameObject& row = scene().Instantiate(*leaderboardItem, panelLeaderboard);
    row.name = "Row";
    if (auto* label = row.GetComponent<Engine::Text>()) {
      label->text = text;
      label->color = _timesColor;
    }
    row.SetActive(true);
  }
}

std::vector<std::string> GameOverCanvas::RowTexts() const {
  std::vector<std::string> out;
  if (!panelLeaderboard) return out;
  for (const Engine::Transform* child : panelLeaderboard->children()) {
    const Engine::GameObject& row = child->gameObject();
    // Right after a rebuild the old rows are still children until the frame ends; skipping them
    // leaves just the new texts.
    if (row.destroying() || !row.activeSelf()) continue;
    if (const auto* label = row.GetComponent<Engine::Text>()) out.push_back(label->text);
  }
  return out;
}
