/*
 * The base class polls a key each frame and flips a material float; derived classes supply only
 * the key and the property name.
 */
#include "ui/ShaderKeySwitch.h"

#include "engine/input/Input.h"

namespace game {

ENGINE_REGISTER(ShaderKeySwitch, engine::Component, "ShaderKeySwitch")
ENGINE_REGISTER(ToggleDistortion, ShaderKeySwitch, "ToggleDistortion")
ENGINE_REGISTER(ToggleNoise, ShaderKeySwitch, "ToggleNoise")

void ShaderKeySwitch::Reflect(engine::FieldsBuilder<ShaderKeySwitch>& b) {
  b.Field("mat", &ShaderKeySwitch::mat);
}

void ShaderKeySwitch::OnUpdate() {
  engine::Material* material = mat.get();
  // Subtracting from 1 turns 0 into 1 and 1 into 0.
  if (material && engine::Input::GetKeyDown(Key()))
    material->SetFloat(Property(), 1.0f - material->GetFloat(Property()));
}

}  // namespace game
