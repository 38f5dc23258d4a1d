#include "engine/render/FramePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/kernel/Camera.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace engine {

namespace {

const glm::vec4 kDefaultGrey{0.6f, 0.6f, 0.6f, 1.0f};
const glm::vec4 kColliderSolid{0.2f, 1.0f, 0.3f, 1.0f};
const glm::vec4 kColliderTrigger{1.0f, 0.9f, 0.2f, 1.0f};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The screen rectangle around the part of a world box in front of the camera's near plane; empty when
// none of it is in front, or all of it lies beyond the far plane.
std::optional<Rect> ProjectBox(const Camera& camera, const glm::vec3& min, const glm::vec3& max) {
  std::array<glm::vec3, 8> corners;
  std::array<glm::vec3, 8> screen;
  for (int i = 0; i < 8; ++i) {
    corners[i] = glm::vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    screen[i] = camera.WorldToScreenPoint(corners[i]);
  }
  const float nearZ = camera.orthographic ? 0.0f : std::max(camera.nearClipPlane, 1e-3f);
  bool anyNear = false, allFar = true;
  for (auto& s : screen) {
    anyNear = anyNear || s.z >= nearZ;
    allFar = allFar && s.z > camera.farClipPlane;
  }
  if (!anyNear || allFar) return std::nullopt;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto take = [&](const glm::vec3& p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  };
  for (auto& s : screen)
    if (s.z >= nearZ) take(s);
  // Edges that cross the near plane contribute the point where they cross it: depth is linear along an edge.
  for (int a = 0; a < 8; ++a)
    for (int bit = 1; bit < 8; bit <<= 1) {
      const int b = a | bit;
      if (b == a) continue;
      const float za = screen[a].z, zb = screen[b].z;
      if ((za >= nearZ) == (zb >= nearZ)) continue;
      const float t = (nearZ - za) / (zb - za);
      take(camera.WorldToScreenPoint(corners[a] + (corners[b] - corners[a]) * t));
    }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return std::nullopt;
  return Rect::MinMax(x0, y0, x1, y1);
}

glm::vec4 RendererColour(Renderer& r) {
  glm::vec4 colour = kDefaultGrey;
  if (Material* m = r.sharedMaterial(); m && m->HasProperty("_Color")) colour = m->color();
  MaterialPropertyBlock block;
  r.GetPropertyBlock(block);
  if (block.HasProperty("_Color")) colour = block.GetColor("_Color");
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(&r)) {
    colour = sprite->color * (r.sharedMaterial() && r.sharedMaterial()->HasProperty("_Color")
                                  ? r.sharedMaterial()->color()
                                  : glm::vec4(1.0f));
  }
  return colour;
}

bool InCullingMask(const Camera& camera, int layer) {
  return layer < 0 || layer > 31 || (static_cast<unsigned>(camera.cullingMask) >> layer) & 1u;
}

// The pixels whose centres lie in a screen rectangle, within the frame: columns [x0, x1), rows [y0, y1).
struct PixelSpan {
  int x0, x1, y0, y1;
};
PixelSpan PixelsIn(const Rect& box, const FrameBuffer& frame) {
  return {std::max(0, static_cast<int>(std::ceil(box.x - 0.5f))),
          std::min(frame.width(), static_cast<int>(std::ceil(box.xMax() - 0.5f))),
          std::max(0, static_cast<int>(std::ceil(box.y - 0.5f))),
          std::min(frame.height(), static_cast<int>(std::ceil(box.yMax() - 0.5f)))};
}

// Which part of a filled image shows, by position (u, v) in 0..1 of its rectangle of `size` units.
bool FillShows(const Image& image, float u, float v, const glm::vec2& size) {
  const float f = image.fillAmount();
  if (f >= 1.0f) return true;
  if (f <= 0.0f) return false;
  const int origin = image.fillOrigin;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      return origin == 1 ? u >= 1.0f - f : u <= f;
    case FillMethod::Vertical:
      return origin == 1 ? v >= 1.0f - f : v <= f;
    default:
      break;
  }
  glm::vec2 centre(0.5f), start(0.0f, -1.0f);
  float sweep = 2.0f * Mathf::PI;
  if (image.fillMethod == FillMethod::Radial360) {
    static const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    start = starts[((origin % 4) + 4) % 4];
  } else if (image.fillMethod == FillMethod::Radial180) {
    static const glm::vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const glm::vec2 startsCw[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    const int o = ((origin % 4) + 4) % 4;
    centre = centres[o];
    start = image.fillClockwise ? startsCw[o] : -startsCw[o];
    sweep = Mathf::PI;
  } else {  // Radial90: about a corner
    static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const glm::vec2 startsCw[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    static const glm::vec2 startsCcw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const int o = ((origin % 4) + 4) % 4;
    centre = corners[o];
    start = image.fillClockwise ? startsCw[o] : startsCcw[o];
    sweep = 0.5f * Mathf::PI;
  }
  const glm::vec2 d = (glm::vec2(u, v) - centre) * size;
  if (d.x == 0.0f && d.y == 0.0f) return true;
  float angle = std::atan2(start.x * d.y - start.y * d.x, glm::dot(start, d));  // counter-clockwise positive
  if (image.fillClockwise) angle = -angle;
  if (angle < 0) angle += 2.0f * Mathf::PI;
  return angle <= f * sweep;
}

// Fills the parallelogram of an interface rectangle (corners bottom left, top left, top right, bottom
// right), pixel centres inside it and inside `clip`; `shows` picks the parts of a filled image.
template <class Shows>
void FillQuad(FrameBuffer& frame, const std::array<glm::vec2, 4>& c, const Rect& clip,
              const glm::vec4& colour, bool plain, Shows&& shows) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (auto& p : c)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  Rect box = Intersect(Rect::MinMax(x0, y0, x1, y1), clip);
  if (box.width <= 0 || box.height <= 0) return;
  const glm::vec2 eu = c[3] - c[0], ev = c[1] - c[0];
  const float det = eu.x * ev.y - eu.y * ev.x;
  if (std::abs(det) < 1e-6f) return;
  if (plain && std::abs(eu.y) < 1e-4f && std::abs(ev.x) < 1e-4f) {  // the usual upright rectangle
    frame.FillRect(box.x, box.y, box.xMax(), box.yMax(), colour);
    return;
  }
  const PixelSpan span = PixelsIn(box, frame);
  for (int y = span.y0; y < span.y1; ++y)
    for (int x = span.x0; x < span.x1; ++x) {
      const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - c[0];
      const float u = (d.x * ev.y - d.y * ev.x) / det;
      const float v = (eu.x * d.y - eu.y * d.x) / det;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      if (!shows(u, v)) continue;
      frame.Blend(x, y, colour);
    }
}

struct CanvasPlace {
  bool live = false;
  int layerOrder = 0;
  int sortingOrder = 0;
};

// Drawn canvases: every canvas above the graphic enabled. World canvases sit under camera canvases, and
// those under overlays, the order touches use.
CanvasPlace PlaceOf(Object& object) {
  CanvasPlace place;
  Canvas* nearest = object.GetComponentInParent<Canvas>(true);
  if (!nearest) return place;
  for (Object* o = &object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && !c->enabled()) return place;
  Canvas* root = nearest->rootCanvas();
  place.layerOrder = root->renderMode == RenderMode::ScreenSpaceOverlay  ? 2
                     : root->renderMode == RenderMode::ScreenSpaceCamera ? 1
                                                                         : 0;
  place.sortingOrder = nearest->effectiveSortingOrder();
  place.live = true;
  return place;
}

Rect BoundsOf(const std::array<glm::vec2, 4>& c) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (auto& p : c)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

// The faces of a renderer's box (its local bounds through its object's transform), each cut at the near
// plane, projected and filled pixel by pixel where it is nearer than what is already drawn. A face is as
// bright as it faces the camera (edge-on faces at half light), and its outline is darker, so boxes read as
// solids: the floor as a slab, walls standing on it, units as blocks.
void FramePainter::PaintSolid(FrameBuffer& frame, const Camera& camera, const Rect& view, const Solid& solid,
                              bool writeDepth) {
  const glm::mat4 toWorld = solid.renderer->transform().localToWorldMatrix();
  const glm::vec3 lo = solid.renderer->localBounds.min(), hi = solid.renderer->localBounds.max();
  std::array<glm::vec3, 8> corner;
  for (int i = 0; i < 8; ++i)
    corner[i] =
        glm::vec3(toWorld * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1));
  // Corner indices of each face, going round it.
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.forward();
  const float nearZ = camera.orthographic ? 0.0f : std::max(camera.nearClipPlane, 1e-3f);
  for (const auto& face : kFaces) {
    std::array<glm::vec3, 4> quad{corner[face[0]], corner[face[1]], corner[face[2]], corner[face[3]]};
    glm::vec3 normal = glm::cross(quad[1] - quad[0], quad[3] - quad[0]);
    if (glm::length(normal) < 1e-9f) normal = glm::cross(quad[2] - quad[1], quad[0] - quad[1]);
    if (glm::length(normal) < 1e-9f) continue;  // a box flat in two directions has no face
    normal = glm::normalize(normal);
    // Lit from the viewing direction, so every face's shade is the same wherever it is on the screen.
    const float facing = std::abs(glm::dot(normal, forward));
    glm::vec4 colour = solid.colour;
    colour = glm::vec4(glm::vec3(colour) * (0.5f + 0.5f * facing), colour.a);

    // Cut at the near plane: depth along the view axis is linear along each edge.
    std::vector<glm::vec3> polygon;
    for (int i = 0; i < 4; ++i) {
      const glm::vec3& a = quad[i];
      const glm::vec3& b = quad[(i + 1) % 4];
      const float da = glm::dot(a - eye, forward), db = glm::dot(b - eye, forward);
      if (da >= nearZ) polygon.push_back(a);
      if ((da >= nearZ) != (db >= nearZ)) polygon.push_back(a + (b - a) * ((nearZ - da) / (db - da)));
    }
    if (polygon.size() < 3) continue;
    std::vector<glm::vec3> screen;
    screen.reserve(polygon.size());
    for (const glm::vec3& p : polygon) screen.push_back(camera.WorldToScreenPoint(p));
    if (std::all_of(screen.begin(), screen.end(),
                    [&](const glm::vec3& p) { return p.z > camera.farClipPlane; }))
      continue;
    FillPolygon(frame, view, screen, colour, !camera.orthographic, writeDepth);
  }
}

void FramePainter::FillPolygon(FrameBuffer& frame, const Rect& view, const std::vector<glm::vec3>& screen,
                               const glm::vec4& colour, bool perspective, bool writeDepth) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const glm::vec3& p : screen)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  const Rect box = Intersect(Rect::MinMax(x0, y0, x1, y1), view);
  if (box.width <= 0 || box.height <= 0) return;
  // Twice the signed area gives the winding; edges are tested on the inner side.
  float area = 0;
  for (size_t i = 0; i < screen.size(); ++i) {
    const glm::vec3& a = screen[i];
    const glm::vec3& b = screen[(i + 1) % screen.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::abs(area) < 1e-6f) return;
  const float winding = area > 0 ? 1.0f : -1.0f;
  // Depth over the screen: 1/z is affine in screen space under perspective, z itself under orthographic.
  auto attribute = [perspective](float z) { return perspective ? 1.0f / std::max(z, 1e-6f) : z; };
  const glm::vec3 &p0 = screen[0], &p1 = screen[1], &p2 = screen[2];
  const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (std::abs(det) < 1e-9f) return;
  const float a0 = attribute(p0.z), a1 = attribute(p1.z), a2 = attribute(p2.z);
  const float ax = ((a1 - a0) * (p2.y - p0.y) - (a2 - a0) * (p1.y - p0.y)) / det;
  const float ay = ((a2 - a0) * (p1.x - p0.x) - (a1 - a0) * (p2.x - p0.x)) / det;
  const glm::vec4 edge(glm::vec3(colour) * 0.6f, colour.a);

  const PixelSpan span = PixelsIn(box, frame);
  for (int y = span.y0; y < span.y1; ++y)
    for (int x = span.x0; x < span.x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      float nearestEdge = INFINITY;
      bool inside = true;
      for (size_t i = 0; i < screen.size() && inside; ++i) {
        const glm::vec3& a = screen[i];
        const glm::vec3& b = screen[(i + 1) % screen.size()];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < 1e-6f) continue;
        const float side = winding * ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) / length;
        inside = side >= 0;
        nearestEdge = std::min(nearestEdge, side);
      }
      if (!inside) continue;
      const float value = a0 + ax * (px - p0.x) + ay * (py - p0.y);
      const float z = perspective ? 1.0f / std::max(value, 1e-9f) : value;
      if (!depth_.Test(x, y, z, writeDepth)) continue;
      frame.Blend(x, y, nearestEdge < 1.0f ? edge : colour);
    }
}

void FramePainter::Paint(FrameBuffer& frame) {
  if (frame.width() != Screen::width() || frame.height() != Screen::height())
    frame.Resize(Screen::width(), Screen::height());
  frame.Clear(glm::vec4(0, 0, 0, 1));
  Canvas::UpdateAll();

  for (Camera* camera : Camera::allCameras()) {
    const Rect r = camera->pixelRect();
    if (camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox)
      frame.FillRect(r.x, r.y, r.xMax(), r.yMax(), glm::vec4(glm::vec3(camera->backgroundColor), 1.0f));
    PaintWorld(frame, *camera);
  }

  struct Entry {
    Graphic* graphic;
    CanvasPlace place;
    size_t order;
  };
  std::vector<Entry> entries;
  size_t order = 0;
  for (Graphic* g : FindObjectsOfType<Graphic>()) {
    ++order;
    if (!g->isActiveAndEnabled() || g->isDestroying()) continue;
    CanvasPlace place = PlaceOf(g->object());
    if (place.live) entries.push_back({g, place, order});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.place.layerOrder != b.place.layerOrder) return a.place.layerOrder < b.place.layerOrder;
    return a.place.sortingOrder < b.place.sortingOrder;
  });
  for (const Entry& e : entries) PaintGraphic(frame, *e.graphic);
}

void FramePainter::PaintWorld(FrameBuffer& frame, Camera& camera) {
  const Rect view = camera.pixelRect();
  depth_.Reset(frame.width(), frame.height());
  std::vector<Solid> translucent;
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    if (!r->isVisible() || r->isDestroying()) continue;
    if (!dynamic_cast<MeshRenderer*>(r) && !dynamic_cast<SkinnedMeshRenderer*>(r) &&
        !dynamic_cast<SpriteRenderer*>(r))
      continue;
    if (!InCullingMask(camera, r->object().layer())) continue;
    Solid solid{r, RendererColour(*r), camera.WorldToScreenPoint(r->bounds().center).z};
    if (solid.colour.a < 1.0f)
      translucent.push_back(solid);
    else
      PaintSolid(frame, camera, view, solid, true);
  }
  // See-through solids go over the opaque ones, far first, and hide nothing behind them.
  std::stable_sort(translucent.begin(), translucent.end(),
                   [](const Solid& a, const Solid& b) { return a.depth > b.depth; });
  for (const Solid& solid : translucent) PaintSolid(frame, camera, view, solid, false);
  if (!drawColliders) return;
  for (Collider* c : FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
    if (!InCullingMask(camera, c->object().layer())) continue;
    const Bounds b = c->bounds();
    if (auto rect = ProjectBox(camera, b.min(), b.max()))
      frame.OutlineRect(rect->x, rect->y, rect->xMax(), rect->yMax(),
                        c->isTrigger ? kColliderTrigger : kColliderSolid);
  }
}

void FramePainter::PaintGraphic(FrameBuffer& frame, Graphic& graphic) {
  RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  auto corners = rt->GetScreenCorners();
  if (!corners) return;
  const float alpha = graphic.effectiveAlpha();
  if (alpha <= 0.0f) return;
  glm::vec4 colour(glm::vec3(graphic.color), alpha);

  Rect clip{0, 0, static_cast<float>(frame.width()), static_cast<float>(frame.height())};
  std::optional<Rect> hole;
  bool nearest = true;
  for (Object* o = graphic.object().parent(); o; o = o->parent()) {
    auto* mask = o->GetComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    auto* maskRect = o->GetComponent<RectTransform>();
    if (!maskRect) continue;
    // A mask of no size (closed past zero) covers nothing.
    Rect covered{0, 0, 0, 0};
    if (maskRect->rect().width > 0 && maskRect->rect().height > 0)
      if (auto mc = maskRect->GetScreenCorners()) covered = BoundsOf(*mc);
    if (nearest && graphic.DrawsOutsideMask())
      hole = covered;
    else
      clip = Intersect(clip, covered);
    nearest = false;
  }
  if (hole && hole->width > 0 && hole->height > 0) {
    // Drawn around the hole: the bands below and above it, then left and right of it.
    const Rect h = Intersect(*hole, clip);
    const Rect bands[4] = {Rect::MinMax(clip.x, clip.y, clip.xMax(), std::max(clip.y, h.y)),
                           Rect::MinMax(clip.x, std::min(clip.yMax(), h.yMax()), clip.xMax(), clip.yMax()),
                           Rect::MinMax(clip.x, h.y, std::max(clip.x, h.x), h.yMax()),
                           Rect::MinMax(std::min(clip.xMax(), h.xMax()), h.y, clip.xMax(), h.yMax())};
    for (const Rect& band : bands)
      if (band.width > 0 && band.height > 0)
        FillQuad(frame, *corners, band, colour, true, [](float, float) { return true; });
    return;
  }

  if (auto* image = dynamic_cast<Image*>(&graphic)) {
    if (auto* mask = image->GetComponent<Mask>();
        mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic)
      return;
    const glm::vec2 size = rt->rect().size();
    if (image->type == ImageType::Filled)
      FillQuad(frame, *corners, clip, colour, false,
               [&](float u, float v) { return FillShows(*image, u, v, size); });
    else
      FillQuad(frame, *corners, clip, colour, true, [](float, float) { return true; });
    return;
  }
  if (auto* text = dynamic_cast<TextBase*>(&graphic)) {
    const Rect area = BoundsOf(*corners);
    const Rect local = rt->rect();
    float scale = local.height > 0  ? area.height / local.height
                  : local.width > 0 ? area.width / local.width
                                    : 1.0f;
    if (!(scale > 0)) scale = 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
    const std::string shown = text->visibleText();
    if (shown.empty()) return;
    if (text_.Draw(frame, shown, pixelSize, area, text->alignment, colour, clip)) return;
    // No font: a bar where the text would stand, so layouts can still be checked.
    const float width = std::min(area.width, text->preferredWidth() * scale);
    const float height = std::min(area.height, pixelSize * 0.6f);
    const int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
    const float x = column == 0 ? area.x : column == 1 ? area.center().x - width * 0.5f : area.xMax() - width;
    const float y = row == 0 ? area.yMax() - height : row == 1 ? area.center().y - height * 0.5f : area.y;
    const Rect bar = Intersect(Rect{x, y, width, height}, clip);
    frame.FillRect(bar.x, bar.y, bar.xMax(), bar.yMax(), glm::vec4(glm::vec3(colour), colour.a * 0.5f));
  }
}

}  // namespace engine
