// The language panel as a player meets it: opened from the settings, titled, over a dimmed
// backdrop, its close button inside its frame, closed by that button, a press outside or the
// back key, at the window sizes of a phone and a desktop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/SettingsLabels.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Vector2;

struct Box {
  Vector2 min, max;  // canvas units, y up
  bool Inside(const Box& outer) const {
    return min.x >= outer.min.x && min.y >= outer.min.y && max.x <= outer.max.x &&
           max.y <= outer.max.y;
  }
};

Box BoxOf(const Engine::GameObject& object) {
  const auto corners = object.GetComponent<Engine::RectTransform>()->GetCanvasCorners();
  return {corners[0], corners[2]};
}

struct Window {
  const char* name;
  int width, height;
};

class LanguagePanel : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    GameTest::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    game = std::make_unique<GameTest::GameScene>(dir.Path(), options);
    ASSERT_TRUE(game->WaitForPuzzle());
    panel = game->objects.panelLanguages;
  }
  // As a player opens it: the settings button, then the panel's button in the settings.
  void Open() {
    game->Click(*game->objects.settingsButton);
    game->Step(20);
    game->Click(*game->objects.languageButton);
    game->Step(40);
  }

  TestSupport::TempDir dir;
  std::unique_ptr<GameTest::GameScene> game;
  PanelLanguages* panel = nullptr;
};

TEST_P(LanguagePanel, IsTitledDimsTheScreenAndKeepsItsCloseButtonInside) {
  Open();
  ASSERT_TRUE(panel->IsOpen());
  const Box frame = BoxOf(panel->gameObject());
  const Box screen = BoxOf(game->objects.gameCanvas->gameObject());
  EXPECT_TRUE(frame.Inside(screen)) << "the panel fits the window";
  ASSERT_NE(panel->buttonClose, nullptr);
  EXPECT_TRUE(BoxOf(panel->buttonClose->gameObject()).Inside(frame))
      << "the close button is inside the panel's frame";

  // The title: the settings button's label in the interface language, above the languages.
  const Engine::Text* title = nullptr;
  for (auto* text : panel->gameObject().GetComponentsInChildren<Engine::Text>())
    if (text->gameObject().name == "Title") title = text;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text.get(), SettingsLabels::For(Loc::current()).puzzleLanguage);
  const Box titleBox = BoxOf(title->gameObject());
  EXPECT_TRUE(titleBox.Inside(frame));
  EXPECT_GE(titleBox.min.y, BoxOf(panel->buttonEN->gameObject()).max.y);
  EXPECT_LE(titleBox.max.x, BoxOf(panel->buttonClose->gameObject()).min.x) << "beside the close";
  EXPECT_LE(title->Layout(title->fontSize, {1e6f, 0}, 1e6f).size.x,
            titleBox.max.x - titleBox.min.x);

  // The backdrop covers the screen under the panel, faded in, and the current language is green.
  ASSERT_NE(panel->backdrop, nullptr);
  EXPECT_TRUE(panel->backdrop->activeInHierarchy());
  EXPECT_TRUE(screen.Inside(BoxOf(*panel->backdrop)));
  EXPECT_LT(panel->backdrop->transform().GetSiblingIndex(),
            panel->gameObject().transform().GetSiblingIndex());
  EXPECT_FLOAT_EQ(panel->backdrop->GetComponent<Engine::CanvasGroup>()->alpha, 1);
  EXPECT_GT(panel->backdrop->GetComponent<Engine::Image>()->color->a, 0.3f);
  // One language, the current one, keeps the green tint.
  const Engine::Color green{0, 1, 0, 1};
  int marked = 0;
  for (Engine::Button* button :
       {panel->buttonEN, panel->buttonFR, panel->buttonDE, panel->buttonIT, panel->buttonES,
        panel->buttonPT, panel->buttonNL, panel->buttonPL})
    if (button->gameObject().GetComponent<Engine::Image>()->color == green) ++marked;
  EXPECT_EQ(marked, 1);

  // A drag over the letters under the backdrop selects nothing.
  ASSERT_TRUE(game->FindOneWord());
  EXPECT_EQ(game->FoundCount(), 0) << "the backdrop takes the drag";
}

TEST_P(LanguagePanel, ClosesWithoutAChoiceByItsButtonAPressOutsideOrTheBackKey) {
  const int language = DataManager::Instance()->language();
  enum class Way { CloseButton, PressOutside, BackKey };
  for (const Way way : {Way::CloseButton, Way::PressOutside, Way::BackKey}) {
    SCOPED_TRACE(static_cast<int>(way));
    Open();
    ASSERT_TRUE(panel->IsOpen());
    switch (way) {
      case Way::CloseButton:
        game->Click(*panel->buttonClose);
        break;
      case Way::PressOutside: {
        // A press left of the centred panel, over the word list, closes it.
        const Vector2 outside{4, static_cast<float>(GetParam().height) * 0.15f};
        game->backend().PointerMove(outside);
        game->backend().PointerDown(outside);
        game->Step();
        game->backend().PointerUp(outside);
        game->Step();
        break;
      }
      case Way::BackKey:
        game->PressBackKey();
        break;
    }
    EXPECT_FALSE(panel->IsOpen());
    game->Step(40);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->backdrop->activeSelf()) << "the backdrop goes with the panel";
    EXPECT_EQ(DataManager::Instance()->language(), language);
  }
  // Closed, the grid takes drags again.
  ASSERT_TRUE(game->FindOneWord());
  EXPECT_EQ(game->FoundCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, LanguagePanel,
                         ::testing::Values(Window{"phone_360x560", 360, 560},
                                           Window{"phone_480x800", 480, 800},
                                           Window{"desktop_1920x1080", 1920, 1080}),
                         [](const ::testing::TestParamInfo<Window>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
