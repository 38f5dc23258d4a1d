#pragma once
// A developer key that flips one float of a material between 0 and 1 (shader effects).
#include "engine/input/KeyCode.h"
#include "engine/media/Material.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class ShaderKeySwitch : public engine::Component {
  ENGINE_TYPE(ShaderKeySwitch)
 public:
  static void Reflect(engine::FieldsBuilder<ShaderKeySwitch>& b);
  engine::Ref<engine::Material> mat;
  void OnUpdate() override;

 protected:
  virtual engine::KeyCode Key() const = 0;
  virtual const char* Property() const = 0;
};

// F: the distortion effect.
class ToggleDistortion : public ShaderKeySwitch {
  ENGINE_TYPE(ToggleDistortion)
 protected:
  engine::KeyCode Key() const override { return engine::KeyCode::F; }
  const char* Property() const override { return "_Enabledistortion"; }
};

// R: the sharpening noise.
class ToggleNoise : public ShaderKeySwitch {
  ENGINE_TYPE(ToggleNoise)
 protected:
  engine::KeyCode Key() const override { return engine::KeyCode::R; }
  const char* Property() const override { return "_Sharpennoise"; }
};

}  // namespace game
