/*
 * Plays a layered state machine: a step moves each layer's state in time, fires the clip events it
 * passed and takes at most one transition per layer, after which Update calls the IK handler.
 * Bound rebuilds parameters and layers when the controller has changed. Handlers may play another
 * state, swap the controller or destroy the animator, so the stepping code checks bindSerial_ and
 * a handle to itself after calling them.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/kernel/World.h"

namespace engine {

ENGINE_REGISTER(Animator, Component, "Animator")

namespace {
// The record of fired events is for tests and debugging; a long run keeps only the latest.
constexpr size_t kFiredEventsKept = 256;
// A huge step over a tiny looping clip is not allowed to fire an event thousands of times in one frame.
constexpr long kMaxFiresPerStep = 16;

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// How many of the points k + t (k a whole number; only k = 0 when `once`) lie in the window from lo to hi,
// the lower end included only when asked.
long Crossings(double lo, double hi, double t, bool includeLo, bool once) {
  if (hi < lo) return 0;
  // A clip that does not loop has its event at one point only, so time running on past 1 does not
  // repeat it.
  if (once) return (t > lo || (includeLo && t == lo)) && t <= hi ? 1 : 0;
  // With lo 0.9, hi 2.3 and t 0.25, first is floor(0.65) + 1 = 1 and last is floor(2.05) = 2, so
  // 1.25 and 2.25 count. When lo lies exactly on a point, ceil keeps it and floor + 1 skips it.
  double first = includeLo ? std::ceil(lo - t) : std::floor(lo - t) + 1;
  double last = std::floor(hi - t);
  return last < first ? 0 : static_cast<long>(std::min<double>(last - first + 1, kMaxFiresPerStep));
}
}  // namespace

void Animator::Reflect(FieldsBuilder<Animator>& b) {
  b.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("applyRootMotion", &Animator::applyRootMotion);
}

// This is the usual CRC-32, worked bit by bit. An empty name gives 0, and the cast can make the
// result negative. Bytes are read as unsigned because a negative char would spread its sign over
// the upper bits.
int Animator::StringToHash(const std::string& name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : name) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return static_cast<int>(~crc);
}

bool AnimatorStateInfo::IsName(const std::string& stateName) const {
  if (name.empty()) return false;
  int h = Animator::StringToHash(stateName);
  return h == shortNameHash || h == fullPathHash;
}

void Animator::OnEnable() {
  Bound();
  World::Current().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  World::Current().GetSystem<AnimationSystem>().Remove(*this);
}

// Rebinds on the next use after the controller field changes. The handle is compared besides the
// pointer, since a new controller may sit at the address of one that is gone.
AnimatorController* Animator::Bound() {
  AnimatorController* c = controller.get();
  if (c != boundController_ || !(boundRef_ == Ref<AnimatorController>(c))) Rebind();
  return boundController_;
}

// Puts parameters and layers back to the controller's defaults but keeps the registered handlers.
// The new serial tells a StepLayer or Update still running that its references into the old layers
// are stale.
void Animator::Rebind() {
  ++bindSerial_;
  boundController_ = controller.get();
  boundRef_ = Ref<AnimatorController>(boundController_);
  params_.clear();
  layers_.clear();
  if (!boundController_) return;
  for (auto& p : boundController_->parameters) {
    Param v{p.type};
    v.f = static_cast<float>(p.defaultValue.number);
    v.i = static_cast<int>(p.defaultValue.number);
    v.b = p.defaultValue.flag;
    params_.push_back(v);
  }
  for (size_t i = 0; i < boundController_->layers.size(); ++i) {
    auto& def = boundController_->layers[i];
    LayerState s;
    s.state = def.defaultStateIndex;
    // The first layer is the base and has full weight; SetLayerWeight refuses to change it.
    s.weight = i == 0 ? 1.0f : def.weight;
    layers_.push_back(s);
  }
}

void Animator::SetController(AnimatorController* value) {
  controller = Ref<AnimatorController>(value);
  Rebind();
}

bool Animator::isInitialized() const {
  return boundController_ && boundRef_.get() == boundController_;
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, const char* op) {
  AnimatorController* c = Bound();
  if (!c) {
    Log::Warning(std::string("Animator.") + op + " on \"" + name() + "\": no controller");
    return nullptr;
  }
  int index = c->FindParameter(hash);
  if (index < 0) {
    Log::Warning(std::string("Animator.") + op + " on \"" + name() + "\": no parameter with hash " +
                 std::to_string(hash));
    return nullptr;
  }
  // params_ is filled in the controller's order, so one index serves both.
  Param& p = params_[index];
  if (p.type != type) {
    Log::Warning(std::string("Animator.") + op + " on \"" + name() + "\": parameter \"" +
                 c->parameters[index].name + "\" is a " + TypeName(p.type));
    return nullptr;
  }
  return &p;
}

void Animator::SetFloat(int hash, float value) {
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(int hash) {
  Param* p = FindParam(hash, AnimatorControllerParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(int hash) {
  Param* p = FindParam(hash, AnimatorControllerParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
void Animator::SetBool(int hash, bool value) {
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(int hash) {
  Param* p = FindParam(hash, AnimatorControllerParameterType::Bool, "GetBool");
  return p ? p->b : false;
}
// A set trigger stays set until a transition uses it up in StepLayer, or until a reset or a
// rebind.
void Animator::SetTriggerValue(int hash, bool value) {
  if (Param* p =
          FindParam(hash, AnimatorControllerParameterType::Trigger, value ? "SetTrigger" : "ResetTrigger"))
    p->b = value;
}
bool Animator::IsTriggerSet(const std::string& name) {
  Param* p = FindParam(StringToHash(name), AnimatorControllerParameterType::Trigger, "IsTriggerSet");
  return p && p->b;
}
bool Animator::HasParameter(const std::string& name) {
  AnimatorController* c = Bound();
  return c && c->FindParameter(StringToHash(name)) >= 0;
}
int Animator::parameterCount() {
  Bound();
  return static_cast<int>(params_.size());
}

// ---------------------------------------------------------------- states and layers

bool Animator::ValidLayer(int layer, const char* op) {
  Bound();
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  Log::Warning(std::string("Animator.") + op + " on \"" + name() + "\": no layer " + std::to_string(layer));
  return false;
}

void Animator::Enter(int layer, int state, double normalizedTime) {
  LayerState& l = layers_[layer];
  l.state = state;
  l.normalizedTime = normalizedTime;
  // Makes the next step count an event at the entry time, and tells a step under way that a
  // handler has jumped.
  l.justEntered = true;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  AnimatorController* c = Bound();
  if (!c) {
    Log::Warning("Animator.Play on \"" + name() + "\": no controller");
    return;
  }
  int state = -1;
  if (layer < 0) {
    for (size_t i = 0; i < c->layers.size() && state < 0; ++i)
      if ((state = c->layers[i].FindState(stateHash)) >= 0) layer = static_cast<int>(i);
  } else if (ValidLayer(layer, "Play")) {
    state = c->layers[layer].FindState(stateHash);
  } else {
    return;
  }
  if (state < 0) {
    Log::Warning("Animator.Play on \"" + name() + "\": no state with hash " + std::to_string(stateHash));
    return;
  }
  // Negative infinity leaves a state that is already playing alone, while a finite time restarts
  // it: Play with 0 on the current state goes back to its start.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (layers_[layer].state == state) return;
    normalizedTime = 0;
  }
  Enter(layer, state, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

bool Animator::HasState(int layer, int stateHash) {
  AnimatorController* c = Bound();
  return c && layer >= 0 && layer < static_cast<int>(c->layers.size()) &&
         c->layers[layer].FindState(stateHash) >= 0;
}

float Animator::StateSpeed(const AnimatorStateDef& s) const {
  float multiplier = s.speedParameterIndex >= 0 ? params_[s.speedParameterIndex].f : 1.0f;
  return s.speed * multiplier;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return info;
  const AnimatorStateDef& s = boundController_->layers[layer].states[layers_[layer].state];
  info.name = s.name;
  info.shortNameHash = s.shortNameHash;
  info.fullPathHash = s.fullPathHash;
  info.normalizedTime = static_cast<float>(layers_[layer].normalizedTime);
  info.length = s.length;
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameterIndex >= 0 ? params_[s.speedParameterIndex].f : 1.0f;
  info.loop = s.loop;
  return info;
}

int Animator::layerCount() {
  Bound();
  return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layer) {
  if (!ValidLayer(layer, "GetLayerName")) return "";
  return boundController_->layers[layer].name;
}

int Animator::GetLayerIndex(const std::string& layerName) {
  AnimatorController* c = Bound();
  if (c)
    for (size_t i = 0; i < c->layers.size(); ++i)
      if (c->layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) {
  if (!ValidLayer(layer, "GetLayerWeight")) return 0.0f;
  return layers_[layer].weight;
}

// A weight of 1.5 becomes 1 and NaN becomes 0. At 0 the layer's events are silenced in StepLayer
// as well.
void Animator::SetLayerWeight(int layer, float weight) {
  if (!ValidLayer(layer, "SetLayerWeight") || layer == 0) return;
  layers_[layer].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

// ---------------------------------------------------------------- stepping

bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  // All conditions must hold, so a transition without conditions passes.
  for (auto& c : t.conditions) {
    const Param& p = params_[c.parameterIndex];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = p.type == AnimatorControllerParameterType::Int ? p.i > c.threshold : p.f > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = p.type == AnimatorControllerParameterType::Int ? p.i < c.threshold : p.f < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is cut to a whole number before comparing: 2.7 counts as 2.
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEquals:
        ok = p.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Returns false only when the handler destroyed this animator; the caller must then return without
// touching a member.
bool Animator::Dispatch(const AnimationEvent& e) {
  Ref<Animator> self(this);
  FiredEvent record{e.functionName, e.stateName, e.layer, false};
  auto it = handlers_.find(e.functionName);
  // A handler registered without an owner can always run; one whose owner is gone is treated as
  // missing.
  if (it != handlers_.end() && (!it->second.owned || it->second.owner)) {
    record.received = true;
    if (firedEvents_.size() >= kFiredEventsKept) firedEvents_.erase(firedEvents_.begin());
    // Recorded before the call, as the animator may be gone after it.
    firedEvents_.push_back(record);
    EventHandler handler = it->second.handler;  // the handler may unregister itself
    handler(e);
    return static_cast<bool>(self);
  }
  if (firedEvents_.size() >= kFiredEventsKept) firedEvents_.erase(firedEvents_.begin());
  firedEvents_.push_back(record);
  Log::Warning("Animation event \"" + e.functionName + "\" on \"" + name() + "\" has no receiver");
  return true;
}

bool Animator::StepLayer(int layerIndex, double deltaTime) {
  const AnimatorLayerDef& def = boundController_->layers[layerIndex];
  LayerState& l = layers_[layerIndex];
  const AnimatorStateDef& s = def.states[l.state];
  const int state = l.state;
  const uint32_t serial = bindSerial_;
  const bool entered = l.justEntered;
  // Cleared before events fire, so finding it set afterwards means that a handler entered a state.
  l.justEntered = false;

  double prev = l.normalizedTime;
  // Time is counted in clip lengths and is not wrapped, so for a loop its whole part counts
  // finished rounds. At speed 1 and state speed 2, 0.5 seconds over a length of 4 adds 0.25.
  double cur = prev + deltaTime * speed * StateSpeed(s) / s.length;
  if (!s.loop && cur < 0) cur = 0;  // a clip played backwards rests on its first frame
  // Stored before the events, so a handler sees the new time and a time set by Play is not
  // overwritten.
  l.normalizedTime = cur;

  // Events of a layer that weighs nothing are not heard, as its pose is not seen either.
  if (l.weight > 0 || layerIndex == 0) {
    double lo = std::min(prev, cur), hi = std::max(prev, cur);
    for (const AnimatorEventDef& ev : s.events) {
      // Going forwards, the start of the window was counted by the step before, so it is left out.
      // A state just entered has no such step, and an event at time 0 would otherwise be missed.
      long n = Crossings(lo, hi, ev.time, entered || cur < prev, !s.loop);
      for (long k = 0; k < n; ++k) {
        AnimationEvent e{ev.functionName,
                         ev.intParameter,
                         ev.floatParameter,
                         ev.stringParameter,
                         ev.time,
                         layerIndex,
                         s.name,
                         s.shortNameHash,
                         this};
        if (!Dispatch(e)) return false;
        // A handler that jumped the layer elsewhere ends this pass over the old state.
        if (bindSerial_ != serial || layers_[layerIndex].state != state) return true;
      }
    }
  }
  // justEntered also catches a Play of the same state, which comparing state numbers would miss.
  // Going on could replace the handler's choice with a transition.
  if (bindSerial_ != serial || layers_[layerIndex].justEntered) return true;  // a handler rebound or jumped

  auto tryTransition = [&](int ti) {
    const AnimatorTransitionDef& t = def.transitions[ti];
    // Without this, an any-state transition would re-enter its own state on each step while its
    // conditions hold.
    if (t.fromIndex < 0 && t.toIndex == state && !t.canTransitionToSelf) return false;
    if (t.hasExitTime) {
      // In a loop, an exit time below 1 is met once a round: 0.75 is met by a step from 2.6 to
      // 2.8, which passes 2.75, but not from 2.8 to 2.9. Otherwise it is met from the moment the
      // total time reaches it.
      bool reached = s.loop && t.exitTime < 1.0f ? Crossings(prev, cur, t.exitTime, entered, false) > 0
                                                 : cur >= t.exitTime;
      if (!reached) return false;
    }
    if (!ConditionsHold(t)) return false;
    // Triggers are used up only once the whole transition is accepted. Parameters are shared, so a
    // later layer no longer sees them in the same update.
    for (auto& c : t.conditions)
      if (params_[c.parameterIndex].type == AnimatorControllerParameterType::Trigger)
        params_[c.parameterIndex].b = false;
    Enter(layerIndex, t.toIndex, t.offset);
    return true;
  };
  // Any-state transitions come before the state's own, and the first that passes wins, so their
  // order in the controller matters.
  for (int ti : def.anyStateTransitions)
    if (tryTransition(ti)) return true;
  for (int ti : def.transitionsFrom[state])
    if (tryTransition(ti)) return true;
  return true;
}

void Animator::Update(float deltaTime) {
  if (!Bound()) return;
  if (!std::isfinite(deltaTime)) return;
  Ref<Animator> self(this);
  const uint32_t serial = bindSerial_;
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (!StepLayer(static_cast<int>(i), deltaTime)) return;
    if (bindSerial_ != serial) return;  // a handler swapped the controller or rebound
  }
  if (!ikHandler_) return;
  for (size_t i = 0; i < layers_.size() && i < boundController_->layers.size(); ++i) {
    if (!boundController_->layers[i].ikPass) continue;
    if (ikOwned_ && !ikOwner_) return;
    ++ikPassCount_;
    // A copy, because the handler may replace ikHandler_ while it runs.
    auto handler = ikHandler_;
    handler(static_cast<int>(i));
    // The handle is tested first, as bindSerial_ cannot be read once the animator is gone.
    if (!self || bindSerial_ != serial) return;
  }
}

// ---------------------------------------------------------------- handlers

void Animator::RegisterEvent(const std::string& functionName, EventHandler handler, Component* owner) {
  // A second registration under the same name replaces the first. The flag tells a handler that
  // never had an owner from one whose owner is gone.
  handlers_[functionName] = Registered{std::move(handler), Ref<Component>(owner), owner != nullptr};
}

void Animator::UnregisterEvent(const std::string& functionName) {
  handlers_.erase(functionName);
}

// An empty handler switches the IK pass off.
void Animator::SetIKHandler(std::function<void(int)> handler, Component* owner) {
  ikHandler_ = std::move(handler);
  ikOwner_ = Ref<Component>(owner);
  ikOwned_ = owner != nullptr;
}

glm::quat Animator::GetBoneLocalRotation(HumanBodyBones bone) const {
  auto it = boneRotations_.find(bone);
  // A bone without a stored rotation gets the identity; glm::quat takes w first.
  return it == boneRotations_.end() ? glm::quat(1, 0, 0, 0) : it->second;
}

}  // namespace engine
