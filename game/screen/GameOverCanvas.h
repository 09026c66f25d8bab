// GameOverCanvas: the end-of-puzzle screen with the solve time and the best-times table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/screen/GameServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

class INewGameStarter;
class Loc;

// Its first child is the panel the game screen slides in. Main thread only.
class GameOverCanvas : public Engine::Component {
 public:
  // References (scene set-up).
  INewGameStarter* gameCanvas = nullptr;
  Engine::Text* textCongrats = nullptr;
  Engine::Text* textTimeUsed = nullptr;
  Engine::Text* textBestTimesTitle = nullptr;
  Engine::Text* textButtonNewGame = nullptr;
  // Says how many hints the solve used (empty for a solve without).
  Engine::Text* textHints = nullptr;
  Engine::GameObject* leaderboardItem = nullptr;  // template row, carries a Text; kept inactive
  Engine::Transform* panelLeaderboard = nullptr;  // container of the rows
  Engine::RectTransform* layoutRect = nullptr;    // the screen's own rectangle
  // The area between the bars (under the panel, stretched over it), the column of texts and the
  // button inside it, and the bars it stays between (the word list's panel below).
  Engine::RectTransform* room = nullptr;
  Engine::RectTransform* content = nullptr;
  Engine::RectTransform* barAbove = nullptr;
  Engine::RectTransform* barBelow = nullptr;
  // The content's size at scale 1, canvas units.
  Engine::Vector2 naturalContentSize{300, 380};
  // The rows under the new-game button, top to bottom, from `stackTop` (canvas units from the
  // content's top): a row with a text that is empty is hidden and the rows below it move up (its
  // gap goes to the next shown row); the content ends `stackBottomMargin` under the last row.
  struct StackRow {
    Engine::RectTransform* rect = nullptr;
    Engine::Text* text = nullptr;  // null: always shown
    float gapBefore = 0;
  };
  std::vector<StackRow> stackRows;
  float stackTop = 0;
  float stackBottomMargin = 0;
  // False for puzzles of one's own words: the time is shown, not added to the best times.
  bool recordsTimes = true;
  GameServices services;

  // Records `newTime` (seconds) among the best times and fills the texts.
  void UpdateContent(float newTime);
  // The new-game button: a new game that may follow an interstitial, then "gameover_new_game".
  void NewGame();
  void SetColors(Engine::Color titleColor, Engine::Color bestTimesColor, Engine::Color textColor,
                 Engine::Color timesColor);

  Engine::Color timesColor() const { return _timesColor; }
  // The mark-up colour of the solve time ("#44C" unless a theme needs a lighter one); a shown
  // time is rewritten in it at once.
  void SetSolveTimeColor(std::string color);
  const std::string& solveTimeColor() const { return _solveTimeColor; }
  static constexpr std::string_view DefaultTimeColor = "#44C";
  // Puts the room between the bars as they are now and centres the content in it, shrunk as a
  // whole where the room is smaller than the content's natural size. Runs every frame the
  // screen is shown, so a resize or a banner change never leaves it on the word list.
  void FitToRoom();
  // Places the rows under the button and sets the content's natural height (FitToRoom does).
  void StackRows();
  // The content's scale from the last fit (1: natural size).
  float contentScale() const { return _contentScale; }

  // The texts of the rows now under panelLeaderboard.
  std::vector<std::string> RowTexts() const;

  // The time-used sentence: SolvedInFmt with the whole seconds of `seconds` in #44C mark-up.
  static std::string SolvedInText(const Loc& loc, float seconds,
                                  std::string_view timeColor = DefaultTimeColor);
  // The table's rows: SecondsFmt of each best time's whole seconds, "-" past the kept times.
  static std::vector<std::string> TableRows(const Loc& loc,
                                            const std::optional<std::vector<float>>& times,
                                            int rowCount);
  // Seconds truncated toward zero.
  static long long WholeSeconds(float seconds);

 protected:
  void Awake() override;
  void LateUpdate() override { FitToRoom(); }

 private:
  void RebuildTable();

  Engine::Color _timesColor = Engine::Color::Black();
  std::string _solveTimeColor{DefaultTimeColor};
  std::optional<float> _shownTime;
  float _contentScale = 1;
};
