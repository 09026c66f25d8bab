// The settings panel's own labels in the eight interface languages.
#pragma once

#include <string>

#include "app/widgets/Label.h"  // FitLabelText, used with these labels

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
