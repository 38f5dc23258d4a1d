#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size. Screen rectangles are in pixels
// with the origin at the bottom left; interface rectangles are in their element's local units.
#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return Rect{xMin, yMin, xMax - xMin, yMax - yMin};
  }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a point on the border of two touching rectangles hits both.
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  friend bool operator==(const Rect& a, const Rect& b) = default;

  template <class Builder>  // a FieldsBuilder<Rect>: the object model's reflection, which sits above maths
  static void Reflect(Builder& b) {
    b.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  }
};

}  // namespace engine
