#pragma once
// A material: a shader name and named properties (colours, floats, vectors, texture names). Content
// materials are data assets, shared by every renderer that names them, so a change shows on all of them:
//   {"type": "Material", "shader": "Standard", "colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Glossiness":
//   0.5}}
// Materials made in code (Create, Instantiate, a renderer's per-instance copy) are owned by shared pointers.
// A property never set reads as zero (an empty name for textures).
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Asset.h"

namespace engine {

class Material : public Asset {
  ENGINE_TYPE(Material)
 public:
  std::string shader = "Standard";
  std::map<std::string, glm::vec4> colors;
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> vectors;
  std::map<std::string, std::string> textures;
  std::vector<std::string> keywords;
  int renderQueue = 2000;

  static void Reflect(FieldsBuilder<Material>& b);

  // A new material of `shaderName` with no properties.
  static std::shared_ptr<Material> Create(const std::string& shaderName);
  // A copy of `source` (shader, properties, keywords), named "<name> (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& source);

  // The asset's name, or the name given in code.
  const std::string& name() const { return ownName_.empty() ? Asset::name() : ownName_; }
  void SetName(std::string value) { ownName_ = std::move(value); }

  bool HasProperty(const std::string& property) const;
  void SetColor(const std::string& property, const glm::vec4& value) { colors[property] = value; }
  glm::vec4 GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property) const;
  void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  void SetVector(const std::string& property, const glm::vec4& value) { vectors[property] = value; }
  glm::vec4 GetVector(const std::string& property) const;
  void SetTexture(const std::string& property, const std::string& texture) { textures[property] = texture; }
  std::string GetTexture(const std::string& property) const;
  // A texture's offset, kept as the zw of "<texture>_ST" (xy is its tiling, 1 by default), as shaders read
  // it.
  glm::vec2 GetTextureOffset(const std::string& texture) const {
    auto it = vectors.find(texture + "_ST");
    return it == vectors.end() ? glm::vec2(0.0f) : glm::vec2(it->second.z, it->second.w);
  }
  void SetTextureOffset(const std::string& texture, const glm::vec2& offset) {
    auto [it, added] = vectors.try_emplace(texture + "_ST", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    it->second.z = offset.x;
    it->second.w = offset.y;
  }
  // "_Color" and "_MainTex", the names most shaders use for their tint and main texture.
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetMainColor(const glm::vec4& value) { SetColor("_Color", value); }
  std::string mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const std::string& texture) { SetTexture("_MainTex", texture); }

  void EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) keywords.push_back(keyword);
  }
  void DisableKeyword(const std::string& keyword) {
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
  }
  bool IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
  }

  // Takes the shader and every property and keyword of `source`.
  void CopyPropertiesFromMaterial(const Material& source);
  // Headless shaders have one pass.
  int passCount() const { return 1; }
  bool SetPass(int pass) const { return pass == 0; }

 private:
  std::string ownName_;
};

// Per-renderer property overrides that leave the material itself alone.
class MaterialPropertyBlock {
 public:
  void SetColor(const std::string& property, const glm::vec4& value) { colors_[property] = value; }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  void SetVector(const std::string& property, const glm::vec4& value) { vectors_[property] = value; }
  void SetTexture(const std::string& property, const std::string& texture) { textures_[property] = texture; }
  glm::vec4 GetColor(const std::string& property) const { return Find(colors_, property, glm::vec4(0)); }
  float GetFloat(const std::string& property) const { return Find(floats_, property, 0.0f); }
  glm::vec4 GetVector(const std::string& property) const { return Find(vectors_, property, glm::vec4(0)); }
  std::string GetTexture(const std::string& property) const {
    return Find(textures_, property, std::string());
  }
  bool HasProperty(const std::string& property) const {
    return colors_.count(property) || floats_.count(property) || vectors_.count(property) ||
           textures_.count(property);
  }
  bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear() { colors_.clear(), floats_.clear(), vectors_.clear(), textures_.clear(); }

 private:
  template <class V>
  static V Find(const std::map<std::string, V>& m, const std::string& key, V fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
  }
  std::map<std::string, glm::vec4> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> vectors_;
  std::map<std::string, std::string> textures_;
};

}  // namespace engine
