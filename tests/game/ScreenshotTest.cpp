// Rendered frames of the game screen in two themes, and the legibility of the scene's own colours.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/localization/PanelLanguagesModel.h"
#include "app/themes/ColorContrast.h"
#include "app/themes/GameThemeList.h"
#include "app/themes/ThemeManagerComponent.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameOverCanvas.h"
#include "game/themes/ThemeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/GameTestScene.h"

using Tamsel::Themes::ColorContrast;
using Tamsel::Themes::Rgba;

namespace {

// Where the frames go: LG_SCREENSHOT_DIR when set, else the test's own folder.
std::filesystem::path ShotPath(const TestSupport::TempDir& dir, const std::string& name) {
  if (const char* out = std::getenv("LG_SCREENSHOT_DIR"); out && *out)
    return std::filesystem::path(out) / name;
  return dir / name;
}

bool Near(Engine::Color32 a, Engine::Color32 b) {
  auto d = [](int x, int y) { return std::abs(x - y) <= 2; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

}  // namespace

class ThemedFrames : public ::testing::TestWithParam<int> {};

TEST_P(ThemedFrames, PlayingAndEndScreensDrawInTheThemeColours) {
  const int themeIndex = GetParam();
  const auto& theme = GameThemeList::All()[static_cast<std::size_t>(themeIndex)];
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  game.Step();
  game.objects.themeManager->UseTheme(themeIndex);
  ASSERT_TRUE(game.WaitForPuzzle());
  ASSERT_TRUE(game.FindOneWord());
  game.Step(90);
  const std::string name(theme.name);
  ASSERT_TRUE(game.backend().SavePng(ShotPath(dir, "playing-" + name + ".png").string()));
  const Engine::Color32 background =
      Engine::Color(theme.colors.gridBackground.r, theme.colors.gridBackground.g,
                    theme.colors.gridBackground.b)
          .ToColor32();
  // Just below the top bar, left of the first column: the grid camera's background.
  EXPECT_TRUE(Near(game.backend().Pixel(2, 60), background));
  // The word list's background, inside its rounded frame.
  const Engine::Color32 listBackground =
      Engine::Color(theme.colors.wordListBackground.r, theme.colors.wordListBackground.g,
                    theme.colors.wordListBackground.b)
          .ToColor32();
  EXPECT_TRUE(Near(game.backend().Pixel(20, 795 - 10), listBackground));

  while (game.FindOneWord()) {
  }
  game.Step(90);
  ASSERT_TRUE(game.objects.gameOverCanvas->gameObject().activeSelf());
  ASSERT_TRUE(game.backend().SavePng(ShotPath(dir, "end-" + name + ".png").string()));
  EXPECT_TRUE(Near(game.backend().Pixel(2, 60), background));
}

INSTANTIATE_TEST_SUITE_P(PaperAndContrast, ThemedFrames, ::testing::Values(0, 4));

// Texts the scene itself draws over theme colours: the generating message over the grid
// background, button labels over buttons, bar texts over the bar, language names over their tints.
TEST(SceneColours, EveryTextIsLegibleInEveryTheme) {
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  game.Step();
  const auto* data = Tamsel::Themes::ThemeManager::current()->LoadedData();
  ASSERT_NE(data, nullptr);
  auto entry = [&](const std::string& theme, const char* group) {
    const auto* t = data->FindTheme(theme);
    EXPECT_NE(t, nullptr) << theme;
    return t ? t->FindEntry(group)->color : Rgba{};
  };
  for (const auto& theme : GameThemeList::All()) {
    const std::string name(theme.name);
    SCOPED_TRACE(name);
    EXPECT_GE(ColorContrast::TextContrast(entry(name, "PanelText"), theme.colors.gridBackground),
              ColorContrast::MinimumTextContrast);
    EXPECT_GE(
        ColorContrast::TextContrast(entry(name, "ButtonText"), entry(name, "ButtonBackground")),
        ColorContrast::MinimumTextContrast);
    EXPECT_GE(
        ColorContrast::TextContrast(entry(name, "TopBarText"), entry(name, "TopBarBackground")),
        ColorContrast::MinimumTextContrast);
  }
  for (const Rgba tint : {PanelLanguagesModel::CurrentTint, PanelLanguagesModel::OtherTint})
    EXPECT_GE(ColorContrast::TextContrast(PanelLanguagesModel::LabelColor, tint),
              ColorContrast::MinimumTextContrast);
  // The settings glyph on its button, white when closed and grey when open (an icon: 3:1).
  const Rgba glyph{0.12f, 0.12f, 0.12f, 1};
  EXPECT_GE(ColorContrast::TextContrast(glyph, Rgba{1, 1, 1, 1}),
            ColorContrast::MinimumTextContrast);
  EXPECT_GE(ColorContrast::TextContrast(glyph, Rgba{0.5f, 0.5f, 0.5f, 1}),
            ColorContrast::MinimumDimmedContrast);
}

TEST(PanelFrames, SettingsAndLanguagePanelsAppearUnderTheTopBar) {
  TestSupport::TempDir dir;
  GameTest::GameScene game(dir.Path());
  ASSERT_TRUE(game.WaitForPuzzle());
  const Engine::Color32 before = game.backend().Pixel(100, 100);
  game.Click(*game.objects.settingsButton);
  game.Step(30);
  ASSERT_TRUE(game.backend().SavePng(ShotPath(dir, "settings-open.png").string()));
  EXPECT_FALSE(Near(game.backend().Pixel(100, 100), before))
      << "no panel drawn under the settings button";
  game.Click(*game.objects.languageButton);
  game.Step(40);
  ASSERT_TRUE(game.backend().SavePng(ShotPath(dir, "languages-open.png").string()));
  // The English button is marked green, in the middle column of the panel, under its title row.
  const Engine::Color32 marked = game.backend().Pixel(240 - 100, 56 + 44 + 5);
  EXPECT_TRUE(Near(marked, Engine::Color32{0, 255, 0, 255}));
}
