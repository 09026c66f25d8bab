// The bottom panel: the word list's scroll view, its columns, item template and item pool.
#include <string>

#include "app/pools/IndexedObjectPool.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layout.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"

using namespace Engine;
using namespace SceneFactory;
namespace Config = SceneConfig;

namespace SceneViews {

// Builds the bottom panel as a masked, vertically scrolling list. A horizontal group lays the
// columns side by side in the content, each column stacks its own items, and the content's height
// follows the tallest column. WordList receives the columns and the item pool, and the pool clones
// the inactive item template.
WordListView BuildWordList(Scene& scene, GameObject& canvas) {
  WordListView view;
  GameObject& bottom = scene.CreateGameObject("BottomPanel", canvas);
  view.panel = &MakeRect(bottom, {0, 0}, {1, Config::BottomPanelFraction}, {0.5f, 0});
  GameObject& listObject = scene.CreateGameObject("WordList", bottom);
  // Twice the margin is taken from each axis around a centred pivot, which leaves one margin on
  // every side.
  MakeRect(listObject, {0, 0}, {1, 1}, {0.5f, 0.5f},
           {-2 * Config::WordListMargin, -2 * Config::WordListMargin});
  view.background = &listObject.AddComponent<Image>();
  view.background->cornerRadius = Config::WordListCornerRadius;
  listObject.AddComponent<RectMask2D>();
  view.scroll = &listObject.AddComponent<ScrollRect>();
  view.scroll->horizontal = false;
  WordList& wordList = listObject.AddComponent<WordList>();
  view.list = &wordList;

  // The columns side by side in a content that grows with the longest one.
  GameObject& content = scene.CreateGameObject("Content", listObject);
  // The pivot is the top edge, so the content grows downwards and the first rows keep their place
  // when words are added.
  auto& contentRect = MakeRect(content, {0, 1}, {1, 1}, {0.5f, 1});
  auto& row = content.AddComponent<HorizontalLayoutGroup>();
  const float padding = Config::WordListPadding;
  row.SetPadding({padding, padding, padding, padding});
  row.spacing = Config::WordListColumnSpacing;
  row.childForceExpandHeight = false;
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  view.scroll->content = &contentRect;
  // The list spreads its words over as many of the columns as fit, at the largest size that fits.
  wordList.fitToView = true;
  wordList.maxFontSize = Config::WordListFontSize;
  wordList.minFontSize = Config::WordListMinFontSize;
  // The largest number of columns is made up front. The list and the view get the same columns in
  // the same order, so an index means the same column in both.
  for (int i = 0; i < Config::WordListColumnsMax; ++i) {
    GameObject& column = scene.CreateGameObject("Column" + std::to_string(i), content);
    MakeRect(column, {0, 1}, {0, 1});
    auto& stack = column.AddComponent<VerticalLayoutGroup>();
    stack.spacing = Config::WordListRowSpacing;
    stack.SetChildAlignment(TextAnchor::UpperCenter);
    // The column's items keep their own sizes; with expansion on they would be stretched to fill
    // the column.
    stack.childForceExpandWidth = false;
    stack.childForceExpandHeight = false;
    wordList.lists.push_back(&column.transform());
    view.columns.push_back(&column.transform());
  }

  // The template hangs under the canvas and outside the content, so the layout groups do not give
  // it a place among the columns.
  GameObject& itemTemplate = scene.CreateGameObject("WordListItem", canvas);
  itemTemplate.AddComponent<RectTransform>();
  AddText(itemTemplate, Config::WordListFontSize, TextAnchor::MiddleCenter);
  itemTemplate.AddComponent<WordListItem>();
  itemTemplate.SetActive(false);
  GameObject& itemPoolObject = scene.CreateGameObject("WordListItemPool");
  auto& itemPool = itemPoolObject.AddComponent<Tamsel::Utils::IndexedObjectPool>();
  itemPool.templateObject = &itemTemplate;
  // The pool object stands outside the canvas, so its items need a parent inside it; the content
  // is their first one.
  itemPool.initialParent = &content.transform();
  wordList.wordListItemPool = &itemPool;
  view.itemPool = &itemPool;
  return view;
}

}  // namespace SceneViews
