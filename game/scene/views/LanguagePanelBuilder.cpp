// The language panel: a titled panel of one button per puzzle language, sliding down from
// above the screen over a dimmed backdrop.
#include <string>

#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/SettingsLabels.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

LanguagePanelView BuildLanguagePanel(Scene& scene, GameObject& canvas) {
  LanguagePanelView view;
  // Under the panel and over everything before it; a press on it closes the panel.
  GameObject& backdrop = scene.CreateGameObject("LanguagesBackdrop", canvas);
  MakeRect(backdrop, {0, 0}, {1, 1});
  backdrop.AddComponent<Image>().color = Config::LanguageBackdropColor;
  backdrop.AddComponent<CanvasGroup>();
  backdrop.AddComponent<Button>();
  backdrop.SetActive(false);

  GameObject& languages = scene.CreateGameObject("PanelLanguages", canvas);
  constexpr std::size_t count = 8;  // the buttons PanelLanguages holds, one per puzzle language
  const float buttonHeight = Config::LanguageButtonHeight;
  const float gap = Config::LanguageButtonGap;
  const float titleHeight = Config::LanguagePanelTitleHeight;
  auto& rect = languages.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {
      Config::LanguagePanelWidth,
      titleHeight + static_cast<float>(count) * buttonHeight + static_cast<float>(count) * gap};
  rect.anchoredPosition = {0, -Config::TopPanelHeight};
  languages.AddComponent<Image>().cornerRadius = Config::PanelCornerRadius;
  Themed(languages, Group::PanelBackground);
  PanelLanguages& panel = languages.AddComponent<PanelLanguages>();
  panel.slideDuration = Config::LanguagePanelSlideDuration;
  panel.backdrop = &backdrop;

  // The title row: the settings button's own label, in the interface language.
  GameObject& titleObject = scene.CreateGameObject("Title", languages);
  const float closeRoom = Config::LanguageCloseButtonSize + 2 * Config::LanguageCloseButtonGap;
  PlaceFromTop(
      MakeRect(titleObject, {0, 1}, {0, 1}), 0,
      {Config::LanguagePanelWidth - Config::LanguagePanelTitleInset - closeRoom, titleHeight},
      Config::LanguagePanelTitleInset);
  Text& title = AddText(titleObject, Config::LanguagePanelTitleFontSize, TextAnchor::MiddleLeft);
  Themed(titleObject, Group::PanelText);
  FitLabelText(title, SettingsLabels::For(Loc::current()).puzzleLanguage,
               Config::LanguagePanelWidth - Config::LanguagePanelTitleInset - closeRoom,
               Config::SettingsLabelMinFontSize);

  Button** slots[count] = {&panel.buttonEN, &panel.buttonFR, &panel.buttonDE, &panel.buttonIT,
                           &panel.buttonES, &panel.buttonPT, &panel.buttonNL, &panel.buttonPL};
  // Unlabelled: the panel writes each language's own name when it wakes.
  for (std::size_t i = 0; i < count; ++i) {
    Button& button = MakeButton(scene, languages, "ButtonLanguage", "",
                                Config::LanguageButtonFontSize, nullptr, nullptr);
    PlaceFromTop(*button.gameObject().GetComponent<RectTransform>(),
                 titleHeight + static_cast<float>(i) * (buttonHeight + gap),
                 {Config::LanguagePanelWidth - 2 * gap, buttonHeight}, gap);
    *slots[i] = &button;
  }
  // Inside the frame's top-right corner, in the title row.
  Button& close =
      MakeButton(scene, languages, "ButtonClose", std::string(Config::LanguageCloseGlyph),
                 Config::LanguageCloseFontSize, Group::ButtonBackground, Group::ButtonText);
  PlaceFromTop(*close.gameObject().GetComponent<RectTransform>(),
               (titleHeight - Config::LanguageCloseButtonSize) / 2,
               {Config::LanguageCloseButtonSize, Config::LanguageCloseButtonSize},
               Config::LanguagePanelWidth - Config::LanguageCloseButtonGap -
                   Config::LanguageCloseButtonSize);
  panel.buttonClose = &close;
  view.object = &languages;
  view.panel = &panel;
  return view;
}

}  // namespace SceneViews
