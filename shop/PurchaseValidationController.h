#pragma once
// The one confirmation popup of every gem spend in the game. A caller checks the balance itself, then
// registers as the pending requester with its price and what to run once the player confirms; the
// confirmation checks the balance again against the price shown, runs the purchase once, forgets the
// requester and closes. A second press within the guard, or after the purchase ran, buys nothing.
//
// Callers that are not one of the named shop buttons use OpenPopUp with a Request:
//   kind        which requester this is (for the log and the order of the kinds);
//   requester   the component that asked: a requester destroyed before the confirmation is skipped;
//   price       gems shown and checked; 0 shows "免费" and skips the balance check;
//   confirm     the requester's own purchase; it answers whether the purchase still applied;
//   chargeHere  false: confirm pays for itself; true: the popup removes `price` gems, and only when
//               confirm answered true (a loot-box slot no longer unlocking is not charged).
#include <functional>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class ButtonShop;
class BuyIAP_Outfit;
class RevivePopupController;
class UpgradeSquadButton;

class PurchaseValidationController : public engine::Component {
  ENGINE_TYPE(PurchaseValidationController)
 public:
  static void Reflect(engine::FieldsBuilder<PurchaseValidationController>& b);

  static constexpr const char* kFree = "免费";
  static constexpr const char* kNotEnoughGems = "钻石不足";
  static constexpr const char* kSeasonalExtra = "完成钻石！";
  static constexpr float kGuardSeconds = 1.5f;
  static constexpr float kStepButtonDelay = 0.5f;

  // The requester kinds, in the order their confirmations run.
  enum class Kind {
    ButtonShop,
    ButtonOutfit,
    ButtonSlot,
    SlotsFull,
    SquadUpgrade,
    Revive,
    BattlePassStep,
    SeasonalReward,
    EventRefresh
  };

  struct Request {
    Kind kind = Kind::ButtonShop;
    engine::Ref<engine::Component> requester;
    int price = 0;
    std::function<bool()> confirm;
    bool chargeHere = false;
  };

  // The scene's confirmation, for requesters that hold no reference of their own.
  static inline engine::Ref<PurchaseValidationController> Instance;
  // The requester's own confirmation when it has one, else the scene's; logs when there is none.
  static PurchaseValidationController* For(const engine::Ref<PurchaseValidationController>& own);

  engine::Ref<engine::Object> popUp;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::TextBase> price;
  engine::Ref<engine::TextBase> extraText;
  engine::Ref<engine::Image> currencyIcon;
  // Stops taking input while the guard runs.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool state = false;

  void OnCreate() override;
  void OnDestroy() override;

  // Registration: the pending requester is replaced, the price written and the popup opened.
  void OpenPopUp(Request request);
  // A gem-priced shop button: the heading names the item; the button's TryBuyItem pays and gives.
  void OpenPopUpButtonShop(ButtonShop& button);
  // A daily outfit: its BuyIAP pays and gives.
  void OpenPopUpButtonOutfit(BuyIAP_Outfit& outfit);
  // A squad-upgrade slot: its Buy grants the slot's rewards and pays.
  void OpenPopUpSquadUpgrade(UpgradeSquadButton& slot);
  // The gem revive of a lost run: its Buy revives the squad and pays.
  void OpenPopUpRevive(RevivePopupController& revive);
  // A season-pass step: the popup's own button is held back for half a second.
  void OpenPopUpButtonBattlePassStep(Request request);
  // A seasonal reward completed with gems: the price is the top-up for the missing seasonal currency.
  void OpenPopUpButtonSeasonalReward(Request request, int rewardPrice, int seasonalBalance);
  // The gems asked to complete a seasonal reward: a tenth of the shortfall, halves to even, at least 1.
  static int SeasonalTopUpPrice(int rewardPrice, int seasonalBalance);

  // The controls of the popup.
  void ValidatePurchase();
  void ClosePopUp();
  void CallGemsCTA();

  void ResetCurrents();
  // A price text that is a whole number of gems, and nothing else.
  static std::optional<int> ReadPrice(const std::string& text);
  bool HasPending() const { return static_cast<bool>(pending_.confirm); }
  Kind PendingKind() const { return pending_.kind; }

 private:
  void Register(Request request, const std::string& priceText);
  void OpenPopup();
  int ShownPrice(bool& isNumber) const;

  Request pending_;
};

}  // namespace game

