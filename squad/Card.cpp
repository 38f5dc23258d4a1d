/*
 * Registers the card base and binds its fields under their own names, so content can fill in what
 * a card shows; nothing here draws or reads them.
 */
#include "squad/Card.h"

namespace game {

ENGINE_REGISTER(Card, engine::Component, "Card")

void Card::Reflect(engine::FieldsBuilder<Card>& b) {
  b.Field("cardRarete", &Card::cardRarete);
  b.Field("isPopUpCard", &Card::isPopUpCard);
  b.Field("type", &Card::type);
  b.Field("previewTransform", &Card::previewTransform);
  b.Field("previewSprite", &Card::previewSprite);
  b.Field("previewImage", &Card::previewImage);
  b.Field("previewBackgroundSprite", &Card::previewBackgroundSprite);
  b.Field("previewBackgroundImage", &Card::previewBackgroundImage);
  b.Field("title", &Card::title);
  b.Field("cardTypeText", &Card::cardTypeText);
  b.Field("description", &Card::description);
}

}  // namespace game
