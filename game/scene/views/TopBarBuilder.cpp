// The top bar: settings and hint buttons, timer, current word and found counter.
#include <string>

#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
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

// Lays out the top bar as two fixed-size buttons at the left and a strip of labels that takes up
// the remaining width. The offsets add up from left to right, so the strip's start depends on the
// size and gaps of both buttons. The strip is divided by fractions among the timer, the current
// word and the counter, with a hidden prompt over the last two. The view hands all these to the
// caller; no clicks are connected here, and only the timer gets a starting text.
TopBarView BuildTopBar(Scene& scene, GameObject& canvas) {
  TopBarView view;
  GameObject& top = scene.CreateGameObject("TopPanel", canvas);
  view.rect = &MakeRect(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, Config::TopPanelHeight});
  top.AddComponent<Image>();
  Themed(top, Group::TopBarBackground);

  GameObject& settingsObject = scene.CreateGameObject("ButtonSettings", top);
  // The pivot is the button's centre, hence the half size in the offset. With a padding of 10, a
  // size of 40 and a hint gap of 6, this button is centred at 30 and the hint button at 10 + 40 +
  // 6 + 20 = 76.
  MakeRect(settingsObject, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
           {Config::SettingsButtonSize, Config::SettingsButtonSize},
           {Config::TopBarPadding + Config::SettingsButtonSize / 2, 0});
  view.settingsImage = &settingsObject.AddComponent<Image>();
  view.settingsImage->cornerRadius = Config::SettingsButtonCornerRadius;
  view.settingsButton = &settingsObject.AddComponent<Button>();
  Text& glyph = Label(scene, settingsObject, "Glyph", Config::SettingsGlyphFontSize,
                      TextAnchor::MiddleCenter);
  glyph.text = std::string(Config::SettingsGlyph);
  glyph.color = Config::SettingsGlyphColor;

  GameObject& hintObject = scene.CreateGameObject("ButtonHint", top);
  MakeRect(hintObject, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
           {Config::SettingsButtonSize, Config::SettingsButtonSize},
           {Config::TopBarPadding + Config::SettingsButtonSize + Config::HintButtonGap +
                Config::SettingsButtonSize / 2,
            0});
  hintObject.AddComponent<Image>().cornerRadius = Config::SettingsButtonCornerRadius;
  view.hintButton = &hintObject.AddComponent<Button>();
  Text& hintGlyph =
      Label(scene, hintObject, "Glyph", Config::SettingsGlyphFontSize, TextAnchor::MiddleCenter);
  hintGlyph.text = std::string(Config::HintGlyph);
  hintGlyph.color = Config::SettingsGlyphColor;

  // The label strip fills the bar right of the buttons; the three labels share it by fractions.
  const float stripLeft = Config::TopBarPadding + 2 * Config::SettingsButtonSize +
                          Config::HintButtonGap + Config::TopBarLabelsGap;
  const float stripRight = Config::TopBarLabelsRightInset;
  GameObject& strip = scene.CreateGameObject("Labels", top);
  // The strip stretches with the bar, less the room at both ends, and its centre shifts by half
  // the difference between them. In a bar 400 wide with 120 kept at the left and 10 at the right,
  // it is 270 wide and centred at 200 + 55 = 255, so it runs from 120 to 390.
  MakeRect(strip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-(stripLeft + stripRight), 0},
           {(stripLeft - stripRight) / 2, 0});
  // Each label spans the strip's width from `from` to `to`.
  auto barLabel = [&](const char* name, TextAnchor alignment, float from, float to) -> Text& {
    Text& text = Label(scene, strip, name, Config::BarFontSize, alignment, Group::TopBarText);
    auto* rect = text.gameObject().GetComponent<RectTransform>();
    // Only the anchors change here; size and offset stay as Label set them.
    rect->anchorMin = {from, 0};
    rect->anchorMax = {to, 1};
    return text;
  };
  // Neighbouring labels share a boundary constant, so moving one boundary resizes both and leaves
  // no gap or overlap, as long as TopBarTimerEnd stays below TopBarWordsLeftStart.
  Text& timer = barLabel("Timer", TextAnchor::MiddleLeft, 0, Config::TopBarTimerEnd);
  timer.text = std::string(Config::TimerInitialText);
  Text& currentWord = barLabel("CurrentWord", TextAnchor::MiddleCenter, Config::TopBarTimerEnd,
                               Config::TopBarWordsLeftStart);
  Text& wordsLeft = barLabel("WordsLeft", TextAnchor::MiddleRight, Config::TopBarWordsLeftStart, 1);
  // What a second press of the hint button does: over the word and the counter for a moment.
  GameObject& prompt = scene.CreateGameObject("HintPrompt", strip);
  // Starts where the timer ends, so the clock stays readable while the prompt shows. It is created
  // after the labels and so drawn over them, and its image in the bar's own theme group hides the
  // word and the counter behind it.
  MakeRect(prompt, {Config::TopBarTimerEnd, 0}, {1, 1});
  prompt.AddComponent<Image>();
  Themed(prompt, Group::TopBarBackground);
  // The view exposes the text, not the strip that is switched off below. To show the prompt, the
  // text's parent has to be activated; activating the text alone shows nothing.
  view.hintPrompt = &Label(scene, prompt, "Text", Config::BarFontSize, TextAnchor::MiddleCenter,
                           Group::TopBarText);
  prompt.SetActive(false);
  view.timer = &timer;
  view.currentWord = &currentWord;
  view.wordsLeft = &wordsLeft;
  return view;
}

}  // namespace SceneViews
