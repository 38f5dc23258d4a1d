#pragma once
// A consent switch of the settings screen: it starts on when the stored consent is given (the default) and
// stores every switch of the player, 1 for on and 0 for off, so what it shows is what the store holds.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "ui/ToggleButton.h"

namespace game {

class ConsentToggle : public engine::Component {
  ENGINE_TYPE(ConsentToggle)
 public:
  static void Reflect(engine::FieldsBuilder<ConsentToggle>& b);

  engine::Ref<ToggleButton> toggle;

  void OnCreate() override;
  void OnStart() override;

 protected:
  virtual const char* Key() const = 0;
  // The consent as read when the screen starts.
  virtual void Remember(bool given) = 0;
};

}  // namespace game
