/*
 * Keeps a renderer's material slots and works out its world box. The refs name the material in
 * each slot, held owns the materials made in code, and ownCopies_ marks those copied for this
 * renderer alone. The setters and InstanceOf change refs first and then call Prune, which brings
 * the other two lists back in line.
 */
#include "engine/media/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Renderer, Component, "Renderer")

void Renderer::Reflect(FieldsBuilder<Renderer>& b) {
  b.Field("materials", &Renderer::slots_)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Field("localBounds", &Renderer::localBounds);
}

Material* Renderer::sharedMaterial() const {
  return slots_.refs.empty() ? nullptr : slots_.refs[0].get();
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (auto& r : slots_.refs) out.push_back(r.get());
  return out;
}

void Renderer::SetSlot(size_t index, Material* value, std::shared_ptr<Material> keep) {
  // Growing the list leaves the slots in between empty.
  if (slots_.refs.size() <= index) slots_.refs.resize(index + 1);
  slots_.refs[index] = Ref<Material>(value);
  if (keep) slots_.held.push_back(std::move(keep));
  Prune();
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& values) {
  // Only the names go here; held still owns its materials until Prune, so a value that was already
  // in a slot survives the swap.
  slots_.refs.clear();
  for (Material* m : values) slots_.refs.emplace_back(m);
  Prune();
}

void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& values) {
  slots_.refs.clear();
  for (auto& m : values) {
    slots_.refs.emplace_back(m.get());
    if (m) slots_.held.push_back(m);
  }
  Prune();
}

// Materials made in code live as long as a slot names them; one dropped from every slot dies here.
void Renderer::Prune() {
  auto named = [&](const Material* m) {
    return std::any_of(slots_.refs.begin(), slots_.refs.end(),
                       [&](const Ref<Material>& r) { return r.get() == m; });
  };
  // A stale address left here could match a later material allocated at the same place and pass it
  // off as a copy.
  ownCopies_.erase(
      std::remove_if(ownCopies_.begin(), ownCopies_.end(), [&](const Material* m) { return !named(m); }),
      ownCopies_.end());
  std::vector<std::shared_ptr<Material>> kept;
  for (auto& h : slots_.held)
    if (named(h.get()) && std::find(kept.begin(), kept.end(), h) == kept.end()) kept.push_back(h);
  slots_.held = std::move(kept);
}

bool Renderer::HasInstanceMaterial(size_t index) const {
  if (index >= slots_.refs.size()) return false;
  const Material* m = slots_.refs[index].get();
  return m && std::find(ownCopies_.begin(), ownCopies_.end(), m) != ownCopies_.end();
}

// The index must be in range, which both callers ensure. A slot that already has its own copy
// returns it unchanged, so repeated calls give the same pointer.
Material* Renderer::InstanceOf(size_t index) {
  Material* current = slots_.refs[index].get();
  if (!current || HasInstanceMaterial(index)) return current;
  std::shared_ptr<Material> copy = Material::Instantiate(*current);
  slots_.refs[index] = Ref<Material>(copy.get());
  ownCopies_.push_back(copy.get());
  // held keeps the copy alive once the local pointer goes.
  slots_.held.push_back(copy);
  Prune();
  return copy.get();
}

Material* Renderer::material() {
  return slots_.refs.empty() ? nullptr : InstanceOf(0);
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < slots_.refs.size(); ++i) out.push_back(InstanceOf(i));
  return out;
}

RenderBounds Renderer::bounds() const {
  const glm::mat4 m = transform().localToWorldMatrix();
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  const glm::vec3 e = localBounds.extents();
  // Each bit of corner picks the sign on one axis: 5 is binary 101, giving +x, -y, +z. All eight
  // are needed because rotation can make any of them the extreme.
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 p = localBounds.center +
                  glm::vec3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
    glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return RenderBounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
