#pragma once
// A set of interface objects shown and hidden together: plain objects are switched on and off, animated
// ones are asked for their state.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "ui/GameKit/Activation_Animated.h"

namespace game::GameKit {

struct ActivationGroup {
  std::vector<engine::Ref<engine::Object>> objects;
  std::vector<engine::Ref<Activation_Animated>> activation_AnimatedArray;

  static void Reflect(engine::FieldsBuilder<ActivationGroup>& b) {
    b.Field("objects", &ActivationGroup::objects)
        .Field("activation_AnimatedArray", &ActivationGroup::activation_AnimatedArray);
  }

  // Shows or hides every member. A hide that names the selected group leaves the members it shares with that
  // group alone, so they stay shown. setFirstState changes nothing.
  void Activate(bool activate, const ActivationGroup* selected = nullptr, bool setFirstState = false) const;
  bool Contains(const engine::Object* object) const;
  bool Contains(const Activation_Animated* animated) const;
  void AddObject(engine::Object* object) { objects.emplace_back(object); }
  void AddAnimated(Activation_Animated* animated) { activation_AnimatedArray.emplace_back(animated); }
};

}  // namespace game::GameKit
