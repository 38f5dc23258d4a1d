#pragma once
// Turns pointers into interface notices. A raycast collects the graphics under a screen point that take
// touches: raycast targets, active and enabled, on an enabled canvas served by a GraphicRaycaster, not let
// through by a canvas group (blocksRaycasts off), inside every mask above them. The topmost is the one
// drawn last: overlay canvases above camera and world canvases, then higher sorting order, then later in
// the hierarchy (children over parents, later siblings over earlier ones).
//
// A press goes to the first object from the hit upwards with a pointer-down handler (else a click
// handler); a click follows when the finger lifts over the same handler; a drag begins once the finger has
// moved the event system's threshold and goes to the first drag handler (a drag taken by another object
// ends the press without a click).
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/World.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class EventSystem;

struct RaycastResult {
  Graphic* graphic = nullptr;
  Object* object = nullptr;
  int layerOrder = 0;  // 2 overlay, 1 screen-space camera, 0 world space
  int sortingOrder = 0;
  int depth = 0;  // drawing order in the hierarchy
};

class EventRouter final : public WorldSystem {
 public:
  void OnInput() override;

  // Hits under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(const glm::vec2& screen);
  Object* RaycastTop(const glm::vec2& screen);

  // One pointer's steps, as touches drive them (also used by the test driver).
  void PointerDown(int pointerId, const glm::vec2& position);
  void PointerMove(int pointerId, const glm::vec2& position);
  // Answers the object that received the click, if any.
  Object* PointerUp(int pointerId, const glm::vec2& position, bool canceled);
  void CancelAll();
  bool IsPointerOver(int pointerId) const;
  const PointerEventData* pointer(int pointerId) const;

  void Register(EventSystem& system);
  void Unregister(EventSystem& system);
  EventSystem* firstLive();

 private:
  std::map<int, PointerEventData> pointers_;
  std::map<int, Ref<Object>> over_;
  std::vector<Ref<EventSystem>> live_;
};

}  // namespace engine
