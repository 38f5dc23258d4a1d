#pragma once
// The menu's squad screen: every unit card of the scene, sorted into groups (the VIP unit, premium units
// not owned, the player's cards, cards that can be met in the worlds reached, cards of later worlds) and
// re-sorted whenever it is shown, after every card upgrade, when the VIP state changes and when a premium
// unit is obtained. It shows one card enlarged in a popup on request.
//
// Cards move between the groups' grids; the grids are switched off while the cards move and rebuilt a
// moment later, once the cards stand in their new places.
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "ui/UIPanel.h"

namespace engine {
class GridLayoutGroup;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace game {

class SquaddieCard;

class UIPanel_Squad : public UIPanel {
  ENGINE_TYPE(UIPanel_Squad)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Squad>& b);

  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kGroupDelay = 0.02f;

  // The scene's squad panel, shown or not; none in a scene without one.
  static UIPanel_Squad* OfScene();
  // The squad panel when it is the screen shown now.
  static UIPanel_Squad* IfCurrent();

  engine::Ref<engine::Object> popUp;
  engine::Ref<SquaddieCard> popUpCardClassic;
  engine::Ref<SquaddieCard> popUpCardPremium;
  engine::Ref<engine::ScrollRect> rect;
  engine::Ref<engine::Object> cardsParent;
  engine::Ref<engine::GridLayoutGroup> VIPlayoutGroup;
  engine::Ref<engine::GridLayoutGroup> premiumLayoutGroup;
  engine::Ref<engine::GridLayoutGroup> yourCardsLayoutGroup;
  engine::Ref<engine::GridLayoutGroup> unlockableLayoutGroup;
  engine::Ref<engine::GridLayoutGroup> nextWorldsLayoutGroup;
  // The heading of each group, its first child.
  engine::Ref<engine::Object> separatorVIP;
  engine::Ref<engine::Object> separatorPremium;
  engine::Ref<engine::Object> separatorYourCards;
  engine::Ref<engine::Object> separatorUnlockable;
  engine::Ref<engine::Object> separatorNextWorlds;
  engine::Ref<engine::Object> emptySlot;
  std::vector<engine::Ref<SquaddieCard>> squaddieCards;
  // The owned and the later-world cards of the last ordering.
  std::vector<engine::Ref<SquaddieCard>> yourCards;
  std::vector<engine::Ref<SquaddieCard>> nextWorldsCards;
  engine::Ref<engine::Scrollbar> scrollbar;
  std::vector<engine::Ref<engine::Object>> empties;
  std::vector<engine::Ref<engine::Object>> orderedList;
  std::vector<engine::Ref<engine::GridLayoutGroup>> sizeFitter;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void ShowInstantly() override;
  void Show(float animDuration) override;
  void UpdateOrder();
  // The cards and grids found on active objects under the panel.
  void SetChildren();
  void OpenCardPopUp(SquaddieCard& popUpCard, SquaddieCard& card, bool shallShowUpgrades);
  void setOpen();
  void SetGroup();
  void AddEmpty();
  void SetScrollBar();

 private:
  void Order();
  void PrepareOpen();
  engine::Subscription vipChanged_;
};

}  // namespace game
