// The end screen's texts and best-times table, and the language panel's marking.
#include <gtest/gtest.h>

#include "app/localization/Loc.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/PanelLanguages.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "tests/game/GameTestScene.h"

TEST(GameOverCanvas, TimesAreShownInWholeSecondsTruncated) {
  // The numbers passed here pick the language: 10 gives the English texts and 15 the German ones.
  const Loc& en = Loc::GetLocalization(10);
  EXPECT_EQ(GameOverCanvas::SolvedInText(en, 83.7f),
            "You solved the puzzle in <color=#44C>83</color> seconds.");
  EXPECT_EQ(GameOverCanvas::SolvedInText(Loc::GetLocalization(15), 0.9f),
            "Sie haben dieses Gitter in <color=#44C>0</color> Sekunden abgeschlossen.");
  // An empty optional stands for no stored times at all and must give the same dashes as unused
  // rows.
  struct Case {
    std::optional<std::vector<float>> times;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {std::vector<float>{83.7f}, {"83 seconds", "-", "-", "-", "-"}},
      {std::vector<float>{59.2f, 59.9f}, {"59 seconds", "59 seconds", "-", "-", "-"}},
      {std::vector<float>{60, 70, 80, 90, 95},
       {"60 seconds", "70 seconds", "80 seconds", "90 seconds", "95 seconds"}},
      {std::nullopt, {"-", "-", "-", "-", "-"}},
  };
  // Five rows are asked for, so shorter lists are filled up with dashes. 59.2 and 59.9 both show
  // as 59 seconds and keep a row each; equal texts are not merged.
  for (const Case& c : cases) EXPECT_EQ(GameOverCanvas::TableRows(en, c.times, 5), c.rows);
  // Rounding down would turn -0.5 into -1; the result has to be 0.
  EXPECT_EQ(GameOverCanvas::WholeSeconds(-0.5f), 0);
}

TEST(GameOverCanvas, TheTableTakesTheThemeRowColourAndTheTimeJustMade) {
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  game.Step(3);
  GameOverCanvas& screen = *game.objects.gameOverCanvas;
  // The screen is switched on by hand and given a time directly, so the table can be checked
  // without solving a puzzle.
  screen.gameObject().SetActive(true);
  screen.UpdateContent(83.7f);
  game.Step();
  EXPECT_EQ(screen.RowTexts(), (std::vector<std::string>{"83 seconds", "-", "-", "-", "-"}));
  const Engine::Color rowColour{0.1f, 0.2f, 0.3f, 1};
  screen.SetColors(Engine::Color::Black(), Engine::Color::Black(), Engine::Color::Black(),
                   rowColour);
  game.Step();
  EXPECT_EQ(screen.RowTexts().size(), 5u);
  for (const Engine::Transform* child : screen.panelLeaderboard->children()) {
    // Children marked for destruction can still be listed under the panel, so they are skipped;
    // just the live rows must have the new colour.
    if (child->gameObject().destroying()) continue;
    EXPECT_EQ(child->gameObject().GetComponent<Engine::Text>()->color, rowColour);
  }
  EXPECT_EQ(screen.textCongrats->text, "Congratulations!");
  EXPECT_EQ(screen.textBestTimesTitle->text, "Best Times");
  EXPECT_EQ(screen.textButtonNewGame->text, "New Game");
}

TEST(PanelLanguages, MarksTheStoredLanguageOrEnglish) {
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  game.Step(3);
  PanelLanguages& panel = *game.objects.panelLanguages;
  auto tint = [](Engine::Button* b) {
    return b->gameObject().GetComponent<Engine::Image>()->color;
  };
  const Engine::Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
  // Stored before the panel is shown, because showing it is what sets the mark here.
  DataManager::Instance()->SetLanguage(13);  // Finnish: no lexicon, English is marked
  panel.Show();
  EXPECT_EQ(tint(panel.buttonEN), green);
  EXPECT_EQ(tint(panel.buttonFR), white);
  game.Step(40);
  // Read after the slide: the panel's base position lies exactly one panel height up.
  EXPECT_EQ(panel.basePosition().y,
            panel.gameObject().GetComponent<Engine::RectTransform>()->rect().height);
  panel.Choose(SystemLanguage::Polish);
  // No frame is stepped between the choice and these checks, so the language is stored and the
  // mark moved within the call, while the panel still has to slide away.
  EXPECT_EQ(DataManager::Instance()->language(), 27);
  EXPECT_EQ(tint(panel.buttonPL), green);
  EXPECT_EQ(tint(panel.buttonEN), white);
  EXPECT_EQ(panel.buttonDE->gameObject().GetComponentInChildren<Engine::Text>()->text, "Deutsch");
  game.Step(40);
  EXPECT_FALSE(panel.gameObject().activeSelf());
}
