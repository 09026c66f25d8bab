// The interface layout system: preferred sizes, layout groups, size fitters and the rebuild pass.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Tracked.h"

namespace Engine {

// Sizes an element asks of the layout, in canvas units; a negative value means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called children first, all horizontal calls before the vertical ones.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // Where several components of one object answer, the highest priority wins.
  virtual int layoutPriority() const { return 0; }
};

// Sets the rectangles of its object (a size fitter) or of its children (a layout group).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// What a layout controller saw when it last ran, to notice changes.
struct LayoutState {
  std::vector<const void*> objects;
  std::vector<float> values;
  bool operator==(const LayoutState&) const = default;
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// The combined answer of an object's layout elements along axis 0 (width) or 1 (height);
// 0 where none answers. The preferred size is never below the minimum.
namespace LayoutUtility {
float GetMinSize(const GameObject& object, int axis);
float GetPreferredSize(const GameObject& object, int axis);
float GetFlexibleSize(const GameObject& object, int axis);
}  // namespace LayoutUtility

// Overrides the sizes of its object (negative: not set) and can take it out of layouts.
class LayoutElement : public Component, public ILayoutElement {
 public:
  Tracked<bool> ignoreLayout = false;
  Tracked<float> minWidthValue = -1, minHeightValue = -1;
  Tracked<float> preferredWidthValue = -1, preferredHeightValue = -1;
  Tracked<float> flexibleWidthValue = -1, flexibleHeightValue = -1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return 1; }
};

// The base of components that arrange their children. Derived groups compute their sizes in
// the input calls (ending with SetLayoutInputForAxis) and place the children in the
// SetLayout calls with SetChildAlongAxis. Positions along an axis run from the parent's
// left edge to the right (axis 0) and from its top edge downwards (axis 1).
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset padding) {
    padding_ = padding;
    MarkLayoutDirty();
  }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    MarkLayoutDirty();
  }

  // Lays the canvas out again after this frame even if nothing it can see has changed.
  void MarkLayoutDirty() {
    dirty_ = true;
    MarkStateChanged();
  }
  bool layoutDirty() const { return dirty_; }

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  RectTransform* rectTransform() const;
  // This object's rectangle size.
  Vector2 rectSize() const;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other)
      : Component(other),
        ILayoutElement(other),
        ILayoutController(other),
        padding_(other.padding_),
        childAlignment_(other.childAlignment_) {}

  // Active children with a RectTransform that do not ignore layout, in sibling order;
  // gathered before every input pass.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Anchors `child` at the top-left along `axis` and puts its edge at `pos` from the parent's
  // start edge; with `size`, also sizes it.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // Where content of `requiredSpaceWithoutPadding` starts along `axis`, from padding and alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

 private:
  friend class LayoutRebuilder;
  void CollectRectChildren();

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
  bool dirty_ = true;
  LayoutState lastState_;
};

// Children in a row (horizontal) or a column (vertical), in sibling order.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  Tracked<float> spacing = 0;
  Tracked<bool> childControlWidth = true;
  Tracked<bool> childControlHeight = true;
  Tracked<bool> childForceExpandWidth = true;
  Tracked<bool> childForceExpandHeight = true;

  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

 private:
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                  float& flexible) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Sizes its own rectangle to what its layout elements ask, on the axes chosen.
class ContentSizeFitter : public Component, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  Tracked<FitMode> horizontalFit = FitMode::Unconstrained;
  Tracked<FitMode> verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  friend class LayoutRebuilder;
  void Fit(int axis);
  LayoutState lastState_;
};

// Runs the layout of a subtree: every input calculation (children first; all horizontal,
// then all vertical), then every controller's horizontal layout and then vertical layout
// (parents first). A root canvas runs it after each frame's LateUpdate, and only when a group
// is dirty or something a controller reads has changed since the last run.
class LayoutRebuilder {
 public:
  static void Update(GameObject& root);
  // Lays `root` out now, changed or not.
  static void ForceRebuildLayoutImmediate(GameObject& root);

 private:
  static void Run(GameObject& root, bool force);
  static void GroupState(const LayoutGroup& group, LayoutState& state);
};

}  // namespace Engine
