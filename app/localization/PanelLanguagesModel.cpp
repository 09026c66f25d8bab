// The language panel's button list, marking and choice.
#include "app/localization/PanelLanguagesModel.h"

#include <algorithm>
#include <array>

namespace {

// Lists the language buttons in display order and derives the marking, the tint and the outcome of
// a choice from them. It keeps no state: the stored language number comes in as an argument.
constexpr std::array<PanelLanguagesModel::Button, 8> ButtonTable = {{
    {SystemLanguage::English, "English"},
    {SystemLanguage::French, "Français"},
    {SystemLanguage::German, "Deutsch"},
    {SystemLanguage::Italian, "Italiano"},
    {SystemLanguage::Spanish, "Español"},
    {SystemLanguage::Portuguese, "Português"},
    {SystemLanguage::Dutch, "Nederlands"},
    {SystemLanguage::Polish, "Polski"},
}};

}  // namespace

std::span<const PanelLanguagesModel::Button> PanelLanguagesModel::Buttons() {
  return ButtonTable;
}

SystemLanguage PanelLanguagesModel::MarkedLanguage(int storedLanguage) {
  // Checked before the cast below, so a number without a button never becomes the marked language.
  const bool listed = std::any_of(ButtonTable.begin(), ButtonTable.end(), [&](const Button& b) {
    return SystemLanguages::Number(b.language) == storedLanguage;
  });
  return listed ? static_cast<SystemLanguage>(storedLanguage) : SystemLanguage::English;
}

Tamsel::Themes::Rgba PanelLanguagesModel::ButtonTint(SystemLanguage button, int storedLanguage) {
  // Goes through MarkedLanguage, so an unlisted stored number tints the English button.
  return button == MarkedLanguage(storedLanguage) ? CurrentTint : OtherTint;
}

// Changes nothing itself; the caller carries out the returned steps.
PanelLanguagesModel::Choice PanelLanguagesModel::Choose(SystemLanguage language) {
  return {SystemLanguages::Number(language), "language_changed", "lang",
          SystemLanguages::Name(language)};
}
