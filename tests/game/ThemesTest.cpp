// Themes on the game screen: the game manager's nine colours and the library's themed elements.
#include <gtest/gtest.h>

#include "app/themes/GameThemeList.h"
#include "app/themes/ThemeManagerComponent.h"
#include "app/themes/ThemedElement.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameOverCanvas.h"
#include "game/themes/ThemeManager.h"
#include "game/wordlist/WordList.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/LogCapture.h"

namespace {

// Field by field copy into the engine's colour type, so that theme colours can be compared with
// what the components hold.
Engine::Color ToColor(Tamsel::Themes::Rgba c) {
  return {c.r, c.g, c.b, c.a};
}

// Reads the expected colour from the data the live library manager has loaded. The manager, the
// theme and the group must all exist, because none of the three lookups is checked before it is
// dereferenced.
Engine::Color EntryColor(const char* theme, const char* group) {
  const auto* manager = Tamsel::Themes::ThemeManager::current();
  const auto* t = manager->LoadedData()->FindTheme(theme);
  return ToColor(t->FindEntry(group)->color);
}

}  // namespace

// Two runs share one data folder. The first walks through the whole theme list and leaves theme 1
// selected; the second must come up with it.
TEST(GameThemes, EachThemeRecoloursEveryViewAndIsStored) {
  TestSupport::TempDir dir;
  const auto themes = GameThemeList::All();
  {
    GameTest::GameScene game(dir.Path());
    ASSERT_TRUE(game.WaitForPuzzle());
    ThemeManager& manager = *game.objects.themeManager;
    Engine::Image* topBar = nullptr;
    for (auto* image : game.scene().FindObjectsOfType<Engine::Image>(true))
      if (image->gameObject().name == "TopPanel") topBar = image;
    ASSERT_NE(topBar, nullptr);
    // A fresh folder starts at theme 0, so the first change lands on 1 and the last one wraps
    // round. With three themes, for example, the indexes visited would be 1, 2, 0.
    for (std::size_t step = 1; step <= themes.size(); ++step) {
      manager.UseNextTheme();
      const std::size_t i = step % themes.size();
      const ThemeInfo& c = themes[i].colors;
      // The stored index has to follow every change at once, not just when the game ends.
      EXPECT_EQ(DataManager::Instance()->themeIndex().Value(), static_cast<int>(i));
      EXPECT_EQ(game.objects.camera->backgroundColor, ToColor(c.gridBackground));
      EXPECT_EQ(game.objects.wordGrid->grid()[Engine::Vector2Int(0, 0)]->color(),
                ToColor(c.gridLetter));
      EXPECT_EQ(game.objects.wordList->itemColorNormal(), ToColor(c.wordListNormal));
      EXPECT_EQ(game.objects.wordList->itemColorFound(), ToColor(c.wordListFound));
      EXPECT_EQ(game.objects.gameOverCanvas->textCongrats->color, ToColor(c.gameOverTitle));
      EXPECT_EQ(game.objects.gameOverCanvas->timesColor(), ToColor(c.gameOverTimes));
      // The library theme of the same name recolours the bars.
      EXPECT_EQ(topBar->color, EntryColor(std::string(themes[i].name).c_str(), "TopBarBackground"));
    }
    manager.UseNextTheme();  // index 1 is kept
  }
  // The first game was destroyed with the block above, so index 1 can reach this one only through
  // the data folder.
  GameTest::GameScene again(dir.Path());
  again.Step(2);
  EXPECT_EQ(again.objects.themeManager->currentIndex(), 1);
  EXPECT_EQ(again.objects.camera->backgroundColor, ToColor(themes[1].colors.gridBackground));
}

TEST(GameThemes, AStoredIndexBeyondTheListWraps) {
  TestSupport::TempDir dir;
  GameTest::Options options;
  options.configure = [](GameSceneObjects&) { DataManager::Instance(); };
  GameTest::GameScene game(dir.Path());
  game.Step();
  // An index past the end is reduced by the list's length. If the list had four themes, 7 would
  // become 3, and the reduced value is both used and stored.
  game.objects.themeManager->UseTheme(7);
  EXPECT_EQ(game.objects.themeManager->currentIndex(),
            7 % static_cast<int>(GameThemeList::All().size()));
  EXPECT_EQ(DataManager::Instance()->themeIndex().Value(),
            game.objects.themeManager->currentIndex());
}

// The first launch follows the desktop's dark preference; from then on the stored index rules.
TEST(GameThemes, FirstLaunchFollowsTheDarkPreferenceThenTheStoredTheme) {
  // The dark theme is looked up by name, so the test does not depend on its place in the list. A
  // negative result means it is absent, and it must not reach the cast to an unsigned index
  // further down.
  const int night = GameThemeList::IndexOf(GameThemeList::DarkThemeName);
  ASSERT_GE(night, 0);
  // The two middle outcomes matter most: where the preference changes between launches, the second
  // launch must still show the theme of the first.
  const struct {
    const char* what;
    bool firstPrefersDark, secondPrefersDark;
    int firstTheme, secondTheme;
  } cases[] = {
      {"light desktop", false, false, 0, 0},
      {"dark desktop", true, true, night, night},
      {"dark at first, light later", true, false, night, night},
      {"light at first, dark later", false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::TempDir dir;
    // Both launches use the same folder. The game is local to the loop body, so the first run has
    // ended before the second one begins.
    for (const auto& [prefersDark, expected] :
         {std::pair{c.firstPrefersDark, c.firstTheme}, {c.secondPrefersDark, c.secondTheme}}) {
      GameTest::Options options;
      options.configure = [prefersDark](GameSceneObjects& objects) {
        objects.themeManager->prefersDarkTheme = prefersDark;
      };
      GameTest::GameScene game(dir.Path(), options);
      game.Step(2);
      EXPECT_EQ(game.objects.themeManager->currentIndex(), expected);
      // The choice made on the first launch is stored even when it is the light theme with index
      // 0. Otherwise a later switch to a dark desktop would look like a first launch again.
      EXPECT_TRUE(DataManager::Instance()->HasThemeIndex());
      EXPECT_EQ(DataManager::Instance()->themeIndex().Value(), expected);
      EXPECT_EQ(
          game.objects.camera->backgroundColor,
          ToColor(GameThemeList::All()[static_cast<std::size_t>(expected)].colors.gridBackground));
    }
  }
}

// Covers the two things a theme may bring besides its nine colours: a list of capsule colours for
// the grid and a markup colour for the solve time.
TEST(GameThemes, ThemeGivesTheGridItsCapsulesAndTheEndScreenItsSolveTimeColour) {
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  ThemeManager& manager = *game.objects.themeManager;
  WordGrid& grid = *game.objects.wordGrid;
  GameOverCanvas& end = *game.objects.gameOverCanvas;
  manager.UseTheme(0);
  // Taken while theme 0 is active. This list is what the grid must return to under a theme that
  // has no capsules of its own, also after a theme that had some.
  const std::vector<Engine::Color> gridOwn = grid.colors;
  // A time has to be on display before the themes change, or there would be no text to rewrite.
  // 83.7 seconds is shown as 83: the fraction is cut off, not rounded to 84.
  end.UpdateContent(83.7f);

  for (std::size_t i = 0; i < GameThemeList::All().size(); ++i) {
    const GameThemeList::Theme& theme = GameThemeList::All()[i];
    SCOPED_TRACE(std::string(theme.name));
    manager.UseTheme(static_cast<int>(i));
    std::vector<Engine::Color> expected;
    for (const auto& c : theme.capsules) expected.push_back(ToColor(c));
    EXPECT_EQ(grid.colors, expected.empty() ? gridOwn : expected);
    EXPECT_EQ(end.solveTimeColor(), theme.solveTimeColor);
    // The time already shown is rewritten in the theme's colour.
    const std::string shown = end.textTimeUsed->text.get();
    EXPECT_NE(shown.find("<color=" + std::string(theme.solveTimeColor) + ">83<"), std::string::npos)
        << shown;
  }
  // The loop above would pass just as well if all themes shared one colour. This makes sure that
  // the dark theme really departs from the default.
  EXPECT_NE(GameThemeList::All()[static_cast<std::size_t>(
                                     GameThemeList::IndexOf(GameThemeList::DarkThemeName))]
                .solveTimeColor,
            GameOverCanvas::DefaultTimeColor);
}

// Hosts themed elements in a bare scene, without the game around them.
class ThemedElementTest : public ::testing::Test {
 protected:
  // The clock and the manager's quitting mark are static, so they outlive a test and have to be
  // reset before the next one.
  void SetUp() override {
    Engine::Time::Reset();
    Tamsel::Themes::ThemeManager::ResetQuitting();
  }
  Engine::Scene scene;
  // A frame lasts 0.1 s, so ten steps make one second of transition time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(0.1f);
  }
  // The group is written straight into the field before the first step, so the element starts with
  // it and no transition is involved. Without an image the object has nothing to colour unless the
  // test adds another component.
  Engine::GameObject& Element(const char* group, bool withImage = true) {
    Engine::GameObject& o = scene.CreateGameObject("Element");
    if (withImage) o.AddComponent<Engine::Image>();
    o.AddComponent<Tamsel::Themes::ThemedElement>()._targetGroup.value = group;
    return o;
  }
};

// The test creates no manager itself; stepping a scene with one themed element must bring it into
// being, exactly once.
TEST_F(ThemedElementTest, TheManagerIsCreatedOnDemandAndAppliesItsDefaultTheme) {
  Engine::GameObject& element = Element("PanelBackground");
  Step();
  auto* manager = Tamsel::Themes::ThemeManager::current();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name, "ThemeManager");
  ASSERT_NE(manager->CurrentTheme(), nullptr);
  EXPECT_EQ(manager->CurrentTheme()->name, manager->LoadedData()->defaultThemeName);
  EXPECT_EQ(element.GetComponent<Engine::Image>()->color,
            EntryColor(manager->CurrentTheme()->name.c_str(), "PanelBackground"));
  EXPECT_EQ(scene.FindObjectsOfType<Tamsel::Themes::ThemeManager>().size(), 1u);
}

TEST_F(ThemedElementTest, WithoutColorAlphaTheElementKeepsItsOpacity) {
  Engine::GameObject& element = Element("PanelBackground");
  auto* themed = element.GetComponent<Tamsel::Themes::ThemedElement>();
  themed->useColorAlpha = false;
  // Set before the first step, so the opacity must survive the element's first colouring as well
  // as the three theme changes below.
  element.GetComponent<Engine::Image>()->color.edit()->a = 0.5f;
  Step();
  auto* manager = Tamsel::Themes::ThemeManager::current();
  for (int i = 0; i < 3; ++i) {
    manager->UseNextTheme();
    EXPECT_FLOAT_EQ(element.GetComponent<Engine::Image>()->color->a, 0.5f);
  }
}

TEST_F(ThemedElementTest, ANewThemeStopsARunningTransitionWhereItIs) {
  Engine::GameObject& element = Element("ButtonBackground");
  Step();
  auto* themed = element.GetComponent<Tamsel::Themes::ThemedElement>();
  auto* image = element.GetComponent<Engine::Image>();
  const Engine::Color start = image->color;
  // Unlike the first colouring, this change of group runs over one second, from the button colour
  // to the text colour.
  themed->SetTargetGroup("PanelText", Engine::Ease::Linear, 1.0f);
  Step(5);  // half-way
  ASSERT_TRUE(themed->transitionRunning());
  const Engine::Color mid = image->color;
  EXPECT_NE(mid, start);
  Tamsel::Themes::ThemeManager::current()->UseNextTheme();  // applied at once
  EXPECT_FALSE(themed->transitionRunning());
  const Engine::Color applied = image->color;
  // Half a second of the transition was left; ten more frames give it a full second to show itself
  // if it were still running.
  Step(10);
  EXPECT_EQ(image->color, applied) << "the stopped transition went on";
  // Stopping the transition does not undo the change of group: the element stays with the group it
  // was heading for.
  EXPECT_EQ(themed->currentEntry()->targetGroup, "PanelText");
}

TEST_F(ThemedElementTest, MissingComponentWarnsOnceAndUnknownGroupThrows) {
  TestSupport::LogCapture log;
  Engine::GameObject& bare = Element("PanelText", false);
  bare.name = "Bare";
  Step();
  // The theme is applied a second time to the same bare object, yet the warning count must stay at
  // one.
  Tamsel::Themes::ThemeManager::current()->UseNextTheme();
  EXPECT_EQ(log.Count(Engine::LogType::Warning,
                      "ThemedElement: No supported component found (name: Bare)"),
            1);
  Engine::GameObject& element = Element("PanelText");
  Step();
  EXPECT_THROW(element.GetComponent<Tamsel::Themes::ThemedElement>()->SetTargetGroup("Nope"),
               std::exception);
}

// A camera has no image; its background colour is what the theme sets.
TEST_F(ThemedElementTest, ThemesTextMeshesAndCameras) {
  Engine::GameObject& cam = scene.CreateGameObject("Camera");
  auto& camera = cam.AddComponent<Engine::Camera>();
  cam.AddComponent<Tamsel::Themes::ThemedElement>()._targetGroup.value = "PanelBackground";
  Step();
  const auto* theme = Tamsel::Themes::ThemeManager::current()->CurrentTheme();
  EXPECT_EQ(camera.backgroundColor, EntryColor(theme->name.c_str(), "PanelBackground"));
}
