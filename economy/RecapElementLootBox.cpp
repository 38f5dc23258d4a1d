#include "economy/RecapElementLootBox.h"

#include "squad/SquaddieCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

ENGINE_REGISTER(RecapElementLootBox, engine::Component, "RecapElementLootBox")

void RecapElementLootBox::Reflect(engine::FieldsBuilder<RecapElementLootBox>& b) {
  b.Field("listSprite", &RecapElementLootBox::listSprite);
  b.Field("nameText", &RecapElementLootBox::nameText);
  b.Field("countText", &RecapElementLootBox::countText);
  b.Field("imageBanner", &RecapElementLootBox::imageBanner);
}

void RecapElementLootBox::Init(const SquaddieCard& card, int drawnCount, Type type) {
  for (size_t i = 0; i < listSprite.size(); ++i)
    if (engine::Image* image = listSprite[i].get()) {
      if (i == 0) image->sprite = card.previewSprite;
      else image->object().SetActive(false);
    }
  if (engine::TextBase* text = countText.get()) text->text = "+" + std::to_string(drawnCount);
  if (engine::TextBase* text = nameText.get()) text->text = card.unitStats ? card.unitStats->title : "";
  currentType = type;
  count = drawnCount;
}

void RecapElementLootBox::InitCurrency(const std::string& picture, const std::string& name, int drawnCount,
                                       bool softCurrency) {
  for (size_t i = 0; i < listSprite.size(); ++i) {
    engine::Image* image = listSprite[i].get();
    if (image == nullptr) continue;
    if (i == 0) {
      image->sprite = picture;
    } else {
      image->object().SetActive(false);
    }
  }
  if (engine::TextBase* text = countText.get()) text->text = "+" + std::to_string(drawnCount);
  if (engine::TextBase* text = nameText.get()) text->text = name;
  if (engine::Image* banner = imageBanner.get()) banner->color = softCurrency ? kGoldBanner : kGemsBanner;
  currencyType = softCurrency ? CurrencyType::Soft : CurrencyType::Hard;
  count = drawnCount;
}

}  // namespace game
