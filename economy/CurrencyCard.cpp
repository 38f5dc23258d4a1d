#include "economy/CurrencyCard.h"

namespace game {

ENGINE_REGISTER(CurrencyCard, Card, "CurrencyCard")

void CurrencyCard::OnUpdate() {
  UpdateCardInfos();
}

void CurrencyCard::UpdateCardInfos() {
  if (engine::Image* image = previewImage.get()) image->sprite = previewSprite;
  if (engine::Image* image = previewBackgroundImage.get()) image->sprite = previewBackgroundSprite;
}

void CurrencyCard::ClearCardInfos() {
  type.clear();
  if (engine::TextBase* text = cardTypeText.get()) text->text.clear();
  // The sprites go as well as the images' copies, or the next frame would put them back.
  previewSprite.clear();
  previewBackgroundSprite.clear();
  UpdateCardInfos();
  if (engine::TextBase* text = title.get()) text->text.clear();
}

}  // namespace game
