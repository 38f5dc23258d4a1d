/*
 * Stores properties in one map per kind and builds instances on top of CopyPropertiesFromMaterial.
 * The getters read through Lookup, so a missing name yields the fallback and adds nothing to the
 * maps.
 */
#include "engine/media/Material.h"

namespace engine {

ENGINE_REGISTER(Material, Asset, "Material")

namespace {
template <class V>
V Lookup(const std::map<std::string, V>& m, const std::string& key, V fallback) {
  auto it = m.find(key);
  return it == m.end() ? fallback : it->second;
}
}  // namespace

void Material::Reflect(FieldsBuilder<Material>& b) {
  b.Field("shader", &Material::shader)
      .Field("colors", &Material::colors)
      .Field("floats", &Material::floats)
      .Field("vectors", &Material::vectors)
      .Field("textures", &Material::textures)
      .Field("keywords", &Material::keywords)
      .Field("renderQueue", &Material::renderQueue);
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
  auto m = std::make_shared<Material>();
  m->shader = shaderName;
  m->SetName(shaderName);
  return m;
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  auto m = std::make_shared<Material>();
  m->CopyPropertiesFromMaterial(source);
  // The property copy above leaves the queue out, so it is carried over here.
  m->renderQueue = source.renderQueue;
  m->SetName(source.name() + " (Instance)");
  return m;
}

// Answers for any kind: a name set only as a float is found here, yet GetColor still returns zero
// for it.
bool Material::HasProperty(const std::string& property) const {
  return colors.count(property) || floats.count(property) || vectors.count(property) ||
         textures.count(property);
}

glm::vec4 Material::GetColor(const std::string& property) const {
  return Lookup(colors, property, glm::vec4(0));
}
float Material::GetFloat(const std::string& property) const {
  return Lookup(floats, property, 0.0f);
}
glm::vec4 Material::GetVector(const std::string& property) const {
  return Lookup(vectors, property, glm::vec4(0));
}
std::string Material::GetTexture(const std::string& property) const {
  return Lookup(textures, property, std::string());
}

// Replaces whole maps rather than merging, so properties the source lacks are dropped; the name
// and renderQueue stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& source) {
  shader = source.shader;
  colors = source.colors;
  floats = source.floats;
  vectors = source.vectors;
  textures = source.textures;
  keywords = source.keywords;
}

}  // namespace engine
