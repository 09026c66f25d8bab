// The first puzzle's hint: a themed pill with one line of text just above the word list.
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/FirstPuzzleHint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

FirstPuzzleHint& BuildFirstPuzzleHint(Scene& scene, const WordListView& wordList, WordGrid& grid) {
  GameObject& bottom = wordList.panel->gameObject();
  GameObject& host = scene.CreateGameObject("FirstPuzzleHint", bottom);
  MakeRect(host, {0, 0}, {1, 1});
  FirstPuzzleHint& hint = host.AddComponent<FirstPuzzleHint>();

  // The list's top edge lies WordListMargin under the panel's; the pill's bottom a little under it.
  GameObject& pill = scene.CreateGameObject("Pill", host);
  MakeRect(pill, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, Config::HintHeight},
           {0, -Config::WordListMargin - Config::HintListOverlap});
  Image& background = pill.AddComponent<Image>();
  background.cornerRadius = Config::HintCornerRadius;
  background.raycastTarget = false;
  Themed(pill, Group::ButtonBackground);
  Text& label =
      Label(scene, pill, "Text", Config::HintFontSize, TextAnchor::MiddleCenter, Group::ButtonText);

  hint.wordGrid = &grid;
  hint.pill = &pill;
  hint.label = &label;
  hint.padding = Config::HintPadding;
  hint.screenMargin = Config::WordListMargin;
  return hint;
}

}  // namespace SceneViews
