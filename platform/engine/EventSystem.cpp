// Event system: raycasts into the canvases and the press, drag, release and hover dispatch.
#include "platform/engine/EventSystem.h"

#include <unordered_set>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIGeometry.h"
#include "platform/engine/UIGraphic.h"

namespace Engine {

namespace {

// Turns mouse and touch input into handler calls on interface objects. Each Update first drops
// references to objects that are gone, then runs the pointers through ProcessPress, ProcessMove
// and ProcessRelease, which work on one PointerState per pointer. RaycastAll decides what lies
// under a point, and the FindHandler and Execute helpers climb from there to an object that
// listens and call its handlers. The states hold raw object pointers across frames, so the cleanup
// has to run before they are followed. gCurrent is the event system enabled last.
EventSystem* gCurrent = nullptr;

bool PassesFilters(const GameObject& object, Vector2 screenPosition) {
  for (ICanvasRaycastFilter* filter : object.GetComponents<ICanvasRaycastFilter>()) {
    // Filters are found among the object's components, so the cast back to Component succeeds. A
    // disabled filter has no say, and filters on parents are not asked.
    if (dynamic_cast<Component*>(filter)->enabled() &&
        !filter->IsRaycastLocationValid(screenPosition))
      return false;
  }
  return true;
}

// Gathers the handlers into a list before any is called, so a handler that adds a component
// doesn't disturb the loop over components. An inactive object yields none, which makes
// FindHandler climb past it and Execute do nothing.
template <class H>
std::vector<H*> HandlersOn(const GameObject& object) {
  std::vector<H*> out;
  if (!object.activeInHierarchy()) return out;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& c = object.GetComponentAt(i);
    if (auto* h = dynamic_cast<H*>(&c); h && c.enabled()) out.push_back(h);
  }
  return out;
}

template <class H>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent()) {
    if (!HandlersOn<H>(*o).empty()) return o;
  }
  return nullptr;
}

template <class H, class F>
void Execute(GameObject* object, F&& call) {
  // Lets callers pass a pointerPress, pointerDrag or selection that may be null without testing it
  // first.
  if (!object) return;
  for (H* h : HandlersOn<H>(*object)) call(*h);
}

// Calls only the nearest object that has an enabled handler, not every one above it, and returns
// that object, or null when there is none.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
  GameObject* target = FindHandler<H>(start);
  Execute<H>(target, call);
  return target;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Collects the addresses of objects still in the scene. A stored pointer is looked up in this set
// and never followed, so the test works even after its object was freed. A destroying object is
// left out with everything below it.
void CollectLive(GameObject& object, std::unordered_set<const GameObject*>& live) {
  if (object.destroying()) return;
  live.insert(&object);
  for (int i = 0; i < object.childCount(); ++i) CollectLive(object.GetChild(i), live);
}

bool ContainsPoint(Rect r, Vector2 p) {
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

}  // namespace

EventSystem* EventSystem::current() {
  return gCurrent;
}

void EventSystem::OnEnable() {
  gCurrent = this;
}

void EventSystem::OnDisable() {
  // Objects may be going with the event system (a scene being torn down): only the live get events.
  DropDeadReferences();
  CancelPointer(mouse_);
  for (auto& [id, state] : touches_) CancelPointer(state);
  touches_.clear();
  // Another event system may have been enabled since; its registration must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
  std::vector<RaycastResult> hits;
  const std::vector<Canvas*> canvases = OverlayCanvases(scene());
  // Canvases and their elements come in drawing order, so both are walked backwards to put the
  // topmost hit first.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    // Clips and element matrices are in canvas units: with a scale factor of 2, pixel (300, 200)
    // is canvas point (150, 100).
    const Vector2 p = screenPosition / (*c)->effectiveScaleFactor();
    const std::vector<UIElement> elements = CollectUIElements(**c);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      if (!e->graphic->raycastTarget || !e->blocksRaycasts || !e->raycaster ||
          !e->raycaster->enabled())
        continue;
      if (e->clipped && !ContainsPoint(e->clip, p)) continue;
      // The inverse takes the point into the element's own space, so a rotated or scaled element
      // is still tested against its plain rectangle.
      const Vector2 local = e->localToCanvas.Inverse().MultiplyPoint(p).xy();
      if (e->graphic->HitTest(local, e->rect) &&
          PassesFilters(e->graphic->gameObject(), screenPosition))
        hits.push_back({&e->graphic->gameObject(), e->graphic});
    }
  }
  return hits;
}

GameObject* EventSystem::TopElement(Vector2 screenPosition) const {
  const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() const {
  return IsPointerOverGameObject(kMousePointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == kMousePointerId) return TopElement(Input::mousePosition()) != nullptr;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.fingerId == pointerId) return TopElement(t.position) != nullptr;
  }
  return false;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  // The selected object may have been destroyed since it was stored, so it is checked against the
  // live objects before anyone gets the pointer.
  if (selected_) {
    std::unordered_set<const GameObject*> live;
    for (GameObject* root : scene().rootObjects()) CollectLive(*root, live);
    if (!live.contains(selected_)) selected_ = nullptr;
  }
  return selected_;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = currentSelectedGameObject();
  if (previous == object) return;
  // Stored before the handlers run, so a handler that asks for the selection sees the new one, and
  // one that selects the same object again returns at once.
  selected_ = object;
  Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  if (data.pointerEnter == newEnter) return;
  GameObject* common = nullptr;
  // Finds the nearest object that holds both the old and the new element. Moving from A to B under
  // one panel exits A and enters B, while the panel and its parents hear nothing. Without an old
  // or a new element there is no common object, and the whole chain is told.
  for (GameObject* o = newEnter; o && data.pointerEnter; o = o->parent()) {
    if (IsAncestorOrSelf(o, data.pointerEnter)) {
      common = o;
      break;
    }
  }
  GameObject* old = data.pointerEnter;
  for (GameObject* o = old; o && o != common; o = o->parent()) {
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  // Changed between the two loops: exit handlers still see the old element in pointerEnter, enter
  // handlers the new one.
  data.pointerEnter = newEnter;
  for (GameObject* o = newEnter; o && o != common; o = o->parent()) {
    Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EventSystem::ProcessPress(PointerState& state, Vector2 position) {
  PointerEventData& d = state.data;
  state.pressed = true;
  d.delta = position - d.position;
  d.position = position;
  d.pressPosition = position;
  d.eligibleForClick = true;
  d.dragging = false;
  // Set again for each press; while it is false, ProcessMove starts the drag without measuring any
  // distance.
  d.useDragThreshold = true;
  GameObject* over = TopElement(position);
  HandleEnterExit(d, over);

  // A press elsewhere than on the selected object (or its selectable parent) clears the selection.
  if (FindHandler<ISelectHandler>(over) != currentSelectedGameObject())
    SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // With no pointer-down handler the click handler stands in, so that ProcessRelease has an object
  // to compare with the one under the release.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(over);
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  // Looked up apart from the press, so a child can take the press while an ancestor takes the
  // drag.
  d.pointerDrag = FindHandler<IDragHandler>(over);
  Execute<IInitializePotentialDragHandler>(
      d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessMove(PointerState& state, Vector2 position, bool hover) {
  PointerEventData& d = state.data;
  d.delta = position - d.position;
  d.position = position;
  // Runs even when the pointer stands still, so an element that appears beneath it gets its enter.
  if (hover) HandleEnterExit(d, TopElement(position));
  if (!state.pressed || !d.pointerDrag) return;

  // The distance is measured from the press, not from the last frame. With the default threshold
  // of 10, a press at (100, 100) becomes a drag at (106, 108), which is exactly 10 away.
  if (!d.dragging &&
      (!d.useDragThreshold || (position - d.pressPosition).Length() >= pixelDragThreshold)) {
    Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  if (!d.dragging || !d.pointerDrag) return;
  // An object that took both press and drag keeps its press, so a release over it still clicks.
  if (d.pointerPress != d.pointerDrag) {
    // The drag takes over: the press no longer leads to a click.
    Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(PointerState& state, Vector2 position, bool hover) {
  PointerEventData& d = state.data;
  d.delta = position - d.position;
  d.position = position;
  GameObject* over = TopElement(position);

  Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // The handler is searched for upwards from the release point, so letting go over a child of the
  // pressed object still counts as a click on it.
  if (d.pointerPress && d.eligibleForClick &&
      FindHandler<IPointerClickHandler>(over) == d.pointerPress) {
    ++d.clickCount;
    Execute<IPointerClickHandler>(d.pointerPress,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.pointerDrag && d.dragging) {
    Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  // Cleared only now because the up, click and end-drag handlers receive these fields in the event
  // data.
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  state.pressed = false;
  // The mouse stays over what it was released on; a touch passes false and so leaves everything it
  // had entered.
  HandleEnterExit(d, hover ? over : nullptr);
}

// Ends a pointer without a click: a held press gets its pointer-up, a running drag its end, and
// entered objects their exit. The state then starts afresh, with only the pointer id carried over.
void EventSystem::CancelPointer(PointerState& state) {
  PointerEventData& d = state.data;
  if (state.pressed) {
    Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (d.pointerDrag && d.dragging)
      Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  HandleEnterExit(d, nullptr);
  const int id = d.pointerId;
  state = PointerState{};
  state.data.pointerId = id;
}

void EventSystem::ProcessMouse() {
  const Vector2 position = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  // Until the mouse moves or presses it may not exist (a touch screen): no hovering before.
  if (!mouseSeen_) {
    if (!firstMousePosition_) firstMousePosition_ = position;
    mouseSeen_ = down || held || position != *firstMousePosition_;
    if (!mouseSeen_) return;
  }
  // The press lands where the button went down, even when the pointer moved on in this frame.
  if (down && !mouse_.pressed) ProcessPress(mouse_, Input::mouseDownPosition());
  // Comes after the press, so a jump within one frame is measured from where the button went down
  // and can already start a drag.
  ProcessMove(mouse_, position, true);
  // Tested after the press above, so a button that went down and up within one frame still gives a
  // full click.
  if (mouse_.pressed && (up || !held)) {
    // A button that is no longer held without having been released (input switched off) ends
    // the press without a click.
    if (!up) mouse_.data.eligibleForClick = false;
    ProcessRelease(mouse_, position, true);
  }
}

void EventSystem::ProcessTouches() {
  std::map<int, bool> seen;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    seen[t.fingerId] = true;
    PointerState& state = touches_[t.fingerId];
    state.data.pointerId = t.fingerId;
    if (!state.pressed && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      // Set first so that the delta of a new touch is zero instead of its distance from the
      // origin.
      state.data.position = t.position;
      ProcessPress(state, t.position);
    }
    // A finger first seen when it had already ended was never pressed; it gets no events and its
    // state is erased below.
    if (!state.pressed) continue;
    ProcessMove(state, t.position, true);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
      ProcessRelease(state, t.position, false);
  }
  // A finger that vanished without an end is released where it was last seen.
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (!seen.contains(it->first) && it->second.pressed) {
      it->second.data.eligibleForClick = false;
      ProcessRelease(it->second, it->second.data.position, false);
    }
    if (!it->second.pressed) {
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventSystem::DropDeadReferences() {
  auto holds = [](const PointerEventData& d) {
    return d.pointerEnter || d.pointerPress || d.rawPointerPress || d.pointerDrag;
  };
  bool any = holds(mouse_.data) || selected_;
  for (const auto& [id, state] : touches_) any = any || holds(state.data);
  // Spares the walk over the whole scene when no pointer or selection holds an object.
  if (!any) return;
  std::unordered_set<const GameObject*> live;
  for (GameObject* root : scene().rootObjects()) CollectLive(*root, live);
  auto check = [&](GameObject*& o) {
    if (o && !live.contains(o)) o = nullptr;
  };
  auto clean = [&](PointerEventData& d) {
    check(d.pointerEnter);
    check(d.pointerPress);
    check(d.rawPointerPress);
    check(d.pointerDrag);
  };
  clean(mouse_.data);
  for (auto& [id, state] : touches_) clean(state.data);
  check(selected_);
}

void EventSystem::Update() {
  DropDeadReferences();
  // A leftover state keeps touches in charge for one more pass after the last finger vanished, so
  // that its press gets released.
  if (Input::touchCount() > 0 || !touches_.empty()) {
    ProcessTouches();
  } else {
    ProcessMouse();
  }
}

}  // namespace Engine
