#pragma once
// What the event system tells interface components about a finger. A component takes part by also
// deriving from the handler interfaces it wants; each notice goes to the first object, from the one hit
// upwards, that has an active, enabled component with that interface, and to every such component on it.
#include <glm/glm.hpp>

#include "engine/object/Handle.h"

namespace engine {

class Object;
class Camera;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  Ref<Object> pointerCurrentRaycast;  // the object hit now (the topmost raycast target)
  Ref<Object> rawPointerPress;        // the object hit when the finger came down
  Ref<Object> pointerPress;           // the object that took the press
  Ref<Object> pointerDrag;            // the object that takes drags
  Ref<Camera> pressEventCamera;       // the camera of the pressed canvas (empty for overlay canvases)
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
