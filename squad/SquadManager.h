#pragma once
// The scene's collection of unit cards, one per kind, with look-ups by kind.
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
  // The card of the kind; none (logged) when the collection has none.
  SquaddieCard* GetCard(UnitType type) const;
  // The first card whose kind's enumerator name equals stringType exactly; none otherwise.
  SquaddieCard* GetCardByString(std::string_view stringType) const;
};

}  // namespace game
