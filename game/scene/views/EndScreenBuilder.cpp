// The end screen: congratulations, time used, best times, the new-game button and the hints line.
#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/StatisticsLabels.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layout.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

// Builds the end screen as nested rectangles: a canvas, a sliding panel, a room below the top bar,
// and a content column of fixed natural size centred in that room. The vertical positions are
// worked out first, since the content's height depends on them, and then each element is hung from
// the content's top edge. GameOverCanvas receives pointers to the parts it fills or moves later,
// and the returned view gives the caller the canvas and the two buttons. AddEndCodeLines can
// extend the column afterwards.
EndScreenView BuildEndScreen(Scene& scene) {
  EndScreenView view;
  GameObject& endObject = MakeScreenCanvas(scene, "GameOverCanvas");
  endObject.GetComponent<Canvas>()->sortingOrder = Config::EndScreenSortingOrder;
  GameOverCanvas& gameOver = endObject.AddComponent<GameOverCanvas>();
  gameOver.layoutRect = endObject.GetComponent<RectTransform>();

  // The panel (what slides in) covers the screen; its room follows the space between the bars
  // and the content column is fitted into the room (GameOverCanvas::FitToRoom).
  GameObject& panel = scene.CreateGameObject("Panel", endObject);
  MakeRect(panel, {0, 0}, {1, 1});
  GameObject& roomObject = scene.CreateGameObject("Room", panel);
  RectTransform& room = MakeRect(roomObject, {0, 0}, {1, 1});
  // Lowers the room's top edge by the top bar's height; the other three edges stay on the panel's.
  room.SetOffsetMax({0, -Config::TopPanelHeight});
  const float leaderboardHeight =
      Config::EndRowHeight * static_cast<float>(Config::ScoreHistoryMaxSize);
  // Each position builds on the one above, so a taller row or longer history pushes everything
  // below it down. With 5 rows of 30, a leaderboard top of 200, a button gap of 20, a button
  // height of 60 and a hints gap of 10, the button starts at 370 and the hints at 440.
  const float buttonTop = Config::EndLeaderboardTop + leaderboardHeight + Config::EndButtonGap;
  const float hintsTop = buttonTop + Config::EndButtonSize.y + Config::EndHintsGap;
  const float statisticsTop = hintsTop + Config::EndHintsHeight;
  const Vector2 contentSize{
      Config::EndContentMinWidth,
      statisticsTop + Config::EndStatisticsButtonSize.y + Config::EndContentBottomMargin};
  GameObject& contentObject = scene.CreateGameObject("Content", roomObject);
  RectTransform& content =
      MakeRect(contentObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, contentSize);
  gameOver.room = &room;
  gameOver.content = &content;
  gameOver.naturalContentSize = contentSize;

  auto line = [&](const char* name, float fontSize, float top, float height, bool wrap) -> Text& {
    GameObject& object = scene.CreateGameObject(name, contentObject);
    // The insets are fractions of the content's width, while top and height are in units. Anchor
    // and pivot both lie on the upper edge, so a positive top becomes a negative offset.
    MakeRect(object, {Config::EndTextInset, 1}, {1 - Config::EndTextInset, 1}, {0.5f, 1},
             {0, height}, {0, -top});
    return AddText(object, fontSize, TextAnchor::MiddleCenter, wrap);
  };
  gameOver.textCongrats = &line("TextCongrats", Config::EndTitleFontSize, Config::EndCongratsTop,
                                Config::EndCongratsHeight, false);
  gameOver.textTimeUsed = &line("TextTimeUsed", Config::EndTextFontSize, Config::EndTimeUsedTop,
                                Config::EndTimeUsedHeight, true);
  gameOver.textBestTimesTitle = &line("TextBestTimes", Config::EndBestTimesFontSize,
                                      Config::EndBestTimesTop, Config::EndBestTimesHeight, false);

  GameObject& leaderboard = scene.CreateGameObject("PanelLeaderboard", contentObject);
  MakeRect(leaderboard, {Config::EndLeaderboardInset, 1}, {1 - Config::EndLeaderboardInset, 1},
           {0.5f, 1}, {0, leaderboardHeight}, {0, -Config::EndLeaderboardTop});
  auto& rows = leaderboard.AddComponent<VerticalLayoutGroup>();
  // Rows keep their preferred height instead of stretching to share the leaderboard's space, so a
  // short history leaves room at the bottom.
  rows.childForceExpandHeight = false;
  rows.SetChildAlignment(TextAnchor::UpperCenter);
  // The template is a child of the panel, not of the leaderboard, so the layout group does not
  // count it as a row. It is switched off so that it does not show itself.
  GameObject& rowTemplate = scene.CreateGameObject("LeaderboardItem", panel);
  rowTemplate.AddComponent<RectTransform>();
  AddText(rowTemplate, Config::EndRowFontSize, TextAnchor::MiddleCenter);
  // This is the same row height used for the leaderboard's total, so a full history fills the area
  // exactly when the rows have no spacing.
  rowTemplate.AddComponent<LayoutElement>().preferredHeightValue = Config::EndRowHeight;
  rowTemplate.SetActive(false);
  gameOver.leaderboardItem = &rowTemplate;
  gameOver.panelLeaderboard = &leaderboard.transform();

  Button& newGame = MakeButton(scene, contentObject, "ButtonNewGame", "", Config::EndButtonFontSize,
                               Group::ButtonBackground, Group::ButtonText);
  auto& buttonRect = *newGame.gameObject().GetComponent<RectTransform>();
  buttonRect.anchorMin = buttonRect.anchorMax = {0.5f, 1};
  buttonRect.pivot = {0.5f, 1};
  buttonRect.sizeDelta = Config::EndButtonSize;
  buttonRect.anchoredPosition = {0, -buttonTop};
  // The button is built with an empty label, and its Text goes to GameOverCanvas to be filled in.
  // The statistics button below gets its title right here, in the language current at build time.
  gameOver.textButtonNewGame = newGame.gameObject().GetComponentInChildren<Text>(true);
  gameOver.textHints =
      &line("TextHints", Config::EndHintsFontSize, hintsTop, Config::EndHintsHeight, true);
  Button& statistics = MakeButton(
      scene, contentObject, "ButtonStatistics", StatisticsLabels::For(Loc::current()).title,
      Config::EndStatisticsFontSize, Group::ButtonBackground, Group::ButtonText);
  auto& statisticsRect = *statistics.gameObject().GetComponent<RectTransform>();
  statisticsRect.anchorMin = statisticsRect.anchorMax = {0.5f, 1};
  statisticsRect.pivot = {0.5f, 1};
  statisticsRect.sizeDelta = Config::EndStatisticsButtonSize;
  statisticsRect.anchoredPosition = {0, -statisticsTop};
  view.statisticsButton = &statistics;
  // The hints line shows only after a solve with hints; the rows below it move up meanwhile.
  gameOver.stackTop = buttonTop + Config::EndButtonSize.y;
  gameOver.stackBottomMargin = Config::EndContentBottomMargin;
  // This assignment replaces the whole list, so it has to come before AddEndCodeLines appends its
  // rows. The order here is the order from top to bottom.
  gameOver.stackRows = {{gameOver.textHints->gameObject().GetComponent<RectTransform>(),
                         gameOver.textHints, Config::EndHintsGap},
                        {&statisticsRect, nullptr, Config::EndStatisticsGap}};

  view.object = &endObject;
  view.canvas = &gameOver;
  view.newGameButton = &newGame;
  return view;
}

}  // namespace SceneViews
