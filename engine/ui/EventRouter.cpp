/*
 * Carries each frame's touches through raycasts to handlers on the objects they hit. OnInput
 * brings the input up to date and turns each touch into PointerDown, PointerMove or PointerUp,
 * which search upwards from the topmost hit for a handler and call it. pointers_ holds the data of
 * the fingers that are down, over_ what was last found under them, and live_ the registered event
 * systems; with none of those live, presses are cancelled and nothing new is delivered. Handlers
 * may change the scene or these maps while they run, which decides where entries are copied or
 * looked up again.
 */
#include "engine/ui/EventRouter.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

// The first object from `start` upwards with a live component of interface I.
template <class I>
Object* FindHandler(Object* start) {
  for (Object* o = start; o; o = o->parent()) {
    // An object being destroyed ends the search, so its ancestors do not receive the event in its
    // place.
    if (o->isDestroying()) return nullptr;
    for (auto& c : o->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroying()) return o;
  }
  return nullptr;
}

// Calls `f` on every live component of interface I on `target`, over a snapshot: a handler may add or
// remove components, or deactivate the object, while it runs.
template <class I, class F>
void Execute(Object* target, F&& f) {
  if (!target) return;
  std::vector<Ref<Component>> snapshot;
  for (auto& c : target->components())
    if (dynamic_cast<I*>(c.get())) snapshot.emplace_back(c.get());
  for (auto& ref : snapshot) {
    Component* c = ref.get();
    // Checked just before the call, because an earlier handler in the snapshot may have disabled
    // or destroyed this one.
    if (!c || !c->isActiveAndEnabled() || c->isDestroying()) continue;
    f(*dynamic_cast<I*>(c));
  }
}

// Fills the outputs only when it returns true. Every canvas from the object upwards must be
// enabled, and at least one of them must carry an enabled raycaster. The layer comes from the root
// canvas, while the sorting order comes from the nearest one, so a nested canvas can rise within
// its root's layer.
bool CanvasChainLive(Object& object, int& layerOrder, int& sortingOrder, Camera*& camera) {
  Canvas* nearest = object.GetComponentInParent<Canvas>(true);
  if (!nearest) return false;
  bool served = false;
  for (Object* o = &object; o; o = o->parent()) {
    auto* c = o->GetComponent<Canvas>();
    if (!c) continue;
    if (!c->enabled()) return false;  // a switched-off canvas hides everything under it
    if (auto* r = o->GetComponent<GraphicRaycaster>(); r && r->enabled()) served = true;
  }
  if (!served) return false;
  Canvas* root = nearest->rootCanvas();
  layerOrder = root->renderMode == RenderMode::ScreenSpaceOverlay ? 2
               : root->renderMode == RenderMode::ScreenSpaceCamera ? 1
                                                                      : 0;
  sortingOrder = nearest->effectiveSortingOrder();
  camera = nearest->eventCamera();
  return true;
}

}  // namespace

void EventRouter::Register(EventSystem& system) {
  // Removing first prevents duplicates and puts a system that registers again at the back of the
  // list, which matters because firstLive takes the earliest live entry.
  Unregister(system);
  live_.emplace_back(&system);
}

void EventRouter::Unregister(EventSystem& system) {
  // Also drops references whose system no longer exists.
  std::erase_if(live_, [&](const Ref<EventSystem>& r) { return !r || r.get() == &system; });
}

EventSystem* EventRouter::firstLive() {
  std::erase_if(live_, [](const Ref<EventSystem>& r) { return !r; });
  for (auto& r : live_)
    if (r->isActiveAndEnabled() && !r->isDestroying()) return r.get();
  return nullptr;
}

std::vector<RaycastResult> EventRouter::RaycastAll(const glm::vec2& screen) {
  std::vector<RaycastResult> hits;
  int depth = 0;
  for (Graphic* g : FindObjectsOfType<Graphic>()) {
    // Counted before the filters, so depth is the graphic's place in the whole search order and a
    // larger number means drawn later.
    ++depth;
    if (!g->raycastTarget || !g->isActiveAndEnabled() || g->isDestroying()) continue;
    RaycastResult r;
    Camera* camera = nullptr;
    if (!CanvasChainLive(g->object(), r.layerOrder, r.sortingOrder, camera)) continue;
    if (!CanvasGroup::EffectiveBlocksRaycasts(g->object())) continue;
    if (!g->Raycast(screen)) continue;
    r.graphic = g;
    r.object = &g->object();
    r.depth = depth;
    hits.push_back(r);
  }
  // Keys are compared in turn, highest first: an overlay graphic (layer 2) with sorting order 0
  // still comes before a camera graphic (layer 1) with sorting order 50.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.layerOrder != b.layerOrder) return a.layerOrder > b.layerOrder;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return hits;
}

Object* EventRouter::RaycastTop(const glm::vec2& screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().object;
}

void EventRouter::OnInput() {
  InputState& input = World::Current().GetSystem<InputState>();
  input.EnsureApplied();
  // The entry of a lifted finger outlives PointerUp and is dropped here at the next input phase,
  // so IsPointerOver can still answer for it in between.
  for (auto it = over_.begin(); it != over_.end();)
    it = pointers_.count(it->first) ? std::next(it) : over_.erase(it);
  if (!firstLive()) {
    CancelAll();
    return;
  }
  Canvas::UpdateAll();
  const std::vector<Touch> touches = input.touches;  // handlers may queue more input
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
      // No raycast is made for a resting finger, so over_ keeps the result of its last step even
      // if the interface moves beneath it.
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: PointerUp(t.fingerId, t.position, false); break;
      case TouchPhase::Canceled: PointerUp(t.fingerId, t.position, true); break;
    }
    if (!firstLive()) {  // a handler froze the interface
      CancelAll();
      return;
    }
  }
}

void EventRouter::PointerDown(int pointerId, const glm::vec2& position) {
  // A second press under an id that is still down first cancels the old one, so its handlers get
  // their pointer-up before the data is replaced.
  if (pointers_.count(pointerId)) PointerUp(pointerId, position, true);
  PointerEventData d;
  d.pointerId = pointerId;
  d.position = d.pressPosition = position;
  auto hits = RaycastAll(position);
  Object* hit = hits.empty() ? nullptr : hits.front().object;
  d.pointerCurrentRaycast = hit;
  d.rawPointerPress = hit;
  over_[pointerId] = hit;
  if (hit) {
    if (Canvas* c = hits.front().graphic->canvas()) d.pressEventCamera = c->eventCamera();
    Object* press = FindHandler<IPointerDownHandler>(hit);
    // A click handler stands in when nothing above the hit handles pointer-down; it is remembered
    // for the release but gets no pointer-down call.
    d.pointerPress = press ? press : FindHandler<IPointerClickHandler>(hit);
    d.pointerDrag = FindHandler<IDragHandler>(hit);
    d.eligibleForClick = true;
    d.clickCount = 1;
  }
  // Stored before any handler runs, because handlers are given this entry itself and what they
  // change in it lasts for the rest of the press.
  pointers_[pointerId] = d;
  if (hit) {
    Object* press = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointers_[pointerId]); });
  }
}

void EventRouter::PointerMove(int pointerId, const glm::vec2& position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second;
  d.delta = position - d.position;
  d.position = position;
  Object* hit = RaycastTop(position);
  d.pointerCurrentRaycast = hit;
  over_[pointerId] = hit;
  Object* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    EventSystem* es = firstLive();
    const float threshold = static_cast<float>(es ? es->pixelDragThreshold : 10);
    // Distance is measured from the press point, not from the last move: with a threshold of 10, a
    // finger 6 across and 8 up has moved exactly 10 and starts the drag.
    if (glm::length(position - d.pressPosition) < threshold) return;
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointers_[pointerId]); });
    // The begin handler may have ended this pointer, which erases the entry d refers to, so the
    // map is asked afresh and d is not used from here on.
    if (!pointers_.count(pointerId)) return;
    PointerEventData& again = pointers_[pointerId];
    if (Object* press = again.pointerPress.get(); press && press != drag) {
      // The drag took the finger: the press ends here, without a click.
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointers_[pointerId]); });
      pointers_[pointerId].eligibleForClick = false;
      pointers_[pointerId].pointerPress.Reset();
    }
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointers_[pointerId]); });
}

Object* EventRouter::PointerUp(int pointerId, const glm::vec2& position, bool canceled) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return nullptr;
  // The data is copied and the entry erased before any handler runs, so a handler that cancels all
  // pointers cannot release this one a second time.
  PointerEventData d = it->second;
  pointers_.erase(it);
  d.delta = position - d.position;
  d.position = position;
  Object* hit = canceled ? nullptr : RaycastTop(position);
  d.pointerCurrentRaycast = hit;
  over_[pointerId] = hit;
  Object* clicked = nullptr;
  Object* press = d.pointerPress.get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Read again because the up handler may have destroyed the pressed object or cleared it in the
  // data.
  press = d.pointerPress.get();
  // The handler is searched for again from the object now under the finger, so pressing a button's
  // label and lifting over its background still clicks, while sliding off to another handler does
  // not.
  if (!canceled && d.eligibleForClick && press && hit && FindHandler<IPointerClickHandler>(hit) == press) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    clicked = press;
  }
  if (d.dragging)
    if (Object* drag = d.pointerDrag.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  return clicked;
}

void EventRouter::CancelAll() {
  // The ids are copied because PointerUp erases from the map, and each is looked up again because
  // a handler may have removed others.
  std::vector<int> ids;
  for (auto& [id, d] : pointers_) ids.push_back(id);
  for (int id : ids) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) continue;
    const glm::vec2 position = it->second.position;  // PointerUp erases the entry
    PointerUp(id, position, true);
  }
}

bool EventRouter::IsPointerOver(int pointerId) const {
  auto it = over_.find(pointerId);
  // Also false when the last step found nothing or the finger's touch was cancelled.
  return it != over_.end() && it->second;
}

// The result points into pointers_ and is valid only until that finger's entry is erased.
const PointerEventData* EventRouter::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

}  // namespace engine
