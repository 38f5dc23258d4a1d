#pragma once
// The scene's collection of unit cards, one per kind, in the designers' order (the order of every search):
// look-ups by kind, the number of cards that can be upgraded now, the random cards that the shop and the
// menu's bubbles offer, and the VIP unit, granted and withdrawn with the VIP state. The collection keeps
// nothing of its own: each card keeps its level and experience under its own keys. The draws read the
// cards' loaded values, so the cards must have been refreshed since their keys last changed.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "squad/SquaddieCard.h"

namespace game {

class SquadManager : public engine::Component {
 public:
  ENGINE_TYPE(SquadManager)

 public:
  static void Reflect(engine::FieldsBuilder<SquadManager>& b);

  // The unit that comes with the VIP state.
  static constexpr UnitType kVIPUnit = UnitType::Shock;

  // The last collection created.
  static inline engine::Ref<SquadManager> Instance;

  std::vector<engine::Ref<SquaddieCard>> cards;
  // What the last random draw could offer.
  std::vector<SquaddieCard*> listAvailableWorld;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // UpdateCardInfos on every card, in list order.
  void UpdateCardsInfos();
  // The first card of the kind; none (logged) when the list has no such card.
  SquaddieCard* GetCard(UnitType type) const;
  // The first card whose kind's enumerator name equals stringType exactly; none otherwise.
  SquaddieCard* GetCardByString(std::string_view stringType) const;
  int GetAllUpgradableUnits() const;
  // At most `count` distinct cards of the worlds reached, premium ones left out, owned ones first; the last
  // one swapped for an unowned card with the given chance. None (logged) when fewer than `count` cards are
  // reachable.
  std::optional<std::vector<SquaddieCard*>> GetRandomCards(int count, float chancesForNewUnit);
  // A card of the worlds reached, premium ones left out: a new one when asked and there is one, else an owned
  // one; none when neither exists.
  SquaddieCard* GetUnlockableCardNewOrOld(bool isNewCard) const;
  void UnlockVIPUnit(bool newState);

 private:
  engine::Subscription vipChanged_;
};

}  // namespace game
