/*
 * Holds a picture's bytes and turns float colours and screen rectangles into pixel writes. Float
 * colours pass through ToRgba8 first, and OutlineRect is built from FillRect, which shares its
 * per-pixel mixing with Blend. Screen row y is stored at row height_ - 1 - y, so pixel access has
 * to flip it.
 */
#include "engine/render/FrameBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameBuffer::FrameBuffer(int width, int height) {
  Resize(width, height);
}

void FrameBuffer::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // Zeroes every byte, alpha included, so the picture is transparent until Clear runs. The cast
  // comes first so that the product is computed in size_t, not int.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

Rgba8 FrameBuffer::ToRgba8(const glm::vec4& c) {
  auto channel = [](float v) {
    if (!(v > 0.0f)) return uint8_t{0};  // also NaN
    if (v >= 1.0f) return uint8_t{255};
    return static_cast<uint8_t>(std::lround(v * 255.0f));
  };
  return Rgba8{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Rgba8 FrameBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba8{0, 0, 0, 0};
  const uint8_t* p = Row(height_ - 1 - y) + x * 4;
  return Rgba8{p[0], p[1], p[2], p[3]};
}

void FrameBuffer::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = Row(height_ - 1 - y) + x * 4;
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void FrameBuffer::Clear(const glm::vec4& colour) {
  // The given alpha is ignored: 1 is forced, which gives BlendInto its opaque background.
  Rgba8 c = ToRgba8(glm::vec4(glm::vec3(colour), 1.0f));
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
  }
}

namespace {
// Blends one pixel: the frame stays opaque, so only colour channels mix.
inline void BlendInto(uint8_t* p, const Rgba8& c, int alpha) {
  if (alpha >= 255) {
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    return;
  }
  const int inv = 255 - alpha;
  // Adding 127 rounds to nearest: 200 over 101 at alpha 128 gives 151, where plain division would
  // give 150.
  p[0] = static_cast<uint8_t>((c.r * alpha + p[0] * inv + 127) / 255);
  p[1] = static_cast<uint8_t>((c.g * alpha + p[1] * inv + 127) / 255);
  p[2] = static_cast<uint8_t>((c.b * alpha + p[2] * inv + 127) / 255);
  p[3] = static_cast<uint8_t>(std::min(255, p[3] + alpha * (255 - p[3]) / 255));
}
}  // namespace

void FrameBuffer::Blend(int x, int y, const glm::vec4& colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba8 c = ToRgba8(colour);
  if (c.a == 0) return;
  BlendInto(Row(height_ - 1 - y) + x * 4, c, c.a);
}

void FrameBuffer::FillRect(float x0, float y0, float x1, float y1, const glm::vec4& colour) {
  // A pixel is covered when its centre is: first column is ceil(x0 - 0.5).
  const int ix0 = std::max(0, static_cast<int>(std::ceil(x0 - 0.5f)));
  // The end is exclusive, so rectangles sharing an edge never blend a pixel twice: one ending at
  // 2.5 stops before column 2, and one starting there begins with it.
  const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1 - 0.5f)));
  const int iy0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f)));
  const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1 - 0.5f)));
  if (ix0 >= ix1 || iy0 >= iy1) return;
  Rgba8 c = ToRgba8(colour);
  if (c.a == 0) return;
  for (int y = iy0; y < iy1; ++y) {
    uint8_t* p = Row(height_ - 1 - y) + ix0 * 4;
    for (int x = ix0; x < ix1; ++x, p += 4) BlendInto(p, c, c.a);
  }
}

void FrameBuffer::OutlineRect(float x0, float y0, float x1, float y1, const glm::vec4& colour) {
  // At this size the opposite strips would meet or overlap, and overlapping see-through strips
  // would blend twice.
  if (x1 - x0 <= 2.0f || y1 - y0 <= 2.0f) {
    FillRect(x0, y0, x1, y1, colour);
    return;
  }
  FillRect(x0, y0, x1, y0 + 1.0f, colour);
  FillRect(x0, y1 - 1.0f, x1, y1, colour);
  // The sides leave out the corner rows, already drawn by the two horizontal strips.
  FillRect(x0, y0 + 1.0f, x0 + 1.0f, y1 - 1.0f, colour);
  FillRect(x1 - 1.0f, y0 + 1.0f, x1, y1 - 1.0f, colour);
}

}  // namespace engine
