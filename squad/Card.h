#pragma once
// The display base of every card: the unit cards of the collection and the currency cards of the opened
// packs. It only holds what a card shows; the cards that derive from it draw themselves.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace game {

// A card's grade: the packs and the daily shop weigh and price cards by it.
enum class rareteCard { Common = 0, Rare = 1, Epic = 2, Legendary = 3, Premium = 4 };

class Card : public engine::Component {
  ENGINE_TYPE(Card)
 public:
  static void Reflect(engine::FieldsBuilder<Card>& b);

  rareteCard cardRarete = rareteCard::Common;
  // The enlarged popup copy, which shows the details.
  bool isPopUpCard = false;
  // The card-type wording shown by cardTypeText.
  std::string type;
  engine::Ref<engine::RectTransform> previewTransform;
  // Sprites by resource name, shown by the two images.
  std::string previewSprite;
  engine::Ref<engine::Image> previewImage;
  std::string previewBackgroundSprite;
  engine::Ref<engine::Image> previewBackgroundImage;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::TextBase> cardTypeText;
  engine::Ref<engine::TextBase> description;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::rareteCard, {"Common", game::rareteCard::Common}, {"Rare", game::rareteCard::Rare},
                  {"Epic", game::rareteCard::Epic}, {"Legendary", game::rareteCard::Legendary},
                  {"Premium", game::rareteCard::Premium})
