// The statistics panel: a backdrop over everything, the title, the summary, the paged table, the
// pager and the close button.
#include <string>

#include "app/localization/Loc.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/SettingsLabels.h"
#include "game/screen/StatisticsLabels.h"
#include "game/screen/StatisticsPanel.h"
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

// Builds the statistics screen on a canvas of its own: a full-screen backdrop, a centred content
// box on it, and in the box the title, summary, table, pager and close button. Every position is
// worked out first as a running offset from the box's top, and two local helpers then place the
// texts and buttons by those offsets. The StatisticsPanel component receives pointers to the
// pieces it has to fill, and the pager and close buttons call back into it. No figures are written
// here, only headers and button labels.
StatisticsPanelView BuildStatisticsPanel(Scene& scene) {
  StatisticsPanelView view;
  const StatisticsLabels& labels = StatisticsLabels::For(Loc::current());
  GameObject& canvas = MakeScreenCanvas(scene, "StatisticsCanvas");
  // A canvas with a higher sorting order is drawn over those with lower ones, so this value has to
  // stay above the end screen's.
  canvas.GetComponent<Canvas>()->sortingOrder = Config::StatisticsSortingOrder;
  StatisticsPanel& statistics = canvas.AddComponent<StatisticsPanel>();

  // The backdrop takes every press, so nothing under the panel is reached while it is open.
  GameObject& panel = scene.CreateGameObject("Panel", canvas);
  MakeRect(panel, {0, 0}, {1, 1});
  panel.AddComponent<Image>().color = Config::StatisticsBackdrop;
  // The button has no listener here; it exists to catch the press. Closing goes through the close
  // button instead.
  panel.AddComponent<Button>();
  statistics.panel = &panel;

  const float width = Config::StatisticsWidth;
  const float pad = Config::StatisticsPadding;
  const float line = Config::StatisticsLineHeight;
  // Each top is the previous one plus the height of what lies between, so a changed height moves
  // everything below it and the box grows to fit. With pad 10, title 30 and lines of 20, the
  // summary starts at 40, the table at 40 + 80 + 10 = 130 and the rows at 150. The 4 is the number
  // of summary lines created further down; change both together.
  const float summaryTop = pad + Config::StatisticsTitleHeight;
  const float tableTop = summaryTop + 4 * line + pad;
  const float rowsTop = tableTop + line;
  const float pagerTop = rowsTop + static_cast<float>(Config::StatisticsRowsPerPage) * line;
  const float closeTop = pagerTop + Config::StatisticsPagerHeight + pad;
  const Vector2 size{width, closeTop + Config::StatisticsCloseSize.y + pad};
  GameObject& contentObject = scene.CreateGameObject("Content", panel);
  statistics.content = &MakeRect(contentObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
  // The same size the box was just given, kept so that the component knows the unscaled layout
  // whatever it later does to the box.
  statistics.naturalContentSize = size;
  contentObject.AddComponent<Image>().cornerRadius = Config::PanelCornerRadius;
  Themed(contentObject, Group::PanelBackground);

  // `from` and `to` are fractions of the width inside the padding, not of the whole box. With a
  // width of 320 and a pad of 10, the inner width is 300, so 0.3 to 0.7 gives a left edge of 100
  // and a width of 120.
  auto text = [&](const char* name, float top, float height, float from, float to, float fontSize,
                  TextAnchor alignment) -> Text& {
    GameObject& object = scene.CreateGameObject(name, contentObject);
    const float inner = width - 2 * pad;
    PlaceFromTop(object.AddComponent<RectTransform>(), top, {inner * (to - from), height},
                 pad + inner * from);
    Text& t = AddText(object, fontSize, alignment);
    Themed(object, Group::PanelText);
    return t;
  };
  statistics.title = &text("Title", pad, Config::StatisticsTitleHeight, 0, 1,
                           Config::StatisticsTitleFontSize, TextAnchor::MiddleCenter);
  for (int i = 0; i < 4; ++i)
    statistics.summary.push_back(&text("Summary", summaryTop + static_cast<float>(i) * line, line,
                                       0, 1, Config::StatisticsFontSize, TextAnchor::MiddleLeft));
  const auto& columns = Config::StatisticsColumns;
  const std::string headers[4] = {labels.puzzle, labels.solved, labels.best, labels.median};
  const float inner = width - 2 * pad;
  // The columns are given as edges, so four columns need five values: the last pass reads
  // columns[4]. The 4 taken off the width keeps neighbouring headers from touching; edges 0.4 and
  // 0.6 of an inner 300 leave 56 for the text.
  for (int c = 0; c < 4; ++c)
    FitLabelText(
        text("Header", tableTop, line, columns[c], columns[c + 1], Config::StatisticsFontSize,
             c == 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter),
        headers[c], inner * (columns[c + 1] - columns[c]) - 4, Config::StatisticsHeaderMinFontSize);
  for (std::size_t r = 0; r < Config::StatisticsRowsPerPage; ++r) {
    // Each page reuses these cells, so a full page of rows is made once. Cells are pushed in
    // column order with the headers' edges and alignment, which keeps cell c under header c.
    std::vector<Text*>& row = statistics.tableRows.emplace_back();
    for (int c = 0; c < 4; ++c)
      row.push_back(&text("Cell", rowsTop + static_cast<float>(r) * line, line, columns[c],
                          columns[c + 1], Config::StatisticsFontSize,
                          c == 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter));
  }

  statistics.pageLabel = &text("Page", pagerTop, Config::StatisticsPagerHeight, 0.3f, 0.7f,
                               Config::StatisticsFontSize, TextAnchor::MiddleCenter);
  auto button = [&](const char* name, const std::string& label, float top, Vector2 buttonSize,
                    float left) -> Button& {
    Button& b = MakeButton(scene, contentObject, name, label, Config::SettingsButtonFontSize,
                           Group::ButtonBackground, Group::ButtonText);
    PlaceFromTop(*b.gameObject().GetComponent<RectTransform>(), top, buttonSize, left);
    return b;
  };
  const Vector2 pagerButton{Config::StatisticsPagerHeight + 8, Config::StatisticsPagerHeight};
  statistics.previousPage = &button("ButtonPreviousPage", "\u25C0", pagerTop, pagerButton, pad);
  // Subtracting the button's own width puts its right edge on the padding, mirroring the
  // previous-page button at the left.
  statistics.nextPage =
      &button("ButtonNextPage", "\u25B6", pagerTop, pagerButton, width - pad - pagerButton.x);
  Button& close = button("ButtonClose", labels.close, closeTop, Config::StatisticsCloseSize,
                         (width - Config::StatisticsCloseSize.x) / 2);
  statistics.close = &close;
  // The listeners run long after this function has returned, so they copy this pointer instead of
  // capturing locals by reference as the two layout helpers do. The component must live as long as
  // its buttons, which holds while they share the canvas.
  StatisticsPanel* owner = &statistics;
  statistics.previousPage->onClick.AddListener([owner] { owner->ShowPage(owner->page() - 1); });
  statistics.nextPage->onClick.AddListener([owner] { owner->ShowPage(owner->page() + 1); });
  close.onClick.AddListener([owner] { owner->Hide(); });
  // Only the backdrop and what is under it are switched off. The component sits on the canvas,
  // which stays active, so it is still there to open the panel.
  panel.SetActive(false);

  view.panel = &statistics;
  view.close = &close;
  return view;
}

}  // namespace SceneViews
