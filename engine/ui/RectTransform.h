#pragma once
// The rectangle of an interface element, kept beside its object's Transform. The rectangle is laid out in
// the parent's rectangle: anchors (fractions of the parent's size) give a reference area, the pivot is the
// element's own origin, anchoredPosition is the pivot's offset from the anchor reference and sizeDelta is
// what the element adds to the anchors' span. Local units are canvas units; an overlay canvas maps them to
// screen pixels through its scale factor.
//
// The object's Transform follows the rectangle: each sync (every frame's input phase, before drawing, and
// in every query below) writes the local position the anchors give. A move of the Transform itself (a
// tween, Instantiate at a position) made since the last sync wins and is turned into a new
// anchoredPosition, as if anchoredPosition had been derived from the position all along.
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/object/Component.h"

namespace engine {

class Canvas;
class Camera;

// Alignment inside a rectangle: the three rows from the top, each left, centre, right.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class RectTransform : public Component {
  ENGINE_TYPE(RectTransform)
 public:
  static void Reflect(FieldsBuilder<RectTransform>& b);

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Lower-left and upper-right corners relative to the anchors' corners.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsetMin(const glm::vec2& value);
  void SetOffsetMax(const glm::vec2& value);
  // axis 0 = horizontal, 1 = vertical: makes rect() that size without touching the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in the element's own space (the pivot at the origin).
  Rect rect() const;
  // The rectangle the anchors refer to: the parent element's rect, or an empty one at the origin.
  Rect parentRect() const;
  // The local position (x, y) the anchors and anchoredPosition give.
  glm::vec2 anchorLocalPosition() const;

  Canvas* canvas() const;      // the nearest canvas on this object or above
  Canvas* rootCanvas() const;  // the outermost one

  // Brings the Transform in line with the rectangle (see the header comment): this element only, or the
  // chain from the outermost element down to this one.
  void Sync();
  void SyncChain();

  // The corners (bottom left, top left, top right, bottom right) in the root canvas' space: screen pixels for
  // screen-space canvases, world units for world-space ones.
  std::array<glm::vec3, 4> GetWorldCorners();
  // The corners on the screen; empty when a world-space canvas has no camera to be seen through.
  std::optional<std::array<glm::vec2, 4>> GetScreenCorners();
  std::optional<glm::vec2> screenCenter();

  // The point of this rectangle's plane under a screen point, in local units; empty when the plane is seen
  // edge on or there is no camera for a world-space canvas.
  std::optional<glm::vec2> ScreenPointToLocalPoint(const glm::vec2& screen);
  bool ContainsScreenPoint(const glm::vec2& screen);
  glm::vec3 LocalToWorldPoint(const glm::vec2& local);
  glm::vec2 WorldToLocalPoint(const glm::vec3& world);
  // A point of `from`'s local space in `to`'s local space (both synced first).
  static glm::vec2 ConvertPoint(RectTransform& from, RectTransform& to, const glm::vec2& point);

 private:
  glm::vec2 lastWritten_{0.0f};
};

// The rectangle of an object: its canvas' area for a screen-space root canvas, else its RectTransform's;
// empty when it has neither.
std::optional<Rect> RectOfObject(const Object& object);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
                  {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
                  {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                  {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
                  {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight})
