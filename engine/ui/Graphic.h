#pragma once
// Something drawn on a canvas: a colour (RGBA, 0..1) and whether it takes touches. A graphic that is a
// raycast target stops a touch even when nothing on it reacts (a panel's backdrop blocks what lies below).
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  ENGINE_TYPE(Graphic)
 public:
  static void Reflect(FieldsBuilder<Graphic>& b);

  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;
  std::string material;  // by name; empty: the default interface material

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // The alpha it is drawn with: its own times its canvas groups'.
  float effectiveAlpha() const;
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Whether a screen point falls on it (its rectangle, inside every mask above it).
  virtual bool Raycast(const glm::vec2& screenPoint);
  // The stencil test "not equal": drawn only where the nearest mask above it does not cover, so the
  // mask's shape becomes a hole in it. Masks further up still clip it.
  virtual bool DrawsOutsideMask() const { return false; }
};

}  // namespace engine
