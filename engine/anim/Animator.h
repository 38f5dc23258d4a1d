#pragma once
// Plays an AnimatorController's graph: parameters, one current state per layer, transitions, clip events
// and an IK hook. No pose is computed headless; what the game reads (state names, normalized times, events)
// is exact. The AnimationSystem steps every live animator in the animation phase; Update(dt) steps by hand.
//
// Clip events call operations registered by name with RegisterEvent (usually by a relay component of the
// same object in its creation step); an event with no receiver is logged. Each event fires once per pass over
// its time: once per loop for looping states, once in all for the others.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/Component.h"

namespace engine {

class Animator;

struct AnimationEvent {
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  float time = 0;  // normalized, as authored
  int layer = 0;
  std::string stateName;
  int stateShortNameHash = 0;
  Animator* animator = nullptr;
};

struct AnimatorStateInfo {
  std::string name;  // the state's short name ("" when the animator has no controller)
  int shortNameHash = 0;
  int fullPathHash = 0;
  float normalizedTime = 0;  // grows past 1 as loops (or a finished clip's hold) go on
  float length = 0;          // seconds of one pass at speed 1
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;
  // Either the short name ("Shoot") or the full path ("Base.Shoot").
  bool IsName(const std::string& stateName) const;
  int nameHash() const { return fullPathHash; }
};

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };  // AnimatePhysics steps like Normal
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class HumanBodyBones { Hips, Spine, Chest, UpperChest, Neck, Head, LeftHand, RightHand };

class Animator : public Component {
  ENGINE_TYPE(Animator)
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Ref<AnimatorController> controller;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool applyRootMotion = false;

  static void Reflect(FieldsBuilder<Animator>& b);
  // A stable 32-bit hash (CRC-32 of the UTF-8 bytes), the same in every run.
  static int StringToHash(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;

  // Binds the controller (done on first use) and resets parameters, states, times and weights.
  void Rebind();
  void SetController(AnimatorController* value);
  bool isInitialized() const;
  bool hasController() const { return controller.get() != nullptr; }

  // ---- parameters (unknown names and wrong types are logged and ignored; reads answer the zero value) ----
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(const std::string& name) { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash);
  void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(const std::string& name) { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash);
  void SetInt(const std::string& name, int value) { SetInteger(name, value); }
  int GetInt(const std::string& name) { return GetInteger(name); }
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(const std::string& name) { return GetBool(StringToHash(name)); }
  bool GetBool(int hash);
  void SetTrigger(const std::string& name) { SetTriggerValue(StringToHash(name), true); }
  void SetTrigger(int hash) { SetTriggerValue(hash, true); }
  void ResetTrigger(const std::string& name) { SetTriggerValue(StringToHash(name), false); }
  void ResetTrigger(int hash) { SetTriggerValue(hash, false); }
  // True while a trigger is set and not yet consumed by a transition.
  bool IsTriggerSet(const std::string& name);
  bool HasParameter(const std::string& name);
  int parameterCount();

  // ---- states ----
  // Jumps to a state at once. layer -1: the first layer holding the state. With kKeepTime the state starts
  // from 0 unless it is already the layer's current state, which then goes on undisturbed.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Switches are instant headless, so a cross-fade is a Play.
  void CrossFade(const std::string& stateName, float /*duration*/, int layer = -1,
                 float normalizedTime = kKeepTime) {
    Play(stateName, layer, normalizedTime);
  }
  bool HasState(int layer, int stateHash);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  bool IsInTransition(int /*layer*/) const { return false; }
  bool IsName(int layer, const std::string& stateName) {
    return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
  }

  int layerCount();
  std::string GetLayerName(int layer);
  int GetLayerIndex(const std::string& layerName);
  // The base layer always weighs 1, as the graph's owner expects of it; other weights are clamped to [0, 1].
  float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);

  // Steps the graph by `deltaTime` seconds (scaled by `speed`); works whether or not the component is
  // enabled.
  void Update(float deltaTime);

  // ---- clip events ----
  using EventHandler = std::function<void(const AnimationEvent&)>;
  // Registers (or replaces) the operation called by events of this function name. With an owner, the
  // handler is skipped once the owner is destroyed.
  void RegisterEvent(const std::string& functionName, EventHandler handler, Component* owner = nullptr);
  void UnregisterEvent(const std::string& functionName);
  struct FiredEvent {
    std::string functionName;
    std::string stateName;
    int layer = 0;
    bool received = false;
  };
  const std::vector<FiredEvent>& firedEvents() const { return firedEvents_; }
  void ClearFiredEvents() { firedEvents_.clear(); }

  // ---- IK: the handler runs after each step for every layer with an IK pass ----
  void SetIKHandler(std::function<void(int layer)> handler, Component* owner = nullptr);
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) { ik_[Goal(goal)].position = position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight) { ik_[Goal(goal)].positionWeight = weight; }
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) { ik_[Goal(goal)].rotation = rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight) { ik_[Goal(goal)].rotationWeight = weight; }
  glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return ik_[Goal(goal)].position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].positionWeight; }
  glm::quat GetIKRotation(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotation; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[Goal(goal)].rotationWeight; }
  void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
  void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
  glm::vec3 lookAtPosition() const { return lookAtPosition_; }
  float lookAtWeight() const { return lookAtWeight_; }
  void SetBoneLocalRotation(HumanBodyBones bone, const glm::quat& rotation) {
    boneRotations_[bone] = rotation;
  }
  // The identity when never set.
  glm::quat GetBoneLocalRotation(HumanBodyBones bone) const;
  int ikPassCount() const { return ikPassCount_; }

 private:
  struct Param {
    AnimatorControllerParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = 0;
    double normalizedTime = 0;
    float weight = 1;
    bool justEntered = true;  // the next step's event window includes its start
  };
  struct IKGoalState {
    glm::vec3 position{0};
    float positionWeight = 0;
    glm::quat rotation{1, 0, 0, 0};
    float rotationWeight = 0;
  };
  struct Registered {
    EventHandler handler;
    Ref<Component> owner;
    bool owned = false;
  };

  static size_t Goal(AvatarIKGoal g) { return static_cast<size_t>(g); }
  AnimatorController* Bound();
  Param* FindParam(int hash, AnimatorControllerParameterType type, const char* op);
  void SetTriggerValue(int hash, bool value);
  bool ValidLayer(int layer, const char* op);
  void Enter(int layer, int state, double normalizedTime);
  float StateSpeed(const AnimatorStateDef& s) const;
  // Steps one layer; answers false when the animator died in an event handler.
  bool StepLayer(int layer, double deltaTime);
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  bool Dispatch(const AnimationEvent& e);

  AnimatorController* boundController_ = nullptr;
  uint32_t bindSerial_ = 0;
  Ref<AnimatorController> boundRef_;
  std::vector<Param> params_;
  std::vector<LayerState> layers_;
  std::unordered_map<std::string, Registered> handlers_;
  std::vector<FiredEvent> firedEvents_;
  std::function<void(int)> ikHandler_;
  Ref<Component> ikOwner_;
  bool ikOwned_ = false;
  std::array<IKGoalState, 4> ik_{};
  glm::vec3 lookAtPosition_{0};
  float lookAtWeight_ = 0;
  std::map<HumanBodyBones, glm::quat> boneRotations_;
  int ikPassCount_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, {"Normal", engine::AnimatorUpdateMode::Normal},
                  {"AnimatePhysics", engine::AnimatorUpdateMode::AnimatePhysics},
                  {"UnscaledTime", engine::AnimatorUpdateMode::UnscaledTime})
