// The puzzle codes' views: settings panel additions, the entry dialog and the end screen's lines.
#include "game/scene/views/CodeViewBuilders.h"

#include <string>

#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/screen/CodeEntryDialog.h"
#include "game/screen/CodeLabels.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/SettingsLabels.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

// Adds the puzzle-code views to the game's screens: rows at the bottom of the settings panel, a
// separate entry dialog, and two lines on the end screen. The settings and end-screen functions
// extend views that are already built, so those must exist first, and both enlarge their container
// to fit. Rows are placed by a running distance from the top that grows after each one, so the
// order of the calls is the order on screen. The dialog's buttons act through the CodeEntryDialog
// component, while the returned view structs hand plain pointers to the caller.
CodeSettingsView AddCodeSettings(Scene& scene, const SettingsPanelView& settings) {
  CodeSettingsView view;
  const CodeLabels& labels = CodeLabels::For(Loc::current());
  GameObject& panel = settings.rect->gameObject();
  const float gap = Config::SettingsButtonGap;
  const float width = Config::SettingsPanelWidth - 2 * gap;
  // The panel's old height less one gap is where the first new row starts. With a height of 500, a
  // gap of 10, a line of 30 and buttons of 50, the rows start at 490, 530 and 590, and the panel
  // ends up 660 high.
  float top = settings.rect->sizeDelta->y - gap;

  GameObject& line = scene.CreateGameObject("CodeLine", panel);
  PlaceFromTop(line.AddComponent<RectTransform>(), top, {width, Config::SettingsCodeLineHeight},
               gap);
  view.codeLine = &AddText(line, Config::SettingsCodeFontSize, TextAnchor::MiddleCenter);
  Themed(line, Group::PanelText);
  top += Config::SettingsCodeLineHeight + gap;

  auto button = [&](const char* name, const std::string& label) -> Button& {
    Button& b = MakeButton(scene, panel, name, "", Config::SettingsButtonFontSize,
                           Group::ButtonBackground, Group::ButtonText);
    // The button is created with an empty label and gets its text here, with a width limit and a
    // minimum font size. The Text is dereferenced unchecked, which relies on MakeButton adding a
    // label child.
    FitLabelText(*b.gameObject().GetComponentInChildren<Text>(true), label,
                 Config::SettingsPanelWidth - Config::SettingsLabelInset,
                 Config::SettingsLabelMinFontSize);
    PlaceFromTop(*b.gameObject().GetComponent<RectTransform>(), top,
                 {width, Config::SettingsButtonHeight}, gap);
    top += Config::SettingsButtonHeight + gap;
    return b;
  };
  view.playCode = &button("ButtonPlayCode", labels.playCode);
  view.daily = &button("ButtonDailyPuzzle", labels.dailyPuzzle);
  // After the last button top already includes one gap, so two gaps remain below it. The starting
  // offset above counts on the same spacing under the old last row.
  settings.rect->sizeDelta = {settings.rect->sizeDelta->x, top + gap};
  return view;
}

CodeEntryDialog& BuildCodeEntryDialog(Scene& scene) {
  const Loc& loc = Loc::current();
  const CodeLabels& labels = CodeLabels::For(loc);
  GameObject& canvas = MakeScreenCanvas(scene, "CodeEntryCanvas");
  canvas.GetComponent<Canvas>()->sortingOrder = Config::CodeDialogSortingOrder;
  CodeEntryDialog& dialog = canvas.AddComponent<CodeEntryDialog>();
  dialog.caret = std::string(Config::CodeDialogCaret);

  GameObject& root = scene.CreateGameObject("CodeEntry", canvas);
  MakeRect(root, {0, 0}, {1, 1});
  // Dims and blocks the game; a press on it does nothing.
  GameObject& backdrop = scene.CreateGameObject("CodeEntryBackdrop", root);
  MakeRect(backdrop, {0, 0}, {1, 1});
  backdrop.AddComponent<Image>().color = Config::LanguageBackdropColor;

  const float pad = Config::CodeDialogPadding;
  const float titleHeight = Config::CodeDialogTitleFontSize + pad;
  // This sum must match the steps top takes below, or the last row no longer sits one padding
  // above the panel's edge. With padding 20, title font 30, field 60, error 30 and buttons 50, the
  // rows start at 20, 70, 140 and 180, and the height is 250.
  const float height = pad + titleHeight + Config::CodeDialogFieldHeight + pad / 2 +
                       Config::CodeDialogErrorHeight + pad / 2 + Config::CodeDialogButtonHeight +
                       pad;
  GameObject& panel = scene.CreateGameObject("CodeEntryPanel", root);
  RectTransform& panelRect =
      MakeRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {Config::CodeDialogWidth, height});
  panel.AddComponent<Image>().cornerRadius = Config::PanelCornerRadius;
  Themed(panel, Group::PanelBackground);
  const float inner = Config::CodeDialogWidth - 2 * pad;
  (void)panelRect;

  float top = pad;
  GameObject& title = scene.CreateGameObject("CodeEntryTitle", panel);
  PlaceFromTop(title.AddComponent<RectTransform>(), top, {inner, titleHeight}, pad);
  AddText(title, Config::CodeDialogTitleFontSize, TextAnchor::MiddleCenter).text = labels.enterCode;
  Themed(title, Group::PanelText);
  top += titleHeight;

  Button& field = MakeButton(scene, panel, "CodeEntryField", "", Config::CodeDialogFieldFontSize,
                             Group::ButtonBackground, Group::ButtonText);
  PlaceFromTop(*field.gameObject().GetComponent<RectTransform>(), top,
               {inner, Config::CodeDialogFieldHeight}, pad);
  // The field is a button whose label displays the typed code, so the dialog keeps the label's
  // Text. Pressing the field submits, just as the play button does.
  dialog.field = field.gameObject().GetComponentInChildren<Text>(true);
  field.onClick.AddListener([&dialog] { dialog.Submit(); });
  top += Config::CodeDialogFieldHeight + pad / 2;

  GameObject& error = scene.CreateGameObject("CodeEntryError", panel);
  PlaceFromTop(error.AddComponent<RectTransform>(), top, {inner, Config::CodeDialogErrorHeight},
               pad);
  Text& errorText = AddText(error, Config::CodeDialogErrorFontSize, TextAnchor::MiddleCenter, true);
  // The error text is not given a theme group, so it starts in this fixed colour rather than a
  // group's.
  errorText.color = Config::CodeDialogErrorColor;
  dialog.error = &errorText;
  top += Config::CodeDialogErrorHeight + pad / 2;

  // Two equal buttons share the inner width with one padding between them. For a dialog 300 wide
  // with padding 20, the inner width is 260 and each button 120, at left offsets 20 and 160.
  const float buttonWidth = (inner - pad) / 2;
  Button& play =
      MakeButton(scene, panel, "CodeEntryPlay", labels.play, Config::CodeDialogButtonFontSize,
                 Group::ButtonBackground, Group::ButtonText);
  PlaceFromTop(*play.gameObject().GetComponent<RectTransform>(), top,
               {buttonWidth, Config::CodeDialogButtonHeight}, pad);
  play.onClick.AddListener([&dialog] { dialog.Submit(); });
  Button& cancel =
      MakeButton(scene, panel, "CodeEntryCancel", loc.Cancel, Config::CodeDialogButtonFontSize,
                 Group::ButtonBackground, Group::ButtonText);
  PlaceFromTop(*cancel.gameObject().GetComponent<RectTransform>(), top,
               {buttonWidth, Config::CodeDialogButtonHeight}, pad + buttonWidth + pad);
  cancel.onClick.AddListener([&dialog] { dialog.Close(); });

  // Only the root below the canvas is hidden. The dialog component sits on the canvas itself, so
  // it stays active and can show the root again.
  dialog.dialog = &root;
  root.SetActive(false);
  return dialog;
}

EndCodeLinesView AddEndCodeLines(Scene& scene, const EndScreenView& endScreen) {
  EndCodeLinesView view;
  GameOverCanvas& gameOver = *endScreen.canvas;
  // Without a content column there is nothing to extend, and both pointers in the returned view
  // stay null, so callers must check them.
  if (!gameOver.content) return view;
  GameObject& content = gameOver.content->gameObject();
  // Under the rows already stacked below the button; the daily title shows only for a daily
  // puzzle and the code only for a puzzle that has one.
  auto line = [&](const char* name, float gap) -> Text& {
    GameObject& object = scene.CreateGameObject(name, content);
    // The rectangle starts at vertical offset 0 because its place comes from the stack. An inset
    // of 0.1 would span 80 percent of the content's width.
    RectTransform& rect = MakeRect(object, {Config::EndTextInset, 1}, {1 - Config::EndTextInset, 1},
                                   {0.5f, 1}, {0, Config::EndCodeLineHeight}, {0, 0});
    Text& text = AddText(object, Config::EndCodeFontSize, TextAnchor::MiddleCenter);
    gameOver.stackRows.push_back({&rect, &text, gap});
    return text;
  };
  view.title = &line("TextDailyPuzzle", Config::EndCodeLinesGap);
  view.code = &line("TextPuzzleCode", 0);
  // Stacking runs once both rows are in the list, and the size is copied afterwards, so the
  // content takes the natural size as it stands after stacking.
  gameOver.StackRows();
  gameOver.content->sizeDelta = gameOver.naturalContentSize;
  return view;
}

}  // namespace SceneViews
