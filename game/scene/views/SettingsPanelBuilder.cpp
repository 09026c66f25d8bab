// The settings panel under the settings button: new game, next font, next theme, languages.
#include <array>
#include <string>

#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

SettingsPanelView BuildSettingsPanel(Scene& scene, GameObject& canvas) {
  SettingsPanelView view;
  const Loc& loc = Loc::current();
  struct Entry {
    const char* name;
    std::string label;
    Button** slot;
  };
  const std::array<Entry, 4> entries{{
      {"ButtonNewGame", loc.NewGame, &view.newGame},
      {"ButtonNextFont", std::string(Config::SettingsNextFontLabel), &view.nextFont},
      {"ButtonNextTheme", std::string(Config::SettingsNextThemeLabel), &view.nextTheme},
      {"ButtonLanguages", std::string(Config::SettingsLanguageLabel), &view.languages},
  }};
  const float buttonHeight = Config::SettingsButtonHeight;
  const float gap = Config::SettingsButtonGap;
  const auto count = static_cast<float>(entries.size());

  GameObject& settings = scene.CreateGameObject("PanelSettings", canvas);
  view.rect = &settings.AddComponent<RectTransform>();
  PlaceFromTop(*view.rect, Config::TopPanelHeight,
               {Config::SettingsPanelWidth, count * buttonHeight + (count + 1) * gap},
               Config::SettingsPanelLeft);
  settings.AddComponent<Image>().cornerRadius = Config::PanelCornerRadius;
  Themed(settings, Group::PanelBackground);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Button& button =
        MakeButton(scene, settings, entries[i].name, entries[i].label,
                   Config::SettingsButtonFontSize, Group::ButtonBackground, Group::ButtonText);
    PlaceFromTop(*button.gameObject().GetComponent<RectTransform>(),
                 gap + static_cast<float>(i) * (buttonHeight + gap),
                 {Config::SettingsPanelWidth - 2 * gap, buttonHeight}, gap);
    *entries[i].slot = &button;
  }
  return view;
}

}  // namespace SceneViews
