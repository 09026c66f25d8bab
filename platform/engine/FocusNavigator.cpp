// Focus navigator: the reachable controls in reading order, the ring and the keys.
#include "platform/engine/FocusNavigator.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/UIGeometry.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

namespace {

// Gives the interface a keyboard focus by asking the event system what a pointer could reach.
// Controls collects the click targets of the overlay canvases, probes each with a raycast and
// sorts them; moving, activating and following the focus each call it afresh, so no list is kept
// between calls. Update hides the ring on a pointer press, then handles Tab or tracks the focused
// control, and lastly handles Enter and Space. showRing_ decides whether focused_ counts at all,
// and ShowRing only places or hides the ring object.
FocusNavigator* gCurrent = nullptr;
std::int64_t gKeyTakenFrame = -1;

// An inactive or dying object yields no handlers, so ClickTarget climbs past it. The cast goes
// sideways from Component to the handler interface, hence dynamic_cast.
std::vector<IPointerClickHandler*> ClickHandlersOn(const GameObject& object) {
  std::vector<IPointerClickHandler*> out;
  if (!object.activeInHierarchy() || object.destroying()) return out;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.GetComponentAt(i);
    if (auto* h = dynamic_cast<IPointerClickHandler*>(&c); h && c.enabled()) out.push_back(h);
  }
  return out;
}

// The object a click at this element goes to, as the event system finds it; nullptr when there
// is none or it is a button that does not take clicks now.
GameObject* ClickTarget(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent()) {
    if (ClickHandlersOn(*o).empty()) continue;
    // A button that refuses clicks ends the search instead of passing the click to an ancestor, so
    // it never becomes a stop under its parent's name.
    if (const Button* b = o->GetComponent<Button>(); b && !b->IsInteractable()) return nullptr;
    return o;
  }
  return nullptr;
}

Rect Union(Rect a, Rect b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

Vector2 Centre(Rect r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Rows from the top down (a control whose centre lies below the row's first control starts a
// new row), left to right within a row.
void SortInReadingOrder(std::vector<FocusNavigator::Control>& controls) {
  // Bounds have y up, so the larger centre y comes first. Equal centres keep the order in which
  // they were found.
  std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
    return Centre(a.bounds).y > Centre(b.bounds).y;
  });
  std::vector<FocusNavigator::Control> out;
  std::size_t rowStart = 0;
  // The pass at i == size() has no control to test; it exists to sort the last row.
  for (std::size_t i = 0; i <= controls.size(); ++i) {
    // Compares with the bottom edge of the row's first control, not the previous one, so a
    // staircase of controls cannot drift into one row. With a first control at y 100 and height
    // 40, a centre at 105 stays in the row and one at 95 starts the next.
    if (i < controls.size() && Centre(controls[i].bounds).y >= controls[rowStart].bounds.y)
      continue;
    std::stable_sort(controls.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     controls.begin() + static_cast<std::ptrdiff_t>(i),
                     [](const auto& a, const auto& b) { return a.bounds.x < b.bounds.x; });
    rowStart = i;
  }
}

// A two-band outline: dark outside, light inside, so it shows on light and dark themes alike
// without relying on hue.
class FocusRing : public UIGraphic {
 public:
  float bandWidth = 3;

  void AppendDrawCommands(const DrawArgs& args, DrawList& list) const override {
    const Rect r = TransformedBounds(args.localToPixel, args.rect);
    // Clamped first because converting an out-of-range float to a byte is undefined; 0.5 gives
    // 127, the fraction being dropped.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(args.alpha, 0.0f, 1.0f) * 255);
    Band(list, r, {20, 20, 20, alpha});
    const float w = bandWidth;
    Band(list, {r.x + w, r.y + w, r.width - 2 * w, r.height - 2 * w}, {255, 208, 0, alpha});
  }
  // Never a hit, although the ring is drawn over the very control whose centre Controls probes.
  bool HitTest(Vector2, Rect) const override { return false; }

 private:
  void Band(DrawList& list, Rect r, Color32 c) const {
    const float w = bandWidth;
    // Too small for two opposite strips with a gap between them: nothing is drawn, which also
    // keeps negative sizes out of the list.
    if (r.width <= 2 * w || r.height <= 2 * w) return;
    list.Add(DrawRect{{r.x, r.y, r.width, w}, c});
    list.Add(DrawRect{{r.x, r.yMax() - w, r.width, w}, c});
    // The side strips leave out the corners already covered above, so a translucent ring is not
    // blended twice there.
    list.Add(DrawRect{{r.x, r.y + w, w, r.height - 2 * w}, c});
    list.Add(DrawRect{{r.xMax() - w, r.y + w, w, r.height - 2 * w}, c});
  }
};

}  // namespace

FocusNavigator* FocusNavigator::current() {
  return gCurrent;
}

bool FocusNavigator::KeyTaken() {
  return gKeyTakenFrame == Time::frameCount();
}

void FocusNavigator::OnEnable() {
  gCurrent = this;
}

void FocusNavigator::OnDisable() {
  ShowRing(nullptr);
  showRing_ = false;
  // Disabling an older navigator must not unseat one enabled after it.
  if (gCurrent == this) gCurrent = nullptr;
}

std::vector<FocusNavigator::Control> FocusNavigator::Controls() const {
  const EventSystem* events = EventSystem::current();
  std::vector<Control> controls;
  if (!events) return controls;
  for (Canvas* canvas : OverlayCanvases(scene())) {
    const float scale = canvas->effectiveScaleFactor();
    for (const UIElement& e : CollectUIElements(*canvas)) {
      if (!e.graphic->raycastTarget || !e.blocksRaycasts || !e.raycaster || !e.raycaster->enabled())
        continue;
      GameObject* target = ClickTarget(&e.graphic->gameObject());
      if (!target) continue;
      Rect r = TransformedBounds(e.localToCanvas, e.rect);
      // Clipping comes before the centre is taken, so the probe lands in the visible part of a
      // half-scrolled control.
      if (e.clipped) r = IntersectRects(r, e.clip);
      // Written as a negated test so that not-a-number sizes are rejected too.
      if (!(r.width > 0 && r.height > 0)) continue;
      r = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
      const Vector2 point = Centre(r);
      const std::vector<RaycastResult> hits = events->RaycastAll(point);
      // The topmost element may be a child, such as a label, so the click targets are compared and
      // not the hit objects.
      if (hits.empty() || ClickTarget(hits.front().gameObject) != target) continue;
      auto known = std::find_if(controls.begin(), controls.end(),
                                [&](const Control& c) { return c.object == target; });
      if (known == controls.end()) {
        controls.push_back({target, r, point});
      } else {
        // Further graphics of a known control only widen its bounds; its point stays the one that
        // was probed first.
        known->bounds = Union(known->bounds, r);
      }
    }
  }
  // A control as large as the screen is a backdrop that closes what lies on it (the back key
  // does that too): no stop of its own, and no ring round the whole screen.
  const auto w = static_cast<float>(Screen::width()) - 1;
  const auto h = static_cast<float>(Screen::height()) - 1;
  // Both sides must fill the screen, less one pixel for rounding: a full-width bar remains a
  // control.
  std::erase_if(controls,
                [&](const Control& c) { return c.bounds.width >= w && c.bounds.height >= h; });
  SortInReadingOrder(controls);
  return controls;
}

GameObject* FocusNavigator::focused() const {
  if (!showRing_ || !focused_) return nullptr;
  // Only addresses are compared, so focused_ is not dereferenced even if its object is gone.
  for (const Control& c : Controls()) {
    if (c.object == focused_) return focused_;
  }
  return nullptr;
}

void FocusNavigator::MoveFocus(bool forward) {
  const std::vector<Control> controls = Controls();
  if (controls.empty()) {
    focused_ = nullptr;
    ShowRing(nullptr);
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(controls.size());
  // With the ring hidden nothing matches, so Tab starts at the first control and Shift+Tab at the
  // last.
  auto at = std::find_if(controls.begin(), controls.end(),
                         [&](const Control& c) { return showRing_ && c.object == focused_; });
  std::ptrdiff_t index = 0;
  if (at == controls.end()) {
    index = forward ? 0 : n - 1;
  } else {
    // Going back adds n - 1 to keep the remainder from turning negative: with three controls, back
    // from 0 gives (0 + 2) % 3 = 2.
    index = ((at - controls.begin()) + (forward ? 1 : n - 1)) % n;
  }
  const Control& next = controls[static_cast<std::size_t>(index)];
  focused_ = next.object;
  showRing_ = true;
  ShowRing(&next);
}

bool FocusNavigator::ActivateFocused() {
  if (!showRing_ || !focused_) return false;
  const std::vector<Control> controls = Controls();
  auto at = std::find_if(controls.begin(), controls.end(),
                         [&](const Control& c) { return c.object == focused_; });
  if (at == controls.end()) return false;
  PointerEventData data;
  data.position = data.pressPosition = at->point;
  data.pointerEnter = data.pointerPress = data.rawPointerPress = at->object;
  data.eligibleForClick = true;
  data.clickCount = 1;
  for (IPointerClickHandler* h : ClickHandlersOn(*at->object)) h->OnPointerClick(data);
  return true;
}

void FocusNavigator::ShowRing(const Control* control) {
  if (!control) {
    if (ring_) ring_->SetActive(false);
    return;
  }
  if (!ring_) {
    // Built on first use, as a child of this object. Sorting order and band width are copied here
    // once, while the margin is read on each call.
    ring_ = &scene().CreateGameObject("Focus ring", gameObject());
    Canvas& canvas = ring_->AddComponent<Canvas>();
    canvas.sortingOrder = ringSortingOrder;
    GameObject& band = scene().CreateGameObject("Ring", *ring_);
    RectTransform& rect = band.AddComponent<RectTransform>();
    // Anchors and pivot at the lower-left make the position below count from the same corner as
    // Control::bounds.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vector2{0, 0};
    band.AddComponent<FocusRing>().bandWidth = ringWidth;
  }
  RectTransform* rect = ring_->GetChild(0).GetComponent<RectTransform>();
  // Room for both bands plus the margin: with the defaults 2 + 2 * 3 = 8, so a 100 by 40 control
  // gets a 116 by 56 ring.
  const float pad = ringMargin + 2 * ringWidth;
  rect->anchoredPosition = Vector2{control->bounds.x - pad, control->bounds.y - pad};
  rect->sizeDelta = Vector2{control->bounds.width + 2 * pad, control->bounds.height + 2 * pad};
  ring_->SetActive(true);
}

void FocusNavigator::Update() {
  if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
    showRing_ = false;
    ShowRing(nullptr);
  }
  const bool back = Input::GetKeyDown(KeyCode::BackTab);
  if (Input::GetKeyDown(KeyCode::Tab) || back) {
    MoveFocus(!back);
  } else if (showRing_) {
    // Follow the control as it moves (a sliding panel) and drop the ring when it is gone.
    const std::vector<Control> controls = Controls();
    auto at = std::find_if(controls.begin(), controls.end(),
                           [&](const Control& c) { return c.object == focused_; });
    if (at == controls.end()) {
      showRing_ = false;
      ShowRing(nullptr);
    } else {
      ShowRing(&*at);
    }
  }
  // Runs after the move, so Tab and Enter in one frame click the newly focused control. The frame
  // is marked only if a click was delivered; otherwise the key is left for others.
  if ((Input::GetKeyDown(KeyCode::Enter) || Input::GetKeyDown(KeyCode::Space)) && ActivateFocused())
    gKeyTakenFrame = Time::frameCount();
}

void FocusNavigator::HideRing() {
  if (!showRing_) return;
  showRing_ = false;
  ShowRing(nullptr);
}

}  // namespace Engine
