#pragma once
// A picture in memory: RGBA, 8 bits per channel, rows stored top row first (as image files and windows
// want them). Drawing calls take screen coordinates (pixels from the bottom left, as the rest of the
// engine uses) and clip to the picture, so callers never check bounds.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class FrameBuffer {
 public:
  FrameBuffer() = default;
  FrameBuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Resizes (contents undefined afterwards); sizes below 1 become 1.
  void Resize(int width, int height);

  // Row `row` from the top: width * 4 bytes.
  uint8_t* Row(int row) { return pixels_.data() + static_cast<size_t>(row) * width_ * 4; }
  const uint8_t* Row(int row) const { return pixels_.data() + static_cast<size_t>(row) * width_ * 4; }
  const std::vector<uint8_t>& bytes() const { return pixels_; }

  // By screen coordinates: (0, 0) is the bottom-left pixel. Outside: a transparent black pixel.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 colour);

  // Colours are linear 0..1 RGBA; alpha below 1 blends over what is there.
  void Clear(const glm::vec4& colour);
  void Blend(int x, int y, const glm::vec4& colour);
  // Pixels whose centres lie in [x0, x1) x [y0, y1), screen coordinates.
  void FillRect(float x0, float y0, float x1, float y1, const glm::vec4& colour);
  // A one-pixel outline just inside the rectangle.
  void OutlineRect(float x0, float y0, float x1, float y1, const glm::vec4& colour);

  static Rgba8 ToRgba8(const glm::vec4& colour);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
