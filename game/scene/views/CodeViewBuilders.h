// The views of puzzle codes and the daily puzzle: the settings panel's code line and buttons, the
// code entry dialog and the end screen's lines.
#pragma once

#include "game/scene/views/ViewBuilders.h"

class CodeEntryDialog;
namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace SceneViews {

// Under the settings panel's last row: the code of the puzzle on screen, "Play a code" and
// "Daily puzzle". The panel grows to hold them.
struct CodeSettingsView {
  Engine::Text* codeLine = nullptr;
  Engine::Button* playCode = nullptr;
  Engine::Button* daily = nullptr;
};
CodeSettingsView AddCodeSettings(Engine::Scene& scene, const SettingsPanelView& settings);

// The entry dialog on a canvas of its own, over the game screen; hidden.
CodeEntryDialog& BuildCodeEntryDialog(Engine::Scene& scene);

// Under the end screen's new-game button: "Daily puzzle" with the date, then the code. The
// content grows to hold them.
struct EndCodeLinesView {
  Engine::Text* title = nullptr;
  Engine::Text* code = nullptr;
};
EndCodeLinesView AddEndCodeLines(Engine::Scene& scene, const EndScreenView& endScreen);

}  // namespace SceneViews
