// What the language panel lists, which button it marks, and what choosing a language does.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/localization/SystemLanguage.h"
#include "app/themes/Rgba.h"

class PanelLanguagesModel {
 public:
  struct Button {
    SystemLanguage language;
    std::string_view label;  // the language's own name, readable whatever the interface language
  };

  // What a choice asks of the panel, in order: store `language` in DataManager.language (which
  // raises LanguageChanged even when the number did not change), mark the buttons again, hide the
  // panel, then log the analytics event `eventName` with the one parameter `langParameter` =
  // `langValue`.
  struct Choice {
    int language = 0;
    std::string eventName;
    std::string langParameter;
    std::string langValue;
  };

  static constexpr float DefaultSlideDuration = 0.5f;  // seconds, quadratic ease-out

  static constexpr Tamsel::Themes::Rgba CurrentTint{0, 1, 0, 1};
  static constexpr Tamsel::Themes::Rgba OtherTint{1, 1, 1, 1};
  // Labels sit on the tinted button images, so they keep one dark colour that reads on both
  // tints in every theme.
  static constexpr Tamsel::Themes::Rgba LabelColor{0.11f, 0.11f, 0.11f, 1};

  // The panel's buttons in the order it fills them: English, French, German, Italian, Spanish,
  // Portuguese, Dutch, Polish.
  static std::span<const Button> Buttons();

  // The language whose button is current for a stored puzzle-language number: that language when
  // the panel has a button for it, English otherwise.
  static SystemLanguage MarkedLanguage(int storedLanguage);

  // The image tint of `button` while `storedLanguage` is the puzzle language.
  static Tamsel::Themes::Rgba ButtonTint(SystemLanguage button, int storedLanguage);

  static Choice Choose(SystemLanguage language);

  // The hidden anchored position: straight up by the panel's own height, off its laid-out place.
  static std::pair<float, float> BasePosition(float panelHeight) { return {0.0f, panelHeight}; }
};
