#pragma once
// The open and close animation of every modal popup: the backdrop fades in while the window scales up
// from nothing with a slight overshoot, and the reverse on close, after which the popup's object goes
// inactive. Other code opens and closes popups only through Open and Close, which may be called in any
// order: each cancels the other's animation. The popups run on the game's time scale.
#include "engine/media/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game::Juicy {

class JuicyPopup : public engine::Component {
  ENGINE_TYPE(JuicyPopup)
 public:
  static void Reflect(engine::FieldsBuilder<JuicyPopup>& b);

  // The gem-spend confirmation's holder: its popup also steers the small-video slot.
  static constexpr const char* kPurchaseValidationSystem = "PURCHASE VALIDATION SYSTEM";
  static constexpr float kTransitionTime = 0.3f;
  static constexpr float kOpenPitch = 1.0f;
  static constexpr float kClosePitch = 0.8f;

  bool isDismissable = true;
  float backgroundOpacity = 0.5f;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Button> backgroundButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Object> dialogWindow;
  engine::Ref<engine::AudioSource> source;
  engine::Sequence sequence;

  void Open();
  void Close();
  // The popup of `popup` with its animation, or simply shown or hidden when it has none.
  static void OpenOn(engine::Object& popup);
  static void CloseOn(engine::Object& popup);

 private:
  bool UnderPurchaseValidation() const;
  void PlaySound(float pitch);
};

}  // namespace game::Juicy
