#include "economy/LootBoxPanel_Infos.h"

#include "economy/LootBoxController.h"
#include "engine/ui/PersistentCall.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(LootBoxPanel_Infos, engine::Component, "LootBoxPanel_Infos")
ENGINE_OPERATIONS(LootBoxPanel_Infos, ENGINE_OP(Display))

void LootBoxPanel_Infos::Reflect(engine::FieldsBuilder<LootBoxPanel_Infos>& b) {
  b.Field("lootBox", &LootBoxPanel_Infos::lootBox)
      .Field("imageSuitCase", &LootBoxPanel_Infos::imageSuitCase)
      .Field("nameSuitCase", &LootBoxPanel_Infos::nameSuitCase)
      .Field("coinText", &LootBoxPanel_Infos::coinText)
      .Field("gemText", &LootBoxPanel_Infos::gemText)
      .Field("cardText", &LootBoxPanel_Infos::cardText);
}

std::string LootBoxPanel_Infos::Range(int min, int max) {
  return min == max ? std::to_string(max) : std::to_string(min) + "-" + std::to_string(max);
}

void LootBoxPanel_Infos::InitPopUP(LootBoxController& box) {
  lootBox = &box;
  if (engine::TextBase* name = nameSuitCase.get()) WriteTranslated(*name, box.nameCase);
  if (engine::Image* image = imageSuitCase.get()) image->sprite = box.closedSprite;
  if (engine::TextBase* text = coinText.get()) text->text = Range(box.minSoftCurrency, box.maxSoftCurrency);
  if (engine::TextBase* text = gemText.get()) text->text = Range(box.minHardCurrency, box.maxHardCurrency);
  if (engine::TextBase* text = cardText.get()) text->text = Range(box.minCardsAmount, box.maxCardsAmount);
}

void LootBoxPanel_Infos::Display(bool display) {
  object().SetActive(display);
}

}  // namespace game
