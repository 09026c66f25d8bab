// ColumnLayoutGroup: a layout group that arranges a container's children in columns, with best fit.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Layout.h"

namespace Tamsel::Utils {

// Child i goes to column i mod the column count; each column stacks its children from the top
// with Spacing.y after each. The count is BaseColumnCount, or with BestFit the most columns
// that fit the width (FixedSize Width) or the fewest that fit the height (FixedSize Height).
// The group asks for its content size plus padding.
class ColumnLayoutGroup : public Engine::LayoutGroup {
 public:
  enum class FixedSizes { Width = 0, Height = 1 };

  struct ChildInfo {
    Engine::RectTransform* Element = nullptr;
    float YOffsetInColumn = 0;
    Engine::Vector2 Size;
  };
  struct ColumnDefinition {
    float Width = 0;
    float ContentHeight = 0;
    std::vector<ChildInfo*> Children;
  };

  // The authored values, behind the setters below; a copy copies them whole.
  struct Settings {
    Engine::Vector2 spacing;
    int baseColumnCount = 2;
    bool centerInColumns = false;
    bool useAllAvailableSpace = false;
    bool stickToBottom = false;
    FixedSizes fixedSize = FixedSizes::Width;
    bool bestFit = false;
    int bestFitMinColumns = 1;
    int bestFitMaxColumns = 9;
  };

  ColumnLayoutGroup() = default;
  ColumnLayoutGroup(const ColumnLayoutGroup& other);

  // x: gap between columns (when not stretched); y: gap after each child in a column.
  Engine::Vector2 Spacing() const { return _settings.spacing; }
  void SetSpacing(Engine::Vector2 value) { Set(_settings.spacing, value); }
  int BaseColumnCount() const { return _settings.baseColumnCount; }
  void SetBaseColumnCount(int value) { Set(_settings.baseColumnCount, value); }
  bool CenterInColumns() const { return _settings.centerInColumns; }
  void SetCenterInColumns(bool value) { Set(_settings.centerInColumns, value); }
  // With FixedSize Width: the gaps grow so that the columns fill the width.
  bool UseAllAvailableSpace() const { return _settings.useAllAvailableSpace; }
  void SetUseAllAvailableSpace(bool value) { Set(_settings.useAllAvailableSpace, value); }
  // Aligns the bottoms of the columns instead of their tops.
  bool StickToBottom() const { return _settings.stickToBottom; }
  void SetStickToBottom(bool value) { Set(_settings.stickToBottom, value); }
  FixedSizes FixedSize() const { return _settings.fixedSize; }
  void SetFixedSize(FixedSizes value) { Set(_settings.fixedSize, value); }
  bool BestFit() const { return _settings.bestFit; }
  void SetBestFit(bool value) { Set(_settings.bestFit, value); }
  int BestFitMinColumns() const { return _settings.bestFitMinColumns; }
  void SetBestFitMinColumns(int value) { Set(_settings.bestFitMinColumns, value); }
  int BestFitMaxColumns() const { return _settings.bestFitMaxColumns; }
  void SetBestFitMaxColumns(int value) { Set(_settings.bestFitMaxColumns, value); }

  // Runs the column computation; throws std::logic_error("Unhandled FixedSize mode: ...") for a
  // FixedSize that is neither Width nor Height.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  // Results of the last column computation.
  int columnCount() const { return _columnCount; }
  Engine::Vector2 contentSize() const { return _contentSize; }
  float xSpacing() const { return _xSpacing; }
  const std::vector<ColumnDefinition>& columns() const { return _columns; }

  // The best-fit counts for the sizes given (children's preferred sizes in order).
  int BestColumnCountForWidth(const std::vector<Engine::Vector2>& sizes,
                              float availableWidth) const;
  int ColumnCountForHeight(const std::vector<Engine::Vector2>& sizes, float availableHeight) const;

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
  }
  void ComputeColumns();

  Settings _settings;

  // Both lists only grow; their entries are reused between layouts.
  std::vector<ColumnDefinition> _columns;
  std::vector<ChildInfo> _allChildren;
  Engine::Vector2 _contentSize;
  int _childCount = 0;
  int _columnCount = 0;
  float _xSpacing = 0;
  std::vector<Engine::Vector2> _sizesScratch;
};

}  // namespace Tamsel::Utils
