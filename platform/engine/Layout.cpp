// Layout: size queries, the group helpers, row/column groups, size fitters and the rebuild pass.
#include "platform/engine/Layout.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

namespace {

// Returns a reference, so callers can assign a single coordinate of a vector in place. Axis 0 is
// x; whatever else is passed selects y.
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Combines the answers of an object's enabled elements. The highest priority wins and equal
// priorities take the larger value. With 50 and 80 at priority 0 and 30 at priority 1 the result
// is 30; if the priority 1 element answers -1 instead, it is 80.
template <class Getter>
float Query(const GameObject& object, Getter get) {
  float result = 0;
  int priority = -1000000;
  for (const auto& [c, e] : object.layoutRoles().elements) {
    if (!c->enabled()) continue;
    const float v = get(*e);
    // Skipped before the priority is looked at, so a high-priority element without an opinion does
    // not hide the answers below it.
    if (v < 0) continue;
    if (e->layoutPriority() > priority) {
      priority = e->layoutPriority();
      result = v;
    } else if (e->layoutPriority() == priority) {
      result = std::max(result, v);
    }
  }
  return result;
}

// One enabled element with the flag set is enough; a disabled one has no say.
bool IgnoresLayout(const GameObject& object) {
  for (const LayoutElement* e : object.layoutRoles().layoutElements) {
    if (e->enabled() && e->ignoreLayout) return true;
  }
  return false;
}

// Lists parents before their children. An inactive object ends the walk there, so its whole
// subtree is left out. The rebuild pass depends on this order: read forwards it places parents
// first, read backwards it measures children first.
void PreOrder(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeSelf()) return;
  out.push_back(&object);
  for (int i = 0; i < object.childCount(); ++i) PreOrder(object.GetChild(i), out);
}

// Records everything that places the rectangle, so that a change made by other code shows up as a
// difference in the stored state.
void AppendRect(std::vector<float>& state, const RectTransform& rt) {
  state.insert(state.end(), {rt.anchorMin->x, rt.anchorMin->y, rt.anchorMax->x, rt.anchorMax->y,
                             rt.anchoredPosition->x, rt.anchoredPosition->y, rt.sizeDelta->x,
                             rt.sizeDelta->y, rt.pivot->x, rt.pivot->y});
}

void AppendSizes(std::vector<float>& state, const GameObject& object) {
  for (int axis = 0; axis < 2; ++axis) {
    state.push_back(LayoutUtility::GetMinSize(object, axis));
    state.push_back(LayoutUtility::GetPreferredSize(object, axis));
    state.push_back(LayoutUtility::GetFlexibleSize(object, axis));
  }
}

}  // namespace

// Sorts the components by the part they play in layout and drawing, and keeps the result until the
// hierarchy version moves on. Disabled components are listed too, so users of the lists must check
// enabled() themselves. Where only one component of a kind is kept, it is the first in component
// order.
const LayoutRoles& GameObject::layoutRoles() const {
  LayoutRoles& roles = layoutRoles_;
  if (roles.version == HierarchyVersion()) return roles;
  roles.elements.clear();
  roles.groups.clear();
  roles.fitters.clear();
  roles.otherControllers.clear();
  roles.layoutElements.clear();
  roles.rectTransform = nullptr;
  roles.anyController = false;
  roles.canvas = nullptr;
  roles.raycaster = nullptr;
  roles.mask = nullptr;
  roles.canvasGroups.clear();
  roles.graphics.clear();
  for (const Slot& slot : components_) {
    Component* c = slot.component.get();
    // A component on its way out must not leave its pointer in the lists.
    if (c->destroying_) continue;
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) roles.elements.emplace_back(c, e);
    if (auto* l = dynamic_cast<LayoutElement*>(c)) roles.layoutElements.push_back(l);
    if (!roles.rectTransform) roles.rectTransform = dynamic_cast<RectTransform*>(c);
    if (!roles.canvas) roles.canvas = dynamic_cast<Canvas*>(c);
    if (!roles.raycaster) roles.raycaster = dynamic_cast<GraphicRaycaster*>(c);
    if (!roles.mask) roles.mask = dynamic_cast<RectMask2D*>(c);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) roles.canvasGroups.push_back(g);
    if (auto* g = dynamic_cast<UIGraphic*>(c)) roles.graphics.push_back(g);
    // Each controller lands in exactly one of the three lists, so the rebuild pass calls it once
    // per axis. A group is also among the elements above, since it reports sizes as well as
    // placing children.
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
      roles.groups.push_back(g);
    } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
      roles.fitters.push_back(f);
    } else if (auto* other = dynamic_cast<ILayoutController*>(c)) {
      roles.otherControllers.emplace_back(c, other);
    }
    roles.anyController = roles.anyController || dynamic_cast<ILayoutController*>(c);
  }
  roles.version = HierarchyVersion();
  return roles;
}

namespace LayoutUtility {
float GetMinSize(const GameObject& object, int axis) {
  return Query(
      object, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}
float GetPreferredSize(const GameObject& object, int axis) {
  const float preferred = Query(object, [axis](const ILayoutElement& e) {
    return axis == 0 ? e.preferredWidth() : e.preferredHeight();
  });
  // A minimum of 100 with a preferred size of 60 gives 100. Callers rely on preferred never being
  // below minimum when they interpolate between the two.
  return std::max(GetMinSize(object, axis), preferred);
}
float GetFlexibleSize(const GameObject& object, int axis) {
  return Query(object, [axis](const ILayoutElement& e) {
    return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
  });
}
}  // namespace LayoutUtility

// ---- LayoutGroup ----

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject().layoutRoles().rectTransform;
}

Vector2 LayoutGroup::rectSize() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->size() : Vector2{};
}

void LayoutGroup::CollectRectChildren() {
  rectChildren_.clear();
  for (int i = 0; i < gameObject().childCount(); ++i) {
    GameObject& child = gameObject().GetChild(i);
    if (!child.activeSelf() || child.destroying() || IgnoresLayout(child)) continue;
    if (RectTransform* rt = child.layoutRoles().rectTransform) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// The size is read before the other overload changes the anchors, so the child keeps the size it
// had under its old ones.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, At(child.size(), axis));
}

// With both anchors on the parent's top-left corner, sizeDelta is the size itself and
// anchoredPosition is the pivot's offset from that corner. For pos 10, size 40 and pivot 0.25, x
// becomes 10 + 10 = 20, while y becomes -10 - 30 = -40, because y points up and pos counts
// downwards.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.anchorMin = {0, 1};
  child.anchorMax = {0, 1};
  At(child.sizeDelta.edit(), axis) = size;
  const float p = At(child.pivot, axis);
  At(child.anchoredPosition.edit(), axis) = axis == 0 ? pos + size * p : -pos - size * (1 - p);
}

// The share of the spare space that goes in front of the content.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignment(childAlignment_);
}

// In a width of 200 with 10 of padding on each side, content of 100 leaves a surplus of 80;
// alignment 0.5 starts it at 10 + 40 = 50. Content that is too large makes the surplus negative,
// so the start moves back and the overflow is split by the same alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float surplus = At(rectSize(), axis) - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// ---- Rows and columns ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // A child whose size is not controlled counts with its present size, which it can neither shrink
  // from nor grow beyond.
  if (!control) {
    min = At(child.size(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child.gameObject(), axis);
    preferred = LayoutUtility::GetPreferredSize(child.gameObject(), axis);
    flexible = LayoutUtility::GetFlexibleSize(child.gameObject(), axis);
  }
  // This holds for uncontrolled children as well: their slot grows, and they are aligned inside
  // it.
  if (expand) flexible = std::max(flexible, 1.0f);
}

// Works out what the group itself asks for, padding included. Two children preferring 30 and 50
// with spacing 10 and padding 20 ask for 110 along the line, but 70 across it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  const bool across = vertical_ != (axis == 1);  // the axis the children are not lined up on
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  for (const RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after every child, one more than lies between them. Without children
  // there is no gap to take back and the padding alone remains.
  if (!across && !rectChildren().empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

// Needs the totals that CalcAlongAxis stored for this axis, and this group's own rectangle already
// at its final size on it.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = At(rectSize(), axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool across = vertical_ != (axis == 1);
  const float pad = axis == 0 ? padding().horizontal() : padding().vertical();

  if (across) {
    const float inner = size - pad;
    for (RectTransform* child : rectChildren()) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // With size 200 and padding 20, a child of minimum 50 and preferred 80 gets 80, or the full
      // 180 if it is flexible. If only 30 were left inside, it would still get 50 and stick out.
      // Both upper bounds are at least min, as std::clamp requires.
      const float required =
          std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its size and is aligned within the slot: 80 in a slot of 180 at
        // alignment 0.5 moves by 50.
        SetChildAlongAxis(*child, axis, start + (required - At(child->size(), axis)) * alignment);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding().left : padding().top;
  float perFlexible = 0;
  // Space beyond the preferred total is either shared out by flexible weight or, when no child is
  // flexible, used to shift the whole line by the alignment.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      // The stored total contains the padding and GetStartOffset adds it again, so it is taken off
      // here.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
    } else {
      perFlexible = surplus / GetTotalFlexibleSize(axis);
    }
  }
  // How far all children grow from minimum towards preferred. Totals of 100 and 200 in a size of
  // 150 give 0.5; below the minimum it stays 0 and the line overflows. Equal totals are left out
  // to avoid dividing by zero, and each child's two sizes are then equal anyway.
  float minToPreferred = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minToPreferred = std::clamp(
        (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
        0.0f, 1.0f);
  }
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    // The flexible part is non-zero only when every child already has its preferred size. Minimum
    // 20 and preferred 60 at 0.5 give 40.
    const float childSize = min + (preferred - min) * minToPreferred + flexible * perFlexible;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      SetChildAlongAxis(*child, axis, pos + (childSize - At(child->size(), axis)) * alignment);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child does not disturb
    // the places of those after it.
    pos += childSize + spacing;
  }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rt = gameObject().layoutRoles().rectTransform;
  if (mode == FitMode::Unconstrained || !rt) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                              : LayoutUtility::GetPreferredSize(gameObject(), axis);
  // The cast relies on the axis enumerators having the values 0 for width and 1 for height.
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// ---- The rebuild pass ----

void LayoutRebuilder::Update(GameObject& root) {
  Run(root, false);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& root) {
  Run(root, true);
}

namespace {

// What a root's pass walks, kept until the hierarchy changes: the active objects in pre-order
// with their layout roles. A plan is never changed once made, so a pass that a controller starts
// inside another one cannot pull it from under the outer pass.
struct LayoutPlan {
  struct Entry {
    GameObject* object;
    // A copy, so the lists being walked stay the same even if the object's cached roles are
    // refilled during the pass.
    LayoutRoles roles;
  };
  std::uint64_t version = 0;
  std::vector<Entry> entries;
  bool anyController = false;
};

// The caller shares ownership of the plan, which keeps it alive while a nested pass replaces or
// clears the kept ones.
std::shared_ptr<const LayoutPlan> PlanFor(GameObject& root) {
  // Keyed by the root's address: any destruction changes the hierarchy version, so a plan found
  // for a reused address is stale and made again.
  static std::unordered_map<const GameObject*, std::shared_ptr<const LayoutPlan>> plans;
  auto& kept = plans[&root];
  if (kept && kept->version == HierarchyVersion()) return kept;
  // The lookup above has already added a slot for this root. Clearing destroys that slot and
  // leaves the reference dangling, hence the fresh call, which finds an empty map and so recurses
  // only once.
  if (plans.size() > 64) {
    plans.clear();
    return PlanFor(root);
  }
  auto plan = std::make_shared<LayoutPlan>();
  std::vector<GameObject*> objects;
  PreOrder(root, objects);
  plan->entries.reserve(objects.size());
  for (GameObject* o : objects) {
    plan->entries.push_back({o, o->layoutRoles()});
    plan->anyController = plan->anyController || o->layoutRoles().anyController;
  }
  plan->version = HierarchyVersion();
  kept = plan;
  return plan;
}

void FitterState(const GameObject& object, LayoutState& state) {
  state.objects.clear();
  state.values.clear();
  AppendSizes(state.values, object);
  if (const RectTransform* rt = object.layoutRoles().rectTransform) AppendRect(state.values, *rt);
}

}  // namespace

// What the groups read: their own rectangle and their children's sizes and placements.
void LayoutRebuilder::GroupState(const LayoutGroup& g, LayoutState& state) {
  state.objects.clear();
  state.values.clear();
  const Vector2 size = g.rectSize();
  state.values.insert(state.values.end(), {size.x, size.y});
  for (const RectTransform* child : g.rectChildren()) {
    // The pointers make a reordering or exchange of children count as a change even when all their
    // numbers are equal.
    state.objects.push_back(child);
    AppendSizes(state.values, child->gameObject());
    AppendRect(state.values, *child);
  }
}

// Measures the whole subtree, decides whether anything has to move, places it and then records
// what the controllers saw. The steps depend on this order. An inactive root, or one without
// controllers, is left untouched.
void LayoutRebuilder::Run(GameObject& root, bool force) {
  if (!root.activeInHierarchy()) return;
  const std::shared_ptr<const LayoutPlan> plan = PlanFor(root);
  if (!plan->anyController) return;
  const auto& entries = plan->entries;
  // Must come before the input calls, which add up the children gathered here.
  for (const auto& e : entries)
    for (LayoutGroup* g : e.roles.groups)
      if (g->enabled()) g->CollectRectChildren();

  // Walking the plan backwards reaches children before parents, so a group adds up nested groups'
  // totals that are already fresh.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    for (const auto& [c, e] : it->roles.elements)
      if (c->enabled()) e->CalculateLayoutInputHorizontal();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    for (const auto& [c, e] : it->roles.elements)
      if (c->enabled()) e->CalculateLayoutInputVertical();

  // Reused from frame to frame; filled and compared with no other code running in between.
  static LayoutState scratch;
  // A forced run skips all comparisons. Otherwise the search stops at the first difference, since
  // one is enough to lay out the whole subtree.
  bool changed = force;
  for (std::size_t i = 0; i < entries.size() && !changed; ++i) {
    const LayoutRoles& roles = entries[i].roles;
    for (LayoutGroup* g : roles.groups) {
      if (!g->enabled() || changed) continue;
      if (g->dirty_) {
        changed = true;
        continue;
      }
      GroupState(*g, scratch);
      // The record dates from the end of the last layout, so a child moved or resized by other
      // code since then also triggers a run.
      changed = !(scratch == g->lastState_);
    }
    // Fitters keep a record of their object's inputs; controllers of other kinds keep none and
    // run whenever they are enabled.
    for (ContentSizeFitter* f : roles.fitters) {
      if (!f->enabled() || changed) continue;
      FitterState(*entries[i].object, scratch);
      changed = !(scratch == f->lastState_);
    }
    for (const auto& [c, other] : roles.otherControllers) changed = changed || c->enabled();
  }
  if (!changed) return;

  // Parents come first because a child group divides up the size its parent has just given it.
  // Within one object the fitter precedes the group for the same reason: the group must see the
  // fitted size.
  for (const auto& e : entries) {
    for (ContentSizeFitter* f : e.roles.fitters)
      if (f->enabled()) f->SetLayoutHorizontal();
    for (LayoutGroup* g : e.roles.groups)
      if (g->enabled()) g->SetLayoutHorizontal();
    for (const auto& [c, other] : e.roles.otherControllers)
      if (c->enabled()) other->SetLayoutHorizontal();
  }
  for (const auto& e : entries) {
    for (ContentSizeFitter* f : e.roles.fitters)
      if (f->enabled()) f->SetLayoutVertical();
    for (LayoutGroup* g : e.roles.groups)
      if (g->enabled()) g->SetLayoutVertical();
    for (const auto& [c, other] : e.roles.otherControllers)
      if (c->enabled()) other->SetLayoutVertical();
  }
  // Recorded only after both axes are placed. An earlier record would make the pass's own
  // placements look like a change next time and lay everything out again.
  for (const auto& e : entries) {
    for (LayoutGroup* g : e.roles.groups) {
      if (!g->enabled()) continue;
      // A disabled group is skipped above and keeps its mark, so it is laid out once it is
      // enabled.
      g->dirty_ = false;
      GroupState(*g, g->lastState_);
    }
    for (ContentSizeFitter* f : e.roles.fitters)
      if (f->enabled()) FitterState(*e.object, f->lastState_);
  }
}

}  // namespace Engine
