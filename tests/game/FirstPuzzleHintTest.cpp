// The how-to-play hint of a new installation: shown on its first puzzle until the first found
// word, across launches on the same data folder, never again afterwards, and never to a player
// who has solved puzzles before; its texts in the eight interface languages.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "game/grid/WordGrid.h"
#include "game/screen/FirstPuzzleHint.h"
#include "game/screen/SettingsLabels.h"
#include "game/wordlist/WordList.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using GameTest::GameScene;

FirstPuzzleHint& HintOf(GameScene& game) {
  auto* hint = game.scene().FindObjectOfType<FirstPuzzleHint>(true);
  if (!hint) throw std::logic_error("no hint in the game scene");
  return *hint;
}

// The pill is drawn: its object is active in the scene.
bool Drawn(GameScene& game) {
  const FirstPuzzleHint& hint = HintOf(game);
  return hint.pill && hint.pill->activeInHierarchy();
}

// One launch on `dir`: what the player saw before and after doing `play`.
struct Launch {
  enum class Play { Nothing, FindOneWord, NewGame };
  Play play = Play::Nothing;
  bool hintBefore = false;
  bool hintAfter = false;
};

// `plant` runs after the first frame, before a puzzle shows.
void PlayLaunch(const std::string& dir, Launch& launch, const std::function<void()>& plant = {}) {
  GameScene game(dir);
  game.Step();
  if (plant) plant();
  ASSERT_TRUE(game.WaitForPuzzle());
  game.Step(2);
  launch.hintBefore = Drawn(game);
  switch (launch.play) {
    case Launch::Play::Nothing:
      break;
    case Launch::Play::FindOneWord:
      ASSERT_TRUE(game.FindOneWord());
      break;
    case Launch::Play::NewGame: {
      // Waits for the next puzzle itself: the build between them can take less than a frame.
      const auto before = game.objects.wordGrid->puzzle();
      game.Click(*game.objects.settingsButton);
      game.Step(30);
      game.Click(*game.objects.newGameButton);
      ASSERT_TRUE(game.StepUntil(
          [&] { return game.Playing() && game.objects.wordGrid->puzzle() != before; }));
      break;
    }
  }
  game.Step(2);
  launch.hintAfter = Drawn(game);
}

TEST(FirstPuzzleHint, ShowsUntilTheFirstFoundWordOfTheInstallation) {
  using Play = Launch::Play;
  struct Case {
    const char* name;
    std::vector<Play> launches;                   // one after the other on the same data folder
    std::vector<std::pair<bool, bool>> expected;  // hint before and after each launch's play
  };
  const Case cases[] = {
      {"a found word ends it for good",
       {Play::FindOneWord, Play::Nothing},
       {{true, false}, {false, false}}},
      {"quitting without a word keeps it for the next launch",
       {Play::Nothing, Play::FindOneWord, Play::Nothing},
       {{true, true}, {true, false}, {false, false}}},
      {"a new puzzle before any word still shows it",
       {Play::NewGame, Play::Nothing},
       {{true, true}, {true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    for (std::size_t i = 0; i < c.launches.size(); ++i) {
      SCOPED_TRACE("launch " + std::to_string(i + 1));
      Launch launch{c.launches[i]};
      PlayLaunch(dir.Path(), launch);
      EXPECT_EQ(launch.hintBefore, c.expected[i].first);
      EXPECT_EQ(launch.hintAfter, c.expected[i].second);
    }
  }
}

TEST(FirstPuzzleHint, APlayerWhoPlayedBeforeIsNotTaught) {
  struct Case {
    const char* name;
    // Runs in the second launch before its puzzle shows, after a first that found a word.
    std::function<void()> plant;
  };
  const Case cases[] = {
      // A game in progress with a found word, from before the hint was stored.
      {"a restored game with a found word",
       [] { DataManager::Instance()->Prefs().Set<bool>(FirstPuzzleHint::KeyDone, false); }},
      // Solved puzzles from before the hint existed, and a fresh puzzle on screen.
      {"solved puzzles",
       [] {
         DataManager& data = *DataManager::Instance();
         data.Prefs().Set<bool>(FirstPuzzleHint::KeyDone, false);
         data.DeleteSavedGame();
         data.totalGridsSolved().SetValue(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    Launch first{Launch::Play::FindOneWord};
    PlayLaunch(dir.Path(), first);
    ASSERT_TRUE(first.hintBefore);
    Launch second;
    PlayLaunch(dir.Path(), second, c.plant);
    EXPECT_FALSE(second.hintBefore);
  }
}

TEST(FirstPuzzleHint, SitsOnOneLineAboveTheWordListAndTakesNoPresses) {
  for (const Engine::Vector2Int size : {Engine::Vector2Int{360, 560}, Engine::Vector2Int{480, 800},
                                        Engine::Vector2Int{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    TestSupport::TempDir dir;
    GameTest::Options options;
    options.width = size.x;
    options.height = size.y;
    GameScene game(dir.Path(), options);
    ASSERT_TRUE(game.WaitForPuzzle());
    game.Step(2);
    ASSERT_TRUE(Drawn(game));
    const FirstPuzzleHint& hint = HintOf(game);
    EXPECT_EQ(hint.label->text.get(), FirstPuzzleHint::TextFor(Loc::current()));
    const auto pill = hint.pill->GetComponent<Engine::RectTransform>()->GetCanvasCorners();
    const auto list = game.objects.wordList->gameObject()
                          .GetComponent<Engine::RectTransform>()
                          ->GetCanvasCorners();
    const float pillWidth = pill[2].x - pill[0].x;
    EXPECT_GE(pill[0].x, list[0].x) << "within the list's width";
    EXPECT_LE(pill[2].x, list[2].x);
    EXPECT_GE(pill[2].y, list[2].y) << "its top above the list's top";
    EXPECT_GE(pill[0].y, list[2].y - 8) << "within the list's top padding";
    const Engine::TextLayoutResult line =
        hint.label->Layout(hint.label->fontSize, {pillWidth, 0}, pillWidth);
    EXPECT_EQ(line.lineCount, 1);
    EXPECT_LE(line.size.x, pillWidth);
    // Every language's text fits the narrowest window's pill on one line, shrunk at most to the
    // least font size.
    if (size.x == 360) {
      const float room = list[2].x - list[0].x - 2 * hint.padding;
      for (const SystemLanguage language :
           {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German,
            SystemLanguage::Spanish, SystemLanguage::Italian, SystemLanguage::Dutch,
            SystemLanguage::Polish, SystemLanguage::Portuguese}) {
        Engine::Text probe;
        probe.font = hint.label->font.get();
        probe.text =
            FirstPuzzleHint::TextFor(Loc::GetLocalization(SystemLanguages::Number(language)));
        const float width = probe.Layout(hint.minFontSize, {1e6f, 0}, 1e6f).size.x;
        EXPECT_LE(width, room) << probe.text.get();
      }
    }
    // A drag that starts on a letter beside it still finds a word.
    ASSERT_TRUE(game.FindOneWord());
    EXPECT_EQ(game.FoundCount(), 1);
  }
}

TEST(FirstPuzzleHint, IsTranslatedForEveryInterfaceLanguage) {
  std::set<std::string> texts;
  for (const SystemLanguage language :
       {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German,
        SystemLanguage::Spanish, SystemLanguage::Italian, SystemLanguage::Dutch,
        SystemLanguage::Polish, SystemLanguage::Portuguese}) {
    const std::string& text =
        FirstPuzzleHint::TextFor(Loc::GetLocalization(SystemLanguages::Number(language)));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), 8u) << "a text of its own for each language";
  // A language without a table of its own reads English.
  EXPECT_EQ(FirstPuzzleHint::TextFor(Loc::GetLocalization(13)),
            FirstPuzzleHint::TextFor(
                Loc::GetLocalization(SystemLanguages::Number(SystemLanguage::English))));
}

}  // namespace
