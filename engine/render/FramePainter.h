#pragma once
// Draws the current world into a frame, simply: each camera (in depth order) clears its part of the
// screen and draws every visible mesh or sprite renderer as the box of its local bounds, in its material's
// colour, through a depth buffer (nearer faces cover farther ones; see-through colours go last, far first);
// then the interface: world-space canvases, camera canvases, overlay canvases, each by sorting order and
// then scene order, as touches see them. Images are filled rectangles (colour, group alpha, fill amount,
// masks); texts go through a TrueType font when one is installed. No textures, no lighting, no models.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/TextPainter.h"

namespace engine {

class Camera;
class Graphic;
class Renderer;

// The distance of the nearest surface drawn at each pixel.
class DepthBuffer {
 public:
  void Reset(int width, int height) {
    width_ = width;
    values_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), INFINITY);
  }
  // Whether `z` is nearer than what is there; with `write`, it becomes what is there.
  bool Test(int x, int y, float z, bool write) {
    float& there = values_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    if (!(z < there)) return false;
    if (write) there = z;
    return true;
  }

 private:
  int width_ = 0;
  std::vector<float> values_;
};

class FramePainter {
 public:
  // Outlines of every enabled collider's bounds over the world (green solid, yellow triggers).
  bool drawColliders = false;

  // Sizes `frame` to the Screen, lays out every canvas and draws.
  void Paint(FrameBuffer& frame);
  TextPainter& text() { return text_; }

 private:
  struct Solid {
    Renderer* renderer;
    glm::vec4 colour;
    float depth;
  };
  void PaintWorld(FrameBuffer& frame, Camera& camera);
  void PaintSolid(FrameBuffer& frame, const Camera& camera, const Rect& view, const Solid& solid,
                  bool writeDepth);
  // A convex polygon of screen points (z the distance from the camera), depth-tested per pixel.
  void FillPolygon(FrameBuffer& frame, const Rect& view, const std::vector<glm::vec3>& screen,
                   const glm::vec4& colour, bool perspective, bool writeDepth);
  void PaintGraphic(FrameBuffer& frame, Graphic& graphic);
  TextPainter text_;
  DepthBuffer depth_;
};

}  // namespace engine
