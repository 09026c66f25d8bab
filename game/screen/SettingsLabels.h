// The settings panel's own labels in the eight interface languages, and a label fitter.
#pragma once

#include <string>

class Loc;
namespace Engine {
class Text;
}

struct SettingsLabels {
  std::string nextFont;
  std::string nextTheme;
  std::string puzzleLanguage;
  std::string keys;  // the keyboard's keys, one line under the buttons

  // The labels of `loc`'s language (English for a table that is not one of the eight).
  static const SettingsLabels& For(const Loc& loc);
};

// Sets `label`'s text and lowers its font size, not below `minFontSize`, until the text's width
// fits `width` canvas units.
void FitLabelText(Engine::Text& label, const std::string& text, float width,
                  float minFontSize = 11);
