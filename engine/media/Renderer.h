#pragma once
// What makes an object visible: enabled flag, material slots, sorting and bounds. The drawing layer reads
// these; headless they are state for the game and the tests.
//
// Material slots follow the usual engine rule: sharedMaterial()/sharedMaterials() are the assigned materials
// (content assets seen by every renderer using them); material()/materials() first replace each slot with a
// copy of its own, made once per slot and owned by this renderer, so edits through them touch this renderer
// alone. After that copy, sharedMaterial() reads the copy too. In content: "materials": [{"asset": "Enemy"}].
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Material.h"
#include "engine/object/Component.h"

namespace engine {

// An axis-aligned box.
struct RenderBounds {
  glm::vec3 center{0};
  glm::vec3 size{0};
  glm::vec3 extents() const { return size * 0.5f; }
  glm::vec3 min() const { return center - extents(); }
  glm::vec3 max() const { return center + extents(); }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min())) && glm::all(glm::lessThanEqual(p, max()));
  }
  static void Reflect(FieldsBuilder<RenderBounds>& b) {
    b.Field("center", &RenderBounds::center).Field("size", &RenderBounds::size);
  }
};

// The slots with the materials made in code that they keep alive. Copies (Instantiate) share both.
struct MaterialSlots {
  std::vector<Ref<Material>> refs;
  std::vector<std::shared_ptr<Material>> held;
};

class Renderer : public Component {
  ENGINE_TYPE(Renderer)
 public:
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  RenderBounds localBounds{glm::vec3(0), glm::vec3(1)};  // in the object's own space

  static void Reflect(FieldsBuilder<Renderer>& b);

  size_t materialCount() const { return slots_.refs.size(); }
  // Slot 0; nullptr when there is none.
  Material* sharedMaterial() const;
  std::vector<Material*> sharedMaterials() const;
  // Assigning puts the material itself in the slot (no copy), for both forms.
  void SetSharedMaterial(Material* value) { SetSlot(0, value, nullptr); }
  void SetSharedMaterial(std::shared_ptr<Material> value) { SetSlot(0, value.get(), value); }
  void SetSharedMaterials(const std::vector<Material*>& values);
  void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& values);
  void SetMaterial(Material* value) { SetSharedMaterial(value); }
  void SetMaterial(std::shared_ptr<Material> value) { SetSharedMaterial(std::move(value)); }
  void SetMaterials(const std::vector<Material*>& values) { SetSharedMaterials(values); }
  // This renderer's own copy of slot 0 (made on first access); nullptr when the slot is empty.
  Material* material();
  std::vector<Material*> materials();
  // True when slot `index` holds a copy this renderer made.
  bool HasInstanceMaterial(size_t index = 0) const;

  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

  // The world-space box around localBounds.
  RenderBounds bounds() const;
  // Enabled and on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }

 private:
  void SetSlot(size_t index, Material* value, std::shared_ptr<Material> keep);
  Material* InstanceOf(size_t index);
  void Prune();

  MaterialSlots slots_;
  std::vector<const Material*> ownCopies_;  // not copied by Instantiate: a clone makes its own
  MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine

template <>
struct engine::FieldTraits<engine::MaterialSlots> {
  static void Load(const Json& j, MaterialSlots& v, LoadContext& ctx) {
    v.held.clear();
    FieldTraits<std::vector<Ref<Material>>>::Load(j, v.refs, ctx);
  }
  static void Copy(const MaterialSlots& s, MaterialSlots& d, const CopyContext&) { d = s; }
  static Json Dump(const MaterialSlots& v) {
    Json a = Json::array();
    for (auto& r : v.refs) a.push_back(r ? Json(r->name()) : Json(nullptr));
    return a;
  }
};
