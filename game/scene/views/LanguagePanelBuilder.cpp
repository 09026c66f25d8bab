// The language panel: one button per puzzle language, sliding down from above the screen.
#include <string>

#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/PanelLanguages.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

// Builds a panel with a column of language buttons and a close button beside it. PanelLanguages
// receives the buttons through its own fields and handles their captions and the slide. GameCanvas
// hides the panel at start-up and closes it on the back key.
LanguagePanelView BuildLanguagePanel(Scene& scene, GameObject& canvas) {
  LanguagePanelView view;
  GameObject& languages = scene.CreateGameObject("PanelLanguages", canvas);
  constexpr std::size_t count = 8;  // the buttons PanelLanguages holds, one per puzzle language
  const float buttonHeight = Config::LanguageButtonHeight;
  const float gap = Config::LanguageButtonGap;
  auto& rect = languages.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  // There is a gap above the first button, below the last and between neighbours, so one gap more
  // than buttons: with height 50 and gap 10, 8 * 50 + 9 * 10 = 490.
  rect.sizeDelta = {Config::LanguagePanelWidth,
                    static_cast<float>(count) * buttonHeight + static_cast<float>(count + 1) * gap};
  rect.anchoredPosition = {0, -Config::TopPanelHeight};
  languages.AddComponent<Image>().cornerRadius = Config::PanelCornerRadius;
  Themed(languages, Group::PanelBackground);
  PanelLanguages& panel = languages.AddComponent<PanelLanguages>();
  panel.slideDuration = Config::LanguagePanelSlideDuration;
  // The order here is the order on screen, from top to bottom. The list must hold exactly count
  // entries: a missing one would be null and written through in the loop.
  Button** slots[count] = {&panel.buttonEN, &panel.buttonFR, &panel.buttonDE, &panel.buttonIT,
                           &panel.buttonES, &panel.buttonPT, &panel.buttonNL, &panel.buttonPL};
  // Unlabelled: the panel writes each language's own name when it wakes.
  for (std::size_t i = 0; i < count; ++i) {
    Button& button = MakeButton(scene, languages, "ButtonLanguage", "",
                                Config::LanguageButtonFontSize, nullptr, nullptr);
    // With height 50 and gap 10 the first button starts at 10 and the last at 10 + 7 * 60 = 430.
    // It ends at 480, which leaves the final gap of 10.
    PlaceFromTop(*button.gameObject().GetComponent<RectTransform>(),
                 gap + static_cast<float>(i) * (buttonHeight + gap),
                 {Config::LanguagePanelWidth - 2 * gap, buttonHeight}, gap);
    *slots[i] = &button;
  }
  Button& close =
      MakeButton(scene, languages, "ButtonClose", std::string(Config::LanguageCloseGlyph),
                 Config::LanguageCloseFontSize, Group::ButtonBackground, Group::ButtonText);
  // The left offset is beyond the panel's width, so the close button stands outside the panel at
  // its right edge, level with the top.
  PlaceFromTop(*close.gameObject().GetComponent<RectTransform>(), 0,
               {Config::LanguageCloseButtonSize, Config::LanguageCloseButtonSize},
               Config::LanguagePanelWidth + Config::LanguageCloseButtonGap);
  panel.buttonClose = &close;
  view.object = &languages;
  view.panel = &panel;
  return view;
}

}  // namespace SceneViews
