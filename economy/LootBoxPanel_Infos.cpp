/*
 * Fills the panel from a box definition's ranges, not from drawn content, so showing it neither
 * rolls nor changes the box. InitPopUP writes the texts and picture, while Display just switches
 * the object on or off and leaves them as they were.
 */
#include "economy/LootBoxPanel_Infos.h"

#include "economy/BlistersPanel_Infos.h"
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

// Each widget is tested on its own, so a panel without a gem label, for example, still shows the
// rest.
void LootBoxPanel_Infos::InitPopUP(LootBoxController& box) {
  lootBox = &box;
  if (engine::TextBase* name = nameSuitCase.get()) WriteTranslated(*name, box.nameCase);
  if (engine::Image* image = imageSuitCase.get()) image->sprite = box.closedSprite;
  // The same "min-max" form as the card-pack panel.
  const auto range = [](int min, int max) {
    // The casts are there because the shared formatter is given float bounds, while the box keeps
    // whole numbers.
    return BlistersPanel_Infos::RangeText(static_cast<float>(min), static_cast<float>(max));
  };
  if (engine::TextBase* text = coinText.get()) text->text = range(box.minSoftCurrency, box.maxSoftCurrency);
  if (engine::TextBase* text = gemText.get()) text->text = range(box.minHardCurrency, box.maxHardCurrency);
  if (engine::TextBase* text = cardText.get()) text->text = range(box.minCardsAmount, box.maxCardsAmount);
}

void LootBoxPanel_Infos::Display(bool display) {
  object().SetActive(display);
}

}  // namespace game
