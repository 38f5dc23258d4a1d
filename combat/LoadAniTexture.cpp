/*
 * Plays baked animation textures in step with an animator. OnStart records the controller's clips
 * in lists that share one index, and dic maps a clip's name hash to that index. OnUpdate waits for
 * a change of state on layer 0, looks the clip up and works out its timing; PlayAnimation then
 * puts the clip's texture on the material, and SetProperty writes the timing to the renderer's
 * property block.
 */
#include "combat/LoadAniTexture.h"

#include <cmath>

#include "core/YZ/Scripts/Core/TextUtil.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"

namespace game {

ENGINE_REGISTER(LoadAniTexture, engine::Component, "LoadAniTexture")

namespace {
constexpr const char* kAnimMap = "_AnimMap";
// A looping clip repeats for as long as anyone will watch.
constexpr float kEndlessLoops = 99999.0f;
}  // namespace

MatManager& MatManager::GetInstance() {
  static MatManager instance;
  return instance;
}

void LoadAniTexture::Reflect(engine::FieldsBuilder<LoadAniTexture>& b) {
  b.Field("isBatch", &LoadAniTexture::isBatch)
      .Field("meshRenderer", &LoadAniTexture::meshRenderer)
      .Field("ani", &LoadAniTexture::ani)
      .Field("color", &LoadAniTexture::color);
}

// Picks the power of two nearest the whole frame count, a tie going up: 20 is 4 above 16 and 12
// below 32, so it gives 16; 24 is 8 from both, so it gives 32. The fraction is cut off first.
int LoadAniTexture::BakedRows(float frames) {
  const int n = static_cast<int>(frames);
  if (n <= 1) return 1;
  int upper = 1;
  while (upper < n) upper <<= 1;
  const int lower = upper >> 1;
  return n - lower < upper - n ? lower : upper;
}

std::string LoadAniTexture::TextureName(const std::string& objectName, const std::string& clipName) {
  return YZ::Scripts::Core::TextUtil::Format("{0}_{1}{2}", objectName, clipName, ".animMap");
}

void LoadAniTexture::OnStart() {
  goName = object().name();
  const engine::Animator* animator = ani.get();
  const engine::AnimatorController* controller = animator ? animator->controller.get() : nullptr;
  const std::vector<engine::AnimationClipInfo> clips =
      controller ? controller->animationClips() : std::vector<engine::AnimationClipInfo>{};
  // Must be tested before the next line, because operator[] adds an empty entry for a new name and
  // the list would then never be filled.
  const bool filling = !AniPath.count(goName);
  std::vector<std::string>& names = AniPath[goName];
  for (size_t i = 0; i < clips.size(); ++i) {
    const engine::AnimationClipInfo& clip = clips[i];
    const int hash = engine::Animator::StringToHash(clip.name);
    hashList.push_back(hash);
    aniName.push_back(clip.name);
    isLoop.push_back(clip.loop);
    times.push_back(clip.length);
    frameRates.push_back(clip.frameRate);
    dic[hash] = static_cast<int>(i);
    const float frames = clip.frameRate * clip.length;
    // Baked rows per real frame: 30 frames a second for 0.5 seconds is 15 frames, baked as 16
    // rows, so about 1.07. A clip without frames gets 0 instead of a division by zero.
    frameScale.push_back(frames > 0.0f ? static_cast<float>(BakedRows(frames)) / frames : 0.0f);
    if (filling && names.size() < i + 1) names.push_back(TextureName(goName, clip.name));
  }
}

void LoadAniTexture::OnUpdate() {
  engine::Animator* animator = ani.get();
  if (!animator) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  if (state.shortNameHash == curAniHash) return;
  curAniHash = state.shortNameHash;
  const auto found = dic.find(curAniHash);
  // A state without a clip of its name leaves the last clip playing until the state changes again.
  if (found == dic.end()) return;
  const size_t i = static_cast<size_t>(found->second);
  const float speed = state.speed * state.speedMultiplier;
  // The clip's length, scaled to its baked rows and divided by the playing speed: 0.5 * 1.07 at
  // speed 2 is about 0.27. A stopped state gets 0, which avoids dividing by zero.
  const float time = speed != 0.0f ? times[i] * frameScale[i] / state.speed / state.speedMultiplier : 0.0f;
  // Puts the clip's start in the past: a 2 second clip at 30 frames a second with normalizedTime
  // 1.25 is 0.5 seconds into its loop, so the offset is -0.033 - 0.5 = -0.533. SetProperty adds
  // the level time.
  const float offset = -1.0f / frameRates[i] - (state.normalizedTime - std::floor(state.normalizedTime)) * times[i];
  PlayAnimation(found->second, aniName[i], isLoop[i], time, offset);
}

void LoadAniTexture::PlayAnimation(int index, const std::string& name, bool loop, float time, float offset) {
  if (name == curAniName) return;
  curAniName = name;
  engine::Renderer* renderer = meshRenderer.get();
  const std::vector<std::string>& names = AniPath[goName];
  if (!renderer || index < 0 || static_cast<size_t>(index) >= names.size()) return;
  const std::string& path = names[static_cast<size_t>(index)];
  if (!isBatch) {
    const bool exists = engine::Resources::Load<engine::Texture2D>(path) != nullptr;
    if (engine::Material* own = renderer->material()) own->SetTexture(kAnimMap, exists ? path : std::string());
  } else if (auto cached = MatManager::GetInstance().matDic.find(path);
             cached != MatManager::GetInstance().matDic.end()) {
    renderer->SetSharedMaterial(cached->second);
  } else {
    // The first batched object to need a path builds the material from its own shader and
    // properties, and later ones reuse it, so nothing particular to one object belongs in it.
    const bool exists = engine::Resources::Load<engine::Texture2D>(path) != nullptr;
    const engine::Material* current = renderer->sharedMaterial();
    std::shared_ptr<engine::Material> made = engine::Material::Create(current ? current->shader : "Standard");
    if (current) made->CopyPropertiesFromMaterial(*current);
    made->SetTexture(kAnimMap, exists ? path : std::string());
    renderer->SetSharedMaterial(made);
    MatManager::GetInstance().matDic[path] = made;
  }
  SetProperty(loop, time, offset);
}

void LoadAniTexture::SetProperty(bool loop, float time, float offset) {
  engine::Renderer* renderer = meshRenderer.get();
  if (!renderer) return;
  // Reading the current block first lets values other than these four survive. The block is set
  // per renderer, so objects sharing a material keep their own color and timing.
  renderer->GetPropertyBlock(props);
  props.SetFloat("_LoopNum", loop ? kEndlessLoops : 1.0f);
  props.SetColor("_Color", color);
  props.SetFloat("_TimeOffset", engine::Time::timeSinceLevelLoad() + offset);
  props.SetFloat("_AnimSpeed", time);
  renderer->SetPropertyBlock(props);
}

void LoadAniTexture::SetColor(const glm::vec4& value) {
  // Kept so that SetProperty writes the same color again at the next clip.
  color = value;
  engine::Renderer* renderer = meshRenderer.get();
  if (!renderer) return;
  renderer->GetPropertyBlock(props);
  props.SetColor("_Color", value);
  renderer->SetPropertyBlock(props);
}

void LoadAniTexture::PreLoadAniTexture(const std::vector<std::string>& textures) {
  for (const std::string& name : textures) engine::Resources::Load<engine::Texture2D>(name);
}

// AniPath and MatManager's materials are left in place, since other objects may use the same names
// and textures.
void LoadAniTexture::OnDestroy() {
  hashList.clear();
  aniName.clear();
  isLoop.clear();
  times.clear();
  meshRenderer = nullptr;
}

}  // namespace game
