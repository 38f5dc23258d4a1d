#pragma once
// An offer popup laid over the menu: a panel that grows in with a pulsing call button, a close button and an
// optional dimmed background. Each kind says what it shows (Initialize) and what its call button does
// (Action); the manager shows one at a time.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

class CallToAction : public engine::Component {
  ENGINE_TYPE(CallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<CallToAction>& b);

  enum class CTAType {
    NONE = 0,
    ADS = 1,
    SOFT = 2,
    HARD = 3,
    STARTERPACK = 4,
    UNIT_WORLD = 5,
    PREMIUM_UNITS = 6,
    THREE_PREMIUM_UNITS = 7,
    VIP_MEMBERSHIP = 8,
    BATTLEPASS = 9,
    HALLOWEEN = 10,
    CHRISTMAS = 11
  };

  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kBackgroundAlpha = 0.4f;
  static constexpr float kCallPunch = 0.1f;
  static constexpr float kCallPause = 2.0f;
  // Offers not known to the store yet are asked for again after this long.
  static constexpr float kOfferRetrySeconds = 0.5f;

  CTAType ctaType = CTAType::NONE;
  engine::Ref<engine::Button> CTA_closeButton;
  engine::Ref<engine::Button> CTA_background;
  engine::Ref<engine::Button> CTA_Call;
  engine::Ref<engine::Object> CTA_Panel;
  engine::Sequence buttonSequence;
  bool debug = false;
  bool ht = false;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  virtual void Initialize() {}
  virtual void Action() {}
  virtual void Open();
  virtual void Close();
  virtual void CloseButton() { Close(); }

 protected:
  // The popup at rest, taken silently when it wakes: panel shrunk, background clear; nothing played or
  // checked. It wakes when first shown (the manager hides every popup first), so it stays active and
  // opens from here.
  void TakeClosedState();

 private:
  void FinishClose();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::CallToAction::CTAType, {"NONE", game::CallToAction::CTAType::NONE},
                  {"ADS", game::CallToAction::CTAType::ADS}, {"SOFT", game::CallToAction::CTAType::SOFT},
                  {"HARD", game::CallToAction::CTAType::HARD},
                  {"STARTERPACK", game::CallToAction::CTAType::STARTERPACK},
                  {"UNIT_WORLD", game::CallToAction::CTAType::UNIT_WORLD},
                  {"PREMIUM_UNITS", game::CallToAction::CTAType::PREMIUM_UNITS},
                  {"THREE_PREMIUM_UNITS", game::CallToAction::CTAType::THREE_PREMIUM_UNITS},
                  {"VIP_MEMBERSHIP", game::CallToAction::CTAType::VIP_MEMBERSHIP},
                  {"BATTLEPASS", game::CallToAction::CTAType::BATTLEPASS},
                  {"HALLOWEEN", game::CallToAction::CTAType::HALLOWEEN},
                  {"CHRISTMAS", game::CallToAction::CTAType::CHRISTMAS})
