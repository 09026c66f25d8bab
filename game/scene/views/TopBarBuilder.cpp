// The top bar: settings button, timer, current word and found counter.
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

TopBarView BuildTopBar(Scene& scene, GameObject& canvas) {
  TopBarView view;
  GameObject& top = scene.CreateGameObject("TopPanel", canvas);
  view.rect = &MakeRect(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, Config::TopPanelHeight});
  top.AddComponent<Image>();
  Themed(top, Group::TopBarBackground);

  GameObject& settingsObject = scene.CreateGameObject("ButtonSettings", top);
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

  // The label strip fills the bar right of the button; the three labels share it by fractions.
  const float stripLeft =
      Config::TopBarPadding + Config::SettingsButtonSize + Config::TopBarLabelsGap;
  const float stripRight = Config::TopBarLabelsRightInset;
  GameObject& strip = scene.CreateGameObject("Labels", top);
  MakeRect(strip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-(stripLeft + stripRight), 0},
           {(stripLeft - stripRight) / 2, 0});
  Text& timer =
      Label(scene, strip, "Timer", Config::BarFontSize, TextAnchor::MiddleLeft, Group::TopBarText);
  timer.gameObject().GetComponent<RectTransform>()->anchorMax = {Config::TopBarTimerEnd, 1};
  timer.text = std::string(Config::TimerInitialText);
  Text& currentWord = Label(scene, strip, "CurrentWord", Config::BarFontSize,
                            TextAnchor::MiddleCenter, Group::TopBarText);
  currentWord.gameObject().GetComponent<RectTransform>()->anchorMin = {Config::TopBarTimerEnd, 0};
  currentWord.gameObject().GetComponent<RectTransform>()->anchorMax = {Config::TopBarWordsLeftStart,
                                                                       1};
  Text& wordsLeft = Label(scene, strip, "WordsLeft", Config::BarFontSize, TextAnchor::MiddleRight,
                          Group::TopBarText);
  wordsLeft.gameObject().GetComponent<RectTransform>()->anchorMin = {Config::TopBarWordsLeftStart,
                                                                     0};
  view.timer = &timer;
  view.currentWord = &currentWord;
  view.wordsLeft = &wordsLeft;
  return view;
}

}  // namespace SceneViews
