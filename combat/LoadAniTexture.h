#pragma once
// Draws a model as a plain mesh whose vertices a shader moves from a baked animation texture (one row per
// baked frame, one texel per vertex). The component follows an animator that keeps running the model's
// states; only when the animator's state on layer 0 changes does it put that state's baked texture and
// timing into the shader's properties, and the shader animates from them on its own. Batched renderers
// share one material per baked texture (MatManager); per-renderer values go through property blocks.
// The animator's state names must equal its clip names.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Material.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

// One material per baked texture, shared by every batched model for the whole process.
class MatManager {
 public:
  static MatManager& GetInstance();
  std::map<std::string, std::shared_ptr<engine::Material>> matDic;

 private:
  MatManager() = default;
};

class LoadAniTexture : public engine::Component {
 public:
  ENGINE_TYPE(LoadAniTexture)

 public:
  static void Reflect(engine::FieldsBuilder<LoadAniTexture>& b);

  // Object name -> baked texture names in clip order, filled by the first model of each name.
  static inline std::map<std::string, std::vector<std::string>> AniPath;

  bool isBatch = true;
  std::string goName;
  engine::Ref<engine::Renderer> meshRenderer;
  std::unordered_map<int, int> dic;  // state name hash -> clip index
  std::vector<int> hashList;
  std::vector<std::string> aniName;
  std::vector<bool> isLoop;
  std::vector<float> times;
  std::vector<float> frameScale;
  std::vector<float> frameRates;
  engine::Ref<engine::Animator> ani;
  std::string curAniName;
  int curAniHash = 0;
  engine::MaterialPropertyBlock props;
  glm::vec4 color{1.0f};

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void SetColor(const glm::vec4& value);
  void PlayAnimation(int index, const std::string& name, bool loop, float time, float offset);
  void SetProperty(bool loop, float time, float offset);
  void PreLoadAniTexture(const std::vector<std::string>& textures);

  // The number of rows a clip of `frames` frames (frame rate x length, whole part) is baked into: the
  // power of two nearest to it, the larger one on a tie, and at least one.
  static int BakedRows(float frames);
  static std::string TextureName(const std::string& objectName, const std::string& clipName);
};

}  // namespace game
