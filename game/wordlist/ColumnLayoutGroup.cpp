// ColumnLayoutGroup: the column computation, the best-fit counts and the placement of children.
#include "game/wordlist/ColumnLayoutGroup.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"

namespace Tamsel::Utils {

// Deals children into columns in turn, sizes each column by its widest child and places the
// columns from left to right. ComputeColumns does all the measuring during the horizontal input
// pass; the vertical input pass and both placement passes only read its results, so they must run
// after it. Copying takes the settings alone, because the computed columns hold pointers into the
// source object's child array.
ColumnLayoutGroup::ColumnLayoutGroup(const ColumnLayoutGroup& other)
    : Engine::LayoutGroup(other), _settings(other._settings) {}

int ColumnLayoutGroup::BestColumnCountForWidth(const std::vector<Engine::Vector2>& sizes,
                                               float availableWidth) const {
  if (sizes.empty()) return _settings.bestFitMinColumns;
  std::vector<float> widest;
  // Tries the largest count first and returns the first that fits; the minimum is returned
  // untested. With widths 50, 30, 40, 60, spacing 10 and 140 available, three columns need 60 + 30
  // + 40 = 130 but only 120 is left after two gaps. Two columns need 50 + 60 = 110 of 130, so the
  // result is 2.
  for (int b = _settings.bestFitMaxColumns; b > _settings.bestFitMinColumns; --b) {
    widest.assign(static_cast<std::size_t>(b), 0.0f);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      // Children are dealt in the same order as in ComputeColumns, so these are the widths the
      // real columns would get.
      float& w = widest[i % static_cast<std::size_t>(b)];
      w = std::max(w, sizes[i].x);
    }
    float sum = 0;
    for (float w : widest) sum += w;
    if (sum <= availableWidth - _settings.spacing.x * static_cast<float>(b - 1)) return b;
  }
  return _settings.bestFitMinColumns;
}

int ColumnLayoutGroup::ColumnCountForHeight(const std::vector<Engine::Vector2>& sizes,
                                            float availableHeight) const {
  int count = 0;
  float running = 0;
  for (const Engine::Vector2& size : sizes) {
    const float h = size.y + _settings.spacing.y;
    // The first child opens a column even if it is too tall, as does any later child that doesn't
    // fit. Five children of height 20 with spacing 5 and 60 available go two to a column (25, 50,
    // then 75 is too much), which gives 3.
    if (count == 0 || running + h > availableHeight) {
      ++count;
      running = h;
    } else {
      running += h;
    }
  }
  return std::max(count, _settings.bestFitMinColumns);
}

void ColumnLayoutGroup::ComputeColumns() {
  // Checked before anything is changed, so a throw leaves the previous layout data as it was.
  if (_settings.fixedSize != FixedSizes::Width && _settings.fixedSize != FixedSizes::Height) {
    throw std::logic_error("Unhandled FixedSize mode: " +
                           std::to_string(static_cast<int>(_settings.fixedSize)));
  }
  // Clears all columns, also those beyond the current count. Their pointers would be stale once
  // _allChildren is resized below.
  for (ColumnDefinition& column : _columns) column.Children.clear();

  const std::vector<Engine::RectTransform*>& children = rectChildren();
  _childCount = static_cast<int>(children.size());
  // The array only grows, so entries past _childCount may be left from an earlier pass and must
  // not be read.
  if (_allChildren.size() < children.size()) _allChildren.resize(children.size());
  _sizesScratch.resize(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    ChildInfo& info = _allChildren[i];
    info.Element = children[i];
    info.YOffsetInColumn = 0;
    info.Size = {Engine::LayoutUtility::GetPreferredSize(children[i]->gameObject(), 0),
                 Engine::LayoutUtility::GetPreferredSize(children[i]->gameObject(), 1)};
    _sizesScratch[i] = info.Size;
  }

  const Engine::Vector2 size = rectSize();
  const float availableWidth = size.x - padding().horizontal();
  const float availableHeight = size.y - padding().vertical();

  int n = _settings.baseColumnCount;
  if (_settings.bestFit) {
    n = _settings.fixedSize == FixedSizes::Width
            ? BestColumnCountForWidth(_sizesScratch, availableWidth)
            : ColumnCountForHeight(_sizesScratch, availableHeight);
  }
  // A count below one (a scene value of 0) would leave children without a column.
  n = std::max(n, 1);
  _columnCount = n;
  if (_columns.size() < static_cast<std::size_t>(n)) _columns.resize(static_cast<std::size_t>(n));
  // Runs after the last resize of _allChildren, so the stored addresses hold until the next pass.
  // With three columns, children 0 and 3 go to column 0, 1 and 4 to column 1.
  for (int i = 0; i < _childCount; ++i)
    _columns[static_cast<std::size_t>(i % n)].Children.push_back(
        &_allChildren[static_cast<std::size_t>(i)]);

  float contentHeight = 0;
  float widthSum = 0;
  int placedColumns = 0;
  for (int c = 0; c < n; ++c) {
    ColumnDefinition& column = _columns[static_cast<std::size_t>(c)];
    float running = 0;
    float width = 0;
    for (ChildInfo* child : column.Children) {
      child->YOffsetInColumn = running;
      // Spacing is added after the last child as well, so ContentHeight includes one trailing gap.
      running += child->Size.y + _settings.spacing.y;
      width = std::max(width, child->Size.x);
    }
    column.Width = width;
    column.ContentHeight = running;
    contentHeight = std::max(contentHeight, running);
    // Placement stops at the first column without children.
    if (placedColumns == c && !column.Children.empty()) {
      ++placedColumns;
      widthSum += width;
    }
  }

  // Stretching shares the spare width among n + 1 equal gaps: 300 available with columns totalling
  // 180 and n = 3 gives 120 / 4 = 30.
  const bool stretch = _settings.fixedSize == FixedSizes::Width && _settings.useAllAvailableSpace;
  _xSpacing =
      stretch ? (availableWidth - widthSum) / static_cast<float>(n + 1) : _settings.spacing.x;

  if (_settings.stickToBottom) {
    for (int c = 0; c < n; ++c) {
      ColumnDefinition& column = _columns[static_cast<std::size_t>(c)];
      for (ChildInfo* child : column.Children)
        child->YOffsetInColumn += contentHeight - column.ContentHeight;
    }
  }

  // The width the placement covers: one gap before the first column and one after each.
  const float contentWidth =
      stretch ? availableWidth : widthSum + _xSpacing * static_cast<float>(placedColumns + 1);
  _contentSize = {contentWidth, contentHeight};
}

void ColumnLayoutGroup::CalculateLayoutInputHorizontal() {
  ComputeColumns();
  const float preferred = _contentSize.x + padding().horizontal();
  SetLayoutInputForAxis(preferred, preferred, -1, 0);
}

void ColumnLayoutGroup::CalculateLayoutInputVertical() {
  // Uses the size found by the horizontal pass and doesn't measure again.
  const float preferred = _contentSize.y + padding().vertical();
  SetLayoutInputForAxis(preferred, preferred, -1, 1);
}

void ColumnLayoutGroup::SetLayoutHorizontal() {
  for (int i = 0; i < _childCount; ++i) {
    ChildInfo& child = _allChildren[static_cast<std::size_t>(i)];
    // Sets the width; the position 0 is provisional, as SetLayoutVertical writes the final x.
    SetChildAlongAxis(*child.Element, 0, 0, child.Size.x);
  }
}

void ColumnLayoutGroup::SetLayoutVertical() {
  // The first column starts one gap in, matching the content width computed earlier.
  float x = GetStartOffset(0, _contentSize.x) + _xSpacing;
  const float y = GetStartOffset(1, _contentSize.y);
  for (int c = 0; c < _columnCount; ++c) {
    const ColumnDefinition& column = _columns[static_cast<std::size_t>(c)];
    // Children are dealt in turn, so no filled column can follow an empty one.
    if (column.Children.empty()) break;
    for (const ChildInfo* child : column.Children) {
      // Centring adds half the spare width: a child 40 wide in a column 60 wide moves right by 10.
      const float cx = x + (_settings.centerInColumns ? (column.Width - child->Size.x) / 2 : 0);
      SetChildAlongAxis(*child->Element, 0, cx, child->Size.x);
      SetChildAlongAxis(*child->Element, 1, y + child->YOffsetInColumn, child->Size.y);
    }
    x += column.Width + _xSpacing;
  }
}

}  // namespace Tamsel::Utils
