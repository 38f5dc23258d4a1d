/*
 * Declares the content keys of a controller's nested definitions, then turns the loaded names into
 * a graph linked by indexes and hashes. OnLoaded does that work in a fixed order: parameters
 * first, because speed parameters and conditions look them up through FindParameter, then each
 * layer's states, then the transitions that point at those states. Later lookups by hash, and the
 * clip list, rely on the values it fills in. The code after a failed check counts on ctx.Fail not
 * returning, since a -1 index would otherwise be used on a vector.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/log/Quote.h"

namespace engine {

ENGINE_REGISTER(AnimatorController, Asset, "AnimatorController")

void AnimatorParameterDef::Reflect(FieldsBuilder<AnimatorParameterDef>& b) {
  // The keys are the spelling used in content files and can differ from the member, as "default"
  // does from defaultValue, so renaming a key breaks existing content. nameHash is left out
  // because OnLoaded computes it.
  b.Field("name", &AnimatorParameterDef::name)
      .Field("type", &AnimatorParameterDef::type)
      .Field("default", &AnimatorParameterDef::defaultValue);
}

void AnimatorEventDef::Reflect(FieldsBuilder<AnimatorEventDef>& b) {
  b.Field("time", &AnimatorEventDef::time)
      .Field("function", &AnimatorEventDef::functionName)
      .Field("int", &AnimatorEventDef::intParameter)
      .Field("float", &AnimatorEventDef::floatParameter)
      .Field("string", &AnimatorEventDef::stringParameter);
}

void AnimatorStateDef::Reflect(FieldsBuilder<AnimatorStateDef>& b) {
  // The two hashes and speedParameterIndex are not listed: they are derived from these fields by
  // OnLoaded and would go stale if content could set them.
  b.Field("name", &AnimatorStateDef::name)
      .Field("clip", &AnimatorStateDef::clip)
      .Field("length", &AnimatorStateDef::length)
      .Field("speed", &AnimatorStateDef::speed)
      .Field("speedParameter", &AnimatorStateDef::speedParameter)
      .Field("loop", &AnimatorStateDef::loop)
      .Field("frameRate", &AnimatorStateDef::frameRate)
      .Field("events", &AnimatorStateDef::events);
}

void AnimatorConditionDef::Reflect(FieldsBuilder<AnimatorConditionDef>& b) {
  b.Field("parameter", &AnimatorConditionDef::parameter)
      .Field("mode", &AnimatorConditionDef::mode)
      .Field("threshold", &AnimatorConditionDef::threshold);
}

void AnimatorTransitionDef::Reflect(FieldsBuilder<AnimatorTransitionDef>& b) {
  b.Field("from", &AnimatorTransitionDef::from)
      .Field("fromAny", &AnimatorTransitionDef::fromAny)
      .Field("to", &AnimatorTransitionDef::to)
      .Field("conditions", &AnimatorTransitionDef::conditions)
      .Field("hasExitTime", &AnimatorTransitionDef::hasExitTime)
      .Field("exitTime", &AnimatorTransitionDef::exitTime)
      .Field("duration", &AnimatorTransitionDef::duration)
      .Field("offset", &AnimatorTransitionDef::offset)
      .Field("canTransitionToSelf", &AnimatorTransitionDef::canTransitionToSelf);
}

void AnimatorLayerDef::Reflect(FieldsBuilder<AnimatorLayerDef>& b) {
  b.Field("name", &AnimatorLayerDef::name)
      .Field("weight", &AnimatorLayerDef::weight)
      .Field("defaultState", &AnimatorLayerDef::defaultState)
      .Field("ikPass", &AnimatorLayerDef::ikPass)
      .Field("states", &AnimatorLayerDef::states)
      .Field("transitions", &AnimatorLayerDef::transitions);
}

void AnimatorController::Reflect(FieldsBuilder<AnimatorController>& b) {
  b.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

int AnimatorLayerDef::FindState(int hash) const {
  // One hash is tested against both forms, so "Shoot" and "Base.Shoot" find the same state. Before
  // OnLoaded has filled the hashes they are all 0.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
  // The map is built by OnLoaded, so until then every name answers -1.
  auto it = parameterByHash_.find(nameHash);
  return it == parameterByHash_.end() ? -1 : it->second;
}

namespace {

// Tells whether a condition's comparison makes sense for a parameter type. Floats have no equality
// test, and a trigger can only be tested for being set, so IfNot is refused for it.
bool ModeFits(AnimatorControllerParameterType type, AnimatorConditionMode mode) {
  using T = AnimatorControllerParameterType;
  using M = AnimatorConditionMode;
  switch (type) {
    case T::Float:
      return mode == M::Greater || mode == M::Less;
    case T::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEquals;
    case T::Bool:
      return mode == M::If || mode == M::IfNot;
    case T::Trigger:
      return mode == M::If;
  }
  return false;
}

}  // namespace

// Everything the graph refers to by name is resolved here, so a bad controller fails at load with the place
// named, never mid-game.
void AnimatorController::OnLoaded(LoadContext& ctx) {
  // Emptied first, or loading the same object again would report each parameter as declared twice.
  parameterByHash_.clear();
  {
    LoadContext::Scope scope(ctx, "parameters");
    for (size_t i = 0; i < parameters.size(); ++i) {
      LoadContext::Scope item(ctx, i);
      auto& p = parameters[i];
      if (p.name.empty()) ctx.Fail("a parameter needs a name");
      p.nameHash = Animator::StringToHash(p.name);
      // The map is keyed by hash, so two different names with the same hash are refused here too.
      // That keeps a hash pointing at exactly one parameter.
      if (!parameterByHash_.emplace(p.nameHash, static_cast<int>(i)).second)
        ctx.Fail("parameter " + Quote(p.name) + " is declared twice");
      bool wantsBool = p.type == AnimatorControllerParameterType::Bool ||
                       p.type == AnimatorControllerParameterType::Trigger;
      // A plain 0 passes for every type because it is also what an omitted default looks like, so
      // a trigger needs no default. A 1 on a Bool fails, and so does false on a Float.
      if (p.defaultValue.isBool != wantsBool && (p.defaultValue.isBool || p.defaultValue.number != 0))
        ctx.Fail("the default of " + Quote(p.name) + " does not fit its type");
      // The cast drops the fraction, so 2.5 becomes 2 and fails while 3.0 passes.
      if (p.type == AnimatorControllerParameterType::Int &&
          p.defaultValue.number != static_cast<int>(p.defaultValue.number))
        ctx.Fail("the default of " + Quote(p.name) + " is not a whole number");
    }
  }

  LoadContext::Scope layersScope(ctx, "layers");
  if (layers.empty()) ctx.Fail("a controller needs at least one layer");
  std::set<std::string> layerNames;
  for (size_t li = 0; li < layers.size(); ++li) {
    LoadContext::Scope layerScope(ctx, li);
    auto& layer = layers[li];
    if (layer.name.empty()) ctx.Fail("a layer needs a name");
    if (!layerNames.insert(layer.name).second) ctx.Fail("layer " + Quote(layer.name) + " is declared twice");
    if (layer.states.empty()) ctx.Fail("layer " + Quote(layer.name) + " has no states");
    if (layer.weight < 0 || layer.weight > 1) ctx.Fail("a layer weight lies in [0, 1]");

    // Made anew for each layer: state names must differ within a layer, but two layers may both
    // have an "Idle".
    std::set<std::string> stateNames;
    {
      LoadContext::Scope statesScope(ctx, "states");
      for (size_t si = 0; si < layer.states.size(); ++si) {
        LoadContext::Scope stateScope(ctx, si);
        auto& s = layer.states[si];
        if (s.name.empty()) ctx.Fail("a state needs a name");
        if (!stateNames.insert(s.name).second) ctx.Fail("state " + Quote(s.name) + " is declared twice");
        // Written as a negated test so that a NaN length fails as well; "length <= 0" would let it
        // through.
        if (!(s.length > 0)) ctx.Fail("state " + Quote(s.name) + " needs a length above zero");
        // animationClips reads the clip name directly, so the fallback has to be stored here.
        if (s.clip.empty()) s.clip = s.name;
        s.shortNameHash = Animator::StringToHash(s.name);
        // For state "Idle" in layer "Base" this hashes "Base.Idle", which tells apart states of
        // the same name in different layers.
        s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
        s.speedParameterIndex = -1;
        if (!s.speedParameter.empty()) {
          int p = FindParameter(Animator::StringToHash(s.speedParameter));
          if (p < 0 || parameters[p].type != AnimatorControllerParameterType::Float)
            ctx.Fail("speed parameter " + Quote(s.speedParameter) + " is not a float parameter");
          s.speedParameterIndex = p;
        }
        for (size_t ei = 0; ei < s.events.size(); ++ei) {
          LoadContext::Scope eventScope(ctx, "events");
          LoadContext::Scope eventItem(ctx, ei);
          if (s.events[ei].functionName.empty()) ctx.Fail("an event needs a function name");
          if (s.events[ei].time < 0 || s.events[ei].time > 1)
            ctx.Fail("an event time is normalized, in [0, 1]");
        }
      }
    }
    // Answers -1 for an empty name too, since no state may have one; a transition without a "to"
    // therefore fails as unknown.
    auto stateIndex = [&](const std::string& name) {
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
      return -1;
    };
    // Index 0 is valid because a layer without states was refused above.
    layer.defaultStateIndex = 0;
    if (!layer.defaultState.empty()) {
      layer.defaultStateIndex = stateIndex(layer.defaultState);
      if (layer.defaultStateIndex < 0)
        ctx.Fail("default state " + Quote(layer.defaultState) + " does not exist");
    }

    // One list per state, sized before any transition is filed; both lists are reset so a second
    // load does not add to the first. With Idle as state 0, a transition Idle to Aim at index 0
    // and an any-state one at index 1 give transitionsFrom[0] = {0} and anyStateTransitions = {1}.
    layer.transitionsFrom.assign(layer.states.size(), {});
    layer.anyStateTransitions.clear();
    LoadContext::Scope transitionsScope(ctx, "transitions");
    for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
      LoadContext::Scope transitionScope(ctx, ti);
      auto& t = layer.transitions[ti];
      t.toIndex = stateIndex(t.to);
      if (t.toIndex < 0) ctx.Fail("transition to unknown state " + Quote(t.to));
      if (t.fromAny) {
        if (!t.from.empty()) ctx.Fail("an any-state transition has no \"from\"");
        t.fromIndex = -1;
        layer.anyStateTransitions.push_back(static_cast<int>(ti));
      } else {
        t.fromIndex = stateIndex(t.from);
        if (t.fromIndex < 0) ctx.Fail("transition from unknown state " + Quote(t.from));
        layer.transitionsFrom[t.fromIndex].push_back(static_cast<int>(ti));
      }
      // A transition with neither would fire on every step and pin the layer.
      if (!t.hasExitTime && t.conditions.empty()) ctx.Fail("a transition needs conditions or an exit time");
      // There is no upper limit, because normalized time grows past 1: an exit time of 2.5 lies
      // halfway through the third loop.
      if (t.hasExitTime && t.exitTime < 0) ctx.Fail("an exit time is not negative");
      if (t.duration < 0) ctx.Fail("a transition duration is not negative");
      for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
        LoadContext::Scope conditionsScope(ctx, "conditions");
        LoadContext::Scope conditionScope(ctx, ci);
        auto& c = t.conditions[ci];
        // The stored index is a position in parameters, so that vector must keep its order after
        // loading.
        c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
        if (c.parameterIndex < 0) ctx.Fail("condition on unknown parameter " + Quote(c.parameter));
        if (!ModeFits(parameters[c.parameterIndex].type, c.mode))
          ctx.Fail("the condition mode does not fit parameter " + Quote(c.parameter));
      }
    }
  }
}

std::vector<AnimationClipInfo> AnimatorController::animationClips() const {
  std::vector<AnimationClipInfo> out;
  std::set<std::string> seen;
  // The first state using a clip supplies its length, frame rate and loop flag. If a later state
  // names the same clip with length 2 after one with length 1, the single entry says 1.
  for (auto& layer : layers)
    for (auto& s : layer.states)
      if (seen.insert(s.clip).second) out.push_back({s.clip, s.length, s.frameRate, s.loop});
  return out;
}

}  // namespace engine
