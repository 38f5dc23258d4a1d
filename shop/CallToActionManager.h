#pragma once
// Owns every offer popup and shows them one at a time: showing any popup first hides all the others. The
// menu asks for one when it starts; shops and screens ask for the gold or gem popup when the player lacks
// currency. One persistent instance; a later copy removes itself.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "shop/CallToAction.h"

namespace game {

class SquaddieCard;

class CallToActionManager : public engine::Component {
  ENGINE_TYPE(CallToActionManager)
 public:
  static void Reflect(engine::FieldsBuilder<CallToActionManager>& b);

  static constexpr const char* kStarterPackShownKey = "AlreadyShotStarterPackCTA";
  static inline engine::Ref<CallToActionManager> Instance;

  // Their order decides which popup of a kind is the first, and the season order of the pass popups.
  std::vector<engine::Ref<CallToAction>> callToActions;
  engine::Ref<engine::Object> renderCam;

  void OnCreate() override;
  void OnDestroy() override;

  void DeactivateCTAs();
  CallToAction* GetCTAFromType(CallToAction::CTAType kind) const;
  std::vector<CallToAction*> GetCTAsFromType(CallToAction::CTAType kind) const;
  // The first popup showing, or none.
  CallToAction* GetCurrentCTA() const;

  void ShowCallToAction(CallToAction::CTAType kind);
  void ShowGoldCTA(int gold);
  void ShowGemCTA(int gems);
  void ShowStarterPACKCTA();
  void ShowBattlePassCTA();
  void ShowHalloweenCTA() { ShowFirst(CallToAction::CTAType::HALLOWEEN); }
  void ShowChristmasCTA() { ShowFirst(CallToAction::CTAType::CHRISTMAS); }
  void ShowCallToActionVIP() { ShowFirst(CallToAction::CTAType::VIP_MEMBERSHIP); }
  void ShowNoAdsCTA() { ShowFirst(CallToAction::CTAType::ADS); }
  void ShowWORLDUnitCTA();
  // Shows no popup: the unit's premium offer is granted; the card takes its gem price itself.
  void ShowPremiumUnit(SquaddieCard& card);

 private:
  // Hides every popup, then shows the first of the kind when there is one.
  CallToAction* ShowFirst(CallToAction::CTAType kind);
};

}  // namespace game
