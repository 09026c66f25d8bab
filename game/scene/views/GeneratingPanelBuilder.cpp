// The generating panel: a spinner over the message, between the bars.
#include "game/grid/AutoRotateImage.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/GeneratingPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

// Builds one subtree under `canvas`: a holder filling the area between the bars, with the spinner
// and the message as siblings inside it. The GeneratingPanel component sits on the holder and is
// given the spinner's AutoRotateImage, while the caller gets the holder, the text and the
// component through the view. The holder is not deactivated here and no message is written here,
// so both are up to the user of the view.
GeneratingPanelView BuildGeneratingPanel(Scene& scene, GameObject& canvas) {
  GeneratingPanelView view;
  // The grid's place: the grid is hidden while the panel shows.
  GameObject& generating = scene.CreateGameObject("GeneratingPanel", canvas);
  // The anchors span from BottomPanelFraction up to the canvas top, and the negative height takes
  // TopPanelHeight off again. The pivot at the bottom makes that cut come off the top edge. With a
  // canvas 1000 high, a fraction of 0.3 and a bar of 100, the holder runs from 300 to 900.
  MakeRect(generating, {0, Config::BottomPanelFraction}, {1, 1}, {0.5f, 0},
           {0, -Config::TopPanelHeight});
  GameObject& spinner = scene.CreateGameObject("Spinner", generating);
  MakeRect(spinner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
           {Config::SpinnerSize, Config::SpinnerSize}, {0, Config::SpinnerOffsetY});
  auto& spinnerImage = spinner.AddComponent<Image>();
  spinnerImage.color = Config::SpinnerColor;
  spinnerImage.cornerRadius = Config::SpinnerCornerRadius;
  spinnerImage.raycastTarget = false;
  GameObject& textObject = scene.CreateGameObject("TextGenerating", generating);
  // Equal insets at both sides let the width follow the holder. The pivot at the top hangs the
  // text down from GeneratingTextGap below the middle, so extra lines grow away from the spinner.
  MakeRect(textObject, {Config::GeneratingTextInset, 0.5f}, {1 - Config::GeneratingTextInset, 0.5f},
           {0.5f, 1}, {0, Config::GeneratingTextHeight}, {0, -Config::GeneratingTextGap});
  view.text = &AddText(textObject, Config::GeneratingFontSize, TextAnchor::UpperCenter, true);
  Themed(textObject, Group::PanelText);
  auto& panel = generating.AddComponent<GeneratingPanel>();
  auto& turn = spinner.AddComponent<AutoRotateImage>();
  turn.rotationTime = Config::SpinnerSecondsPerTurn;
  panel.spinner = &turn;
  view.object = &generating;
  view.panel = &panel;
  return view;
}

}  // namespace SceneViews
