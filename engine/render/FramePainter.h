#pragma once
// Draws the current world into a frame, simply: each camera (in depth order) clears its part of the
// screen and draws every visible mesh or sprite renderer as the screen box of its bounds, far ones first;
// then the interface: world-space canvases, camera canvases, overlay canvases, each by sorting order and
// then scene order, as touches see them. Images are filled rectangles (colour, group alpha, fill amount,
// masks); texts go through a TrueType font when one is installed. No textures, no lighting, no models.
#include "engine/render/FrameBuffer.h"
#include "engine/render/TextPainter.h"

namespace engine {

class Camera;
class Graphic;

class FramePainter {
 public:
  // Outlines of every enabled collider's bounds over the world (green solid, yellow triggers).
  bool drawColliders = false;

  // Sizes `frame` to the Screen, lays out every canvas and draws.
  void Paint(FrameBuffer& frame);
  TextPainter& text() { return text_; }

 private:
  void PaintWorld(FrameBuffer& frame, Camera& camera);
  void PaintGraphic(FrameBuffer& frame, Graphic& graphic);
  TextPainter text_;
};

}  // namespace engine
