#include "engine/render/MeshPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A corner this close to the eye plane (or behind it) drops its triangle rather than being clipped.
constexpr float kNearW = 1e-4f;
constexpr float kAmbient = 0.3f;
}  // namespace

void MeshPainter::Begin(FrameBuffer& frame) {
  frame_ = &frame;
  depth_.assign(static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height()), 1.0f);
}

int MeshPainter::Draw(const Mesh& mesh, const glm::mat4& model, const glm::vec4& colour) {
  if (frame_ == nullptr) return 0;
  const int width = frame_->width(), height = frame_->height();
  const glm::mat4 mvp = viewProjection * model;
  clip_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) clip_[i] = mvp * glm::vec4(mesh.vertices[i], 1.0f);
  // Face normals are taken in the mesh's own space and turned into the world's only for faces that show.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const glm::vec3 towardLight = -glm::normalize(lightDirection);
  int written = 0;
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const std::uint32_t ia = mesh.triangles[t], ib = mesh.triangles[t + 1], ic = mesh.triangles[t + 2];
    const glm::vec4 &ca = clip_[ia], &cb = clip_[ib], &cc = clip_[ic];
    if (ca.w <= kNearW || cb.w <= kNearW || cc.w <= kNearW) continue;
    // All three corners off the same side of the view: nothing of it shows.
    if ((ca.x > ca.w && cb.x > cb.w && cc.x > cc.w) || (ca.x < -ca.w && cb.x < -cb.w && cc.x < -cc.w) ||
        (ca.y > ca.w && cb.y > cb.w && cc.y > cc.w) || (ca.y < -ca.w && cb.y < -cb.w && cc.y < -cc.w) ||
        (ca.z > ca.w && cb.z > cb.w && cc.z > cc.w))
      continue;
    // Screen positions, pixels from the bottom left, and depth in 0..1.
    auto screen = [&](const glm::vec4& c) {
      const glm::vec3 ndc = glm::vec3(c) / c.w;
      return glm::vec3((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                       (ndc.y * 0.5f + 0.5f) * static_cast<float>(height), ndc.z * 0.5f + 0.5f);
    };
    const glm::vec3 a = screen(ca), b = screen(cb), c = screen(cc);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(area > 0.0f)) continue;  // facing away, or edge-on

    const glm::vec3& va = mesh.vertices[ia];
    const glm::vec3 normal =
        glm::normalize(normalMatrix * glm::cross(mesh.vertices[ib] - va, mesh.vertices[ic] - va));
    const float light = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(normal, towardLight));
    const glm::vec4 shade(glm::vec3(colour) * light, colour.a);
    const Rgba8 pixel = FrameBuffer::ToRgba8(shade);

    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float inverseArea = 1.0f / area;
    for (int y = y0; y <= y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        // Barycentric weights by edge functions; a pixel centre on an edge counts for both neighbours.
        const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inverseArea;
        const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inverseArea;
        const float wc = 1.0f - wa - wb;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        const float z = wa * a.z + wb * b.z + wc * c.z;
        float& stored = depth_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)];
        if (z < 0.0f || z >= stored) continue;
        stored = z;
        frame_->Set(x, y, pixel);
        ++written;
      }
    }
  }
  return written;
}

}  // namespace engine
