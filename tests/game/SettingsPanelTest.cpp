// The settings panel's opening and closing: fade, unfolding, the button's turn, the dismiss layer.
#include <gtest/gtest.h>

#include "game/screen/SettingsPanel.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

// Drives a SettingsPanel on a small hand-built scene and checks its state after construction and
// after each toggle. PanelScene supplies the panel with its row of buttons, the settings button
// and an inactive dismiss layer; the SettingsPanel built on them animates through the scene's
// tweens. Settle runs those tweens out, so end values are compared after it. Engine::Time is
// shared between tests, hence the reset at both ends of each one.
struct PanelScene {
  Engine::Scene scene;
  Engine::RectTransform* panel = nullptr;
  Engine::Image* button = nullptr;
  Engine::GameObject* dismiss = nullptr;

  explicit PanelScene(int buttons) {
    Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    dismiss = &scene.CreateGameObject("SettingsDismiss", &canvas.transform());
    dismiss->AddComponent<Engine::RectTransform>();
    dismiss->SetActive(false);
    Engine::GameObject& panelObject = scene.CreateGameObject("PanelSettings", &canvas.transform());
    panel = &panelObject.AddComponent<Engine::RectTransform>();
    for (int i = 0; i < buttons; ++i)
      scene.CreateGameObject("Button", &panelObject.transform())
          .AddComponent<Engine::RectTransform>();
    Engine::GameObject& buttonObject =
        scene.CreateGameObject("ButtonSettings", &canvas.transform());
    buttonObject.AddComponent<Engine::RectTransform>();
    button = &buttonObject.AddComponent<Engine::Image>();
    scene.Step(0);
  }
  // The fixture adds no CanvasGroup itself, so call this once a SettingsPanel has been built on
  // the panel.
  Engine::CanvasGroup& group() const {
    return *panel->gameObject().GetComponent<Engine::CanvasGroup>();
  }
  // One second in 60 frames, long enough for the tweens to reach their end values.
  void Settle() {
    for (int i = 0; i < 60; ++i) scene.Step(1.0f / 60);
  }
};

TEST(SettingsPanel, StartsClosedFoldedToOneRowAndTransparent) {
  Engine::Time::Reset();
  // Two counts show that the folded scale follows the number of buttons: 1 / (1 + 1) = 0.5 and 1 /
  // (4 + 1) = 0.2.
  for (const int buttons : {1, 4}) {
    PanelScene s(buttons);
    // Declared after the scene, so it is destroyed first, while the tweens and objects it was
    // given still exist.
    SettingsPanel panel(s.scene.tweens(), {s.panel, s.button, s.dismiss}, 0.3f);
    s.Settle();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FLOAT_EQ(s.group().alpha, 0);
    EXPECT_FALSE(s.group().interactable);
    EXPECT_FALSE(s.group().blocksRaycasts);
    EXPECT_FLOAT_EQ(s.panel->transform().localScale->y, 1.0f / static_cast<float>(buttons + 1));
    EXPECT_FALSE(s.dismiss->activeSelf());
  }
  Engine::Time::Reset();
}

TEST(SettingsPanel, EachToggleOpensOrClosesEveryLayerTogether) {
  Engine::Time::Reset();
  struct Step {
    bool open;
    // Values expected once the tweens have settled; of the button's colour, the red channel stands
    // for the grey.
    float alpha, scaleY, rotation, buttonGrey;
  };
  // Four buttons: folded to a fifth.
  const Step steps[] = {
      {true, 1, 1, -90, 0.5f},
      {false, 0, 0.2f, 0, 1},
      {true, 1, 1, -90, 0.5f},
  };
  PanelScene s(4);
  s.button->color = Engine::Color(1, 1, 1, 1);
  SettingsPanel panel(s.scene.tweens(), {s.panel, s.button, s.dismiss}, 0.3f);
  int index = 0;
  for (const Step& step : steps) {
    panel.Toggle();
    // Checked before any frame runs: input and the dismiss layer switch within Toggle itself, so a
    // closing panel stops taking clicks while it is still fading.
    EXPECT_EQ(panel.isOpen(), step.open) << "toggle " << index;
    EXPECT_EQ(s.group().interactable, step.open) << "toggle " << index;
    EXPECT_EQ(s.group().blocksRaycasts, step.open) << "toggle " << index;
    EXPECT_EQ(s.dismiss->activeSelf(), step.open) << "toggle " << index;
    s.Settle();
    EXPECT_NEAR(s.group().alpha, step.alpha, 1e-4) << "toggle " << index;
    EXPECT_NEAR(s.panel->transform().localScale->y, step.scaleY, 1e-4) << "toggle " << index;
    EXPECT_NEAR(s.button->transform().localRotation, step.rotation, 1e-3) << "toggle " << index;
    EXPECT_NEAR(s.button->color->r, step.buttonGrey, 1e-4) << "toggle " << index;
    ++index;
  }
  Engine::Time::Reset();
}

TEST(SettingsPanel, WithoutAPanelNothingOpens) {
  Engine::Time::Reset();
  Engine::Scene scene;
  // With no panel, button or dismiss layer, Toggle must leave the state closed.
  SettingsPanel panel(scene.tweens(), {}, 0.3f);
  panel.Toggle();
  EXPECT_FALSE(panel.isOpen());
  Engine::Time::Reset();
}

}  // namespace
