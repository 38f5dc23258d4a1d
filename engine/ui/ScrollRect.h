#pragma once
// A scroll view: the content rectangle moves inside the viewport (the scroll rect's own rectangle unless
// set). The normalized position is 0..1 per axis, 0 at the content's left and bottom end: vertical 1 shows
// the top. A drag moves the content with the finger on the enabled axes, kept inside its range; a disabled
// scroll rect does not scroll. onValueChanged is raised with the new normalized position on each change.
#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/kernel/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_TYPE(ScrollRect)
 public:
  static void Reflect(FieldsBuilder<ScrollRect>& b);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;  // elastic ends behave as clamped here
  float scrollSensitivity = 1.0f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Event<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(const glm::vec2& position);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  glm::vec2 velocity() const { return glm::vec2(0.0f); }
  void StopMovement() {}

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  RectTransform* viewRect();
  // Content bounds in the viewport's space.
  bool Bounds(Rect& view, Rect& contentBounds);
  void SetAxis(int axis, float value);
  void MoveContent(const glm::vec2& deltaInView);
  void Changed(const glm::vec2& before);

  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MovementType, {"Unrestricted", engine::MovementType::Unrestricted},
                  {"Elastic", engine::MovementType::Elastic}, {"Clamped", engine::MovementType::Clamped})
