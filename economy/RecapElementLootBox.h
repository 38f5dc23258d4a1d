#pragma once
// One entry of a list of won rewards: a unit's cards or a currency amount, with its "+" count, shown on the
// reward popups. The doubling of the pack recap comes with the pack screens.
#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
class TextBase;
}  // namespace engine

namespace game {

class SquaddieCard;

class RecapElementLootBox : public engine::Component {
  ENGINE_TYPE(RecapElementLootBox)

 public:
  enum class Type { Lootbox = 0, Blister = 1, Bubble = 2 };
  static void Reflect(engine::FieldsBuilder<RecapElementLootBox>& b);

  static constexpr glm::vec4 kGoldBanner{1.0f, 0.82f, 0.15f, 1.0f};
  static constexpr glm::vec4 kGemsBanner{0.86f, 0.16f, 0.16f, 1.0f};

  std::vector<engine::Ref<engine::Image>> listSprite;
  engine::Ref<engine::TextBase> nameText;
  engine::Ref<engine::TextBase> countText;
  engine::Ref<engine::Image> imageBanner;
  int count = 0;
  // The unit card of a card entry; none for a currency entry.
  engine::Ref<SquaddieCard> squaddieCard;
  CurrencyType currencyType = CurrencyType::Soft;
  Type currentType = Type::Lootbox;

  // A currency entry: the first picture shows `picture` (the others are hidden), the banner is yellow for
  // gold and red for gems.
  // A card entry: every picture shows the card's unit, the name is the unit's title, translated.
  void Init(SquaddieCard& drawnCard, int drawnCount, Type type);
  void InitCurrency(const std::string& picture, const std::string& name, int drawnCount, bool softCurrency);
};

}  // namespace game
