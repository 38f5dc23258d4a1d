#pragma once
// The scene's collection of unit cards, one per kind, with look-ups by kind.
#include <optional>
#include <string_view>
#include <vector>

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

  static inline engine::Ref<SquadManager> Instance;

  std::vector<engine::Ref<SquaddieCard>> cards;

  void OnCreate() override;
  void OnDestroy() override;

  // UpdateCardInfos on every card, in list order.
  void UpdateCardsInfos();
  // The first card whose kind's enumerator name equals stringType exactly; none otherwise.
  SquaddieCard* GetCardByString(std::string_view stringType) const;
  // The first card of the kind; none (logged) when the list has no such card.
  SquaddieCard* GetCard(UnitType type) const;
  // `count` distinct cards of the worlds reached, premium ones left out, owned ones first; the last one
  // swapped for an unowned card with the given chance. None (logged) when fewer than `count` are reachable.
  std::optional<std::vector<SquaddieCard*>> GetRandomCards(int count, float chancesForNewUnit);
  // A card of the worlds reached, premium ones left out: a new one when asked and there is one, else an owned
  // one; none when neither exists.
  SquaddieCard* GetUnlockableCardNewOrOld(bool isNewCard) const;
};

}  // namespace game
