// The settings panel under the settings button: new game, next font, next theme, languages,
// statistics, and the line naming the keys.
#include <array>
#include <string>

#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/SettingsLabels.h"
#include "game/screen/StatisticsLabels.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

// Builds the settings panel from a table of entries, one button per row, with the keys line
// beneath. The table drives everything: its length sets the panel's height, its order the rows
// from top to bottom, and each entry's slot says which field of the view receives the button. The
// full-screen dismiss layer is created before the panel, so that it lies under it. No clicks are
// connected here, and only the layer is deactivated.
SettingsPanelView BuildSettingsPanel(Scene& scene, GameObject& canvas) {
  SettingsPanelView view;
  const Loc& loc = Loc::current();
  const SettingsLabels& labels = SettingsLabels::For(loc);
  struct Entry {
    const char* name;
    std::string label;
    // Points at a field of the local `view`, which the loop fills in. The table must therefore not
    // outlive this function, and `view` must be returned only after the loop.
    Button** slot;
    bool fitted;  // built unlabelled, then its label shrunk to the button's width
  };
  // The size must match the rows written here. A sixth row without a new size does not compile,
  // while a removed row would leave an entry with a null slot, which the loop writes through.
  const std::array<Entry, 5> entries{{
      {"ButtonNewGame", loc.NewGame, &view.newGame, false},
      {"ButtonNextFont", std::string(Config::SettingsNextFontGlyph) + labels.nextFont,
       &view.nextFont, true},
      {"ButtonNextTheme", std::string(Config::SettingsNextThemeGlyph) + labels.nextTheme,
       &view.nextTheme, true},
      {"ButtonLanguages", labels.puzzleLanguage, &view.languages, true},
      {"ButtonStatistics", StatisticsLabels::For(loc).title, &view.statistics, true},
  }};
  const float buttonHeight = Config::SettingsButtonHeight;
  const float gap = Config::SettingsButtonGap;
  const auto count = static_cast<float>(entries.size());

  // While the panel is open, a press anywhere outside it closes it and reaches nothing else
  // (no letters are selected): an invisible layer over the screen, just under the panel.
  GameObject& layer = scene.CreateGameObject("SettingsDismiss", canvas);
  auto& layerRect = layer.AddComponent<RectTransform>();
  layerRect.anchorMin = {0, 0};
  layerRect.anchorMax = {1, 1};
  layerRect.sizeDelta = {0, 0};
  // At alpha 0 the image shows nothing, but it still gives the layer's button an area to be
  // pressed.
  layer.AddComponent<Image>().color = Color(0, 0, 0, 0);
  view.dismissButton = &layer.AddComponent<Button>();
  // Left active, the layer would take the presses meant for the grid even with the panel closed.
  // Whoever opens or closes the panel has to switch the layer along with it.
  layer.SetActive(false);
  view.dismiss = &layer;

  GameObject& settings = scene.CreateGameObject("PanelSettings", canvas);
  view.rect = &settings.AddComponent<RectTransform>();
  // The count + 2 gaps are one above the first button, one below each button and one under the
  // keys line. With 5 buttons of 40, gaps of 8 and a keys line of 20, the height is 200 + 56 + 20
  // = 276. The keys line then starts at 8 + 5 * 48 = 248 and ends at 268, which leaves the last
  // gap of 8.
  PlaceFromTop(*view.rect, Config::TopPanelHeight,
               {Config::SettingsPanelWidth,
                count * buttonHeight + (count + 2) * gap + Config::SettingsKeysHeight},
               Config::SettingsPanelLeft);
  settings.AddComponent<Image>().cornerRadius = Config::PanelCornerRadius;
  Themed(settings, Group::PanelBackground);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Button& button = MakeButton(
        scene, settings, entries[i].name, entries[i].fitted ? std::string() : entries[i].label,
        Config::SettingsButtonFontSize, Group::ButtonBackground, Group::ButtonText);
    // The translated text is set only here, where its width limit and smallest font size are
    // known; the button was made with an empty label for this.
    if (entries[i].fitted)
      FitLabelText(*button.gameObject().GetComponentInChildren<Text>(true), entries[i].label,
                   Config::SettingsPanelWidth - Config::SettingsLabelInset,
                   Config::SettingsLabelMinFontSize);
    PlaceFromTop(*button.gameObject().GetComponent<RectTransform>(),
                 gap + static_cast<float>(i) * (buttonHeight + gap),
                 {Config::SettingsPanelWidth - 2 * gap, buttonHeight}, gap);
    *entries[i].slot = &button;
  }
  GameObject& keys = scene.CreateGameObject("KeysLine", settings);
  PlaceFromTop(keys.AddComponent<RectTransform>(), gap + count * (buttonHeight + gap),
               {Config::SettingsPanelWidth - 2 * gap, Config::SettingsKeysHeight}, gap);
  AddText(keys, Config::SettingsKeysFontSize, TextAnchor::MiddleCenter, true).text = labels.keys;
  Themed(keys, Group::PanelText);
  return view;
}

}  // namespace SceneViews
