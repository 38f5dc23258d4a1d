/*
 * Fills the card-pack information panel from a pack handed to InitPopUP and turns its object on or
 * off through Display. The two steps are separate, so the texts are set by InitPopUP and showing
 * the panel does not refresh them.
 */
#include "economy/BlistersPanel_Infos.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(BlistersPanel_Infos, engine::Component, "BlistersPanel_Infos")
ENGINE_OPERATIONS(BlistersPanel_Infos, ENGINE_OP(Display))

void BlistersPanel_Infos::Reflect(engine::FieldsBuilder<BlistersPanel_Infos>& b) {
  b.Field("imageBlister", &BlistersPanel_Infos::imageBlister)
      .Field("nameBlister", &BlistersPanel_Infos::nameBlister)
      .Field("coinText", &BlistersPanel_Infos::coinText)
      .Field("gemText", &BlistersPanel_Infos::gemText)
      .Field("cardText", &BlistersPanel_Infos::cardText);
}

namespace {

// Whole amounts without a fraction, others in the shortest form.
std::string Number(float value) {
  char buffer[32];
  // The size test keeps the cast within range: 250 prints as "250", 2.5 as "2.5", and infinities
  // or amounts from a billion up take the %g branch.
  if (value == std::trunc(value) && std::fabs(value) < 1e9f)
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
  else
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace

// With 100 and 250 this gives "100-250"; with 5 and 5 just "5".
std::string BlistersPanel_Infos::RangeText(float low, float high) {
  return low == high ? Number(high) : Number(low) + "-" + Number(high);
}

// Each widget is optional: one the scene leaves unset is skipped and the others are still filled.
void BlistersPanel_Infos::InitPopUP(Blister& shown) {
  blister = &shown;
  if (engine::TextBase* text = nameBlister.get()) text->text = shown.blisterName;
  if (engine::Image* image = imageBlister.get()) image->sprite = shown.closedSprite;
  if (engine::TextBase* text = coinText.get())
    text->text = RangeText(shown.minMaxSoftCurrency.x, shown.minMaxSoftCurrency.y);
  if (engine::TextBase* text = gemText.get())
    text->text = RangeText(shown.minMaxHardCurrency.x, shown.minMaxHardCurrency.y);
  if (engine::TextBase* text = cardText.get()) text->text = std::to_string(shown.cardsAmount);
}

void BlistersPanel_Infos::Display(bool display) {
  object().SetActive(display);
}

}  // namespace game
