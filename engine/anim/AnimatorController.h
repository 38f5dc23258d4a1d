#pragma once
// A state graph for animators, loaded by name from content/data (type "AnimatorController"):
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "isAiming", "type": "Bool", "default": false},
//                   {"name": "shoot", "type": "Trigger"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "ikPass": false,
//                "states": [{"name": "Idle", "length": 1.0, "speed": 1, "loop": true,
//                            "events": [{"time": 0.5, "function": "Step", "int": 1}]}],
//                "transitions": [{"from": "Idle", "to": "Aim", "hasExitTime": false,
//                                 "conditions": [{"parameter": "isAiming", "mode": "If"}]},
//                                {"fromAny": true, "to": "Die",
//                                 "conditions": [{"parameter": "die", "mode": "If"}]}]}]}
//
// Event times are normalized (0 = start of the clip, 1 = its end) so an event stays on the same pose when a
// clip's length is retimed. A transition's duration is kept for the record but the switch is instant: no
// pose is blended headless, and the graph's bookkeeping is what the game reads.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/kernel/Asset.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

// A parameter's default: a number or true/false, checked against the parameter's type once loaded.
struct AnimatorValue {
  double number = 0;
  bool isBool = false;
  bool flag = false;
};

struct AnimatorParameterDef {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  AnimatorValue defaultValue;
  int nameHash = 0;  // filled once loaded
  static void Reflect(FieldsBuilder<AnimatorParameterDef>& b);
};

struct AnimatorEventDef {
  float time = 0;  // normalized
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  static void Reflect(FieldsBuilder<AnimatorEventDef>& b);
};

struct AnimatorStateDef {
  std::string name;
  std::string clip;  // the clip's name; the state's name when empty
  float length = 1.0f;
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying the speed; none when empty
  bool loop = false;
  float frameRate = 30.0f;
  std::vector<AnimatorEventDef> events;
  // Filled once loaded.
  int shortNameHash = 0;
  int fullPathHash = 0;
  int speedParameterIndex = -1;
  static void Reflect(FieldsBuilder<AnimatorStateDef>& b);
};

struct AnimatorConditionDef {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  // filled once loaded
  static void Reflect(FieldsBuilder<AnimatorConditionDef>& b);
};

struct AnimatorTransitionDef {
  std::string from;
  bool fromAny = false;
  std::string to;
  std::vector<AnimatorConditionDef> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized
  float duration = 0;     // recorded, not blended
  float offset = 0;       // normalized time the destination starts at
  // Off by default so a bool-driven any-state transition does not restart its own state every frame.
  bool canTransitionToSelf = false;
  int fromIndex = -1;  // filled once loaded; -1 for any-state transitions
  int toIndex = -1;
  static void Reflect(FieldsBuilder<AnimatorTransitionDef>& b);
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1.0f;
  std::string defaultState;  // the first state when empty
  bool ikPass = false;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;
  int defaultStateIndex = 0;                      // filled once loaded
  std::vector<std::vector<int>> transitionsFrom;  // per state, indexes into transitions, in content order
  std::vector<int> anyStateTransitions;
  int FindState(int hash) const;  // by short-name or full-path hash; -1 when absent
  static void Reflect(FieldsBuilder<AnimatorLayerDef>& b);
};

struct AnimationClipInfo {
  std::string name;
  float length = 0;
  float frameRate = 30.0f;
  bool loop = false;
};

class AnimatorController : public Asset {
  ENGINE_TYPE(AnimatorController)
 public:
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;

  static void Reflect(FieldsBuilder<AnimatorController>& b);
  void OnLoaded(LoadContext& ctx) override;

  // The index of the parameter with this name hash; -1 when absent.
  int FindParameter(int nameHash) const;
  // One entry per distinct clip of every state, in layer then state order.
  std::vector<AnimationClipInfo> animationClips() const;

 private:
  std::unordered_map<int, int> parameterByHash_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorControllerParameterType,
                  {"Float", engine::AnimatorControllerParameterType::Float},
                  {"Int", engine::AnimatorControllerParameterType::Int},
                  {"Bool", engine::AnimatorControllerParameterType::Bool},
                  {"Trigger", engine::AnimatorControllerParameterType::Trigger})
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {"If", engine::AnimatorConditionMode::If},
                  {"IfNot", engine::AnimatorConditionMode::IfNot},
                  {"Greater", engine::AnimatorConditionMode::Greater},
                  {"Less", engine::AnimatorConditionMode::Less},
                  {"Equals", engine::AnimatorConditionMode::Equals},
                  {"NotEquals", engine::AnimatorConditionMode::NotEquals})

template <>
struct engine::FieldTraits<engine::AnimatorValue> {
  static void Load(const Json& j, AnimatorValue& v, LoadContext& ctx) {
    if (j.is_boolean()) {
      v.isBool = true;
      v.flag = j.get<bool>();
    } else if (j.is_number()) {
      v.isBool = false;
      v.number = j.get<double>();
    } else {
      ctx.Fail("expected a number or true/false");
    }
  }
  static void Copy(const AnimatorValue& s, AnimatorValue& d, const CopyContext&) { d = s; }
  static Json Dump(const AnimatorValue& v) { return v.isBool ? Json(v.flag) : Json(v.number); }
};
