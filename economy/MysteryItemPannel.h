#pragma once
// The content of the mystery-gift panel: the gauge of levels towards the next gift, the wrapped gift that
// shakes open into the won item, and the three controls (continue, unlock, no thanks) that pop in once the
// gauge has settled.
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class MysteryItemPannel : public engine::Component {
  ENGINE_TYPE(MysteryItemPannel)

 public:
  static void Reflect(engine::FieldsBuilder<MysteryItemPannel>& b);

  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Button> _unlockMysteryUnlockableButton;
  engine::Ref<engine::Button> _noThanksButton;
  engine::Ref<engine::TextBase> _mysteryItemPercentage;
  engine::Ref<engine::Image> _mysteryImage;
  engine::Ref<engine::Image> _previewImage;
  engine::Ref<engine::Image> _mysteryFillingImage;
  engine::Ref<engine::ParticleSystem> _confettiParticles;

  engine::Button* ContinueButton() const { return _continueButton.get(); }
  engine::Button* UnlockMysteryUnlockableButton() const { return _unlockMysteryUnlockableButton.get(); }
  engine::Button* NoThanksButton() const { return _noThanksButton.get(); }
  engine::TextBase* MysteryItemPercentage() const { return _mysteryItemPercentage.get(); }
  engine::Image* MysteryImage() const { return _mysteryImage.get(); }
  engine::Image* PreviewImage() const { return _previewImage.get(); }
  engine::Image* MysteryFillingImage() const { return _mysteryFillingImage.get(); }

  void ResetButtonScale();
  void SetPercentageText(float percentage);
  void SetGiftFillAmount(float fill);
  void DisplayUnlockButtons();
  void DisplayContinueButton();
  // The wrapped gift shakes, squashes and opens; `reveal` runs as it opens, before the continue control.
  void PlayMysteryGiftUnlockSequence(std::function<void()> reveal);
  // Bound to the continue and no-thanks controls.
  void Hide();
};

}  // namespace game
