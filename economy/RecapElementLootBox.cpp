#include "economy/RecapElementLootBox.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "squad/SquaddieCard.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(RecapElementLootBox, engine::Component, "RecapElementLootBox")

void RecapElementLootBox::Reflect(engine::FieldsBuilder<RecapElementLootBox>& b) {
  b.Field("listSprite", &RecapElementLootBox::listSprite);
  b.Field("nameText", &RecapElementLootBox::nameText);
  b.Field("countText", &RecapElementLootBox::countText);
  b.Field("imageBanner", &RecapElementLootBox::imageBanner);
}

void RecapElementLootBox::Init(SquaddieCard& drawnCard, int drawnCount, Type type) {
  for (const auto& ref : listSprite)
    if (engine::Image* image = ref.get()) image->sprite = drawnCard.previewSprite;
  if (engine::TextBase* text = countText.get()) text->text = "+" + std::to_string(drawnCount);
  if (engine::TextBase* text = nameText.get())
    if (const UnitStats* stats = drawnCard.unitStats.get()) WriteTranslated(*text, stats->title);
  squaddieCard = &drawnCard;
  count = drawnCount;
  currentType = type;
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
