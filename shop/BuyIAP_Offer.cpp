/*
 * Runs a bundle card from loading to sold. RefreshPriceIAP finds the offer, retrying while it is
 * missing, and InitOffer can settle the card directly; both set alreadyLoad, which turns later
 * refreshes into no-ops. SetBought then decides between sold and for sale from the catalogue's
 * purchase record. CardAnimation is a separate visual effect that reads the offer's card pictures.
 */
#include "shop/BuyIAP_Offer.h"

#include <algorithm>

#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "publisher/GameLog.h"
#include "shop/ProductCatalog.h"
#include "shop/ShopManager_Game.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(BuyIAP_Offer, BuyIAP_Button, "BuyIAP_Offer")
ENGINE_REGISTER(BuyIAP_Offer_World, BuyIAP_Offer, "BuyIAP_Offer_World")

void BuyIAP_Offer::Reflect(engine::FieldsBuilder<BuyIAP_Offer>& b) {
  b.Field("productType", &BuyIAP_Offer::productType)
      .Field("type", &BuyIAP_Offer::type)
      .Field("boughtOBJ", &BuyIAP_Offer::boughtOBJ)
      .Field("objToUnDisableBought", &BuyIAP_Offer::objToUnDisableBought)
      .Field("indexEmplacement", &BuyIAP_Offer::indexEmplacement);
}

void BuyIAP_Offer_World::Reflect(engine::FieldsBuilder<BuyIAP_Offer_World>& b) {
  b.Field("worldUnlock", &BuyIAP_Offer_World::worldUnlock);
}

namespace {

constexpr const char* kRetry = "RefreshPriceIAP";

}  // namespace

ProductIAPOffer* BuyIAP_Offer::Offer() const {
  // Null both when no product is set and when the product is of another kind, so callers treat the
  // two alike.
  return dynamic_cast<ProductIAPOffer*>(m_productIAP.get());
}

void BuyIAP_Offer::RefreshPriceIAP() {
  if (alreadyLoad) return;
  // A product already set on the card is kept if it is a bundle offer; otherwise the catalogue is
  // asked by type.
  if (Offer() == nullptr)
    if (const ProductCatalog* catalog = ProductCatalog::Instance.get()) m_productIAP = catalog->GetIAPOffer(type);
  if (engine::TextBase* price = m_priceText.get()) price->text.clear();
  SetShown(m_Loading, true);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  // Debug ends the loading without a price or a pressable button, and no retry follows.
  if (debug) {
    alreadyLoad = true;
    SetShown(m_Loading, false);
    return;
  }
  if (const ProductIAPOffer* offer = Offer()) {
    SetShown(m_Loading, false);
    if (engine::TextBase* price = m_priceText.get()) price->text = offer->priceText;
    alreadyLoad = true;
    // Called for unsold offers as well: the button was switched off above, and SetBought is what
    // switches it on again when no purchase is recorded.
    SetBought();
    return;
  }
  Invoke(kRetry, kRetrySeconds, [this] { RefreshPriceIAP(); });
}

void BuyIAP_Offer::InitOffer(bool bought) {
  if (bought) return SetBought();
  const ProductIAPOffer* offer = Offer();
  if (offer == nullptr) return;
  SetShown(m_Loading, false);
  if (engine::TextBase* price = m_priceText.get()) price->text = offer->priceText;
  // Makes a retry that is still pending return at once instead of clearing the price and showing
  // the loading mark again.
  alreadyLoad = true;
  if (offer->AlreadyOwn()) SetBought();
}

void BuyIAP_Offer::SetBought() {
  const ProductIAPOffer* offer = Offer();
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  // The product id must be in the catalogue's list of purchases. A missing offer or catalogue
  // counts as not recorded, so calling this does not by itself mark the card sold.
  const bool recorded = offer && catalog &&
                        std::find(catalog->alreadyBuyedProduct.begin(), catalog->alreadyBuyedProduct.end(),
                                  offer->productId) != catalog->alreadyBuyedProduct.end();
  if (!recorded) {
    if (engine::Button* button = m_buyButton.get()) button->interactable = true;
    return;
  }
  GameLog::Log(offer->productId);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  SetShown(boughtOBJ, true);
  for (const auto& ref : objToUnDisableBought) SetShown(ref, false);
}

bool BuyIAP_Offer::IsAvailable() const {
  const ProductIAPOffer* offer = Offer();
  // An offer that is not loaded yet counts as available, and debug overrides ownership.
  return debug || offer == nullptr || !offer->AlreadyOwn();
}

int BuyIAP_Offer::GetGold() const {
  const ProductIAPOffer* offer = Offer();
  return offer ? offer->GetGold() : 0;
}

int BuyIAP_Offer::GetGem() const {
  const ProductIAPOffer* offer = Offer();
  return offer ? offer->GetGem() : 0;
}

void BuyIAP_Offer::CardAnimation() {
  const ProductIAPOffer* offer = Offer();
  const ShopManager_Game* shop = ShopManager_Game::Instance.get();
  engine::Object* card = shop ? shop->cardPrefab.get() : nullptr;
  const engine::Object* target = shop ? shop->posToGoCards.get() : nullptr;
  // Checked before any copy is made, so a missing prefab or target leaves nothing stranded on the
  // card.
  if (offer == nullptr || card == nullptr || target == nullptr) return;
  const glm::vec3 end = target->transform().position();
  engine::Transform& here = transform();
  for (const std::string& picture : offer->GetCard()) {
    for (int i = 0; i < kFlyingCardsPerElement; ++i) {
      // Scatters the start by up to 0.25 along the card's own right and up axes, so the spread
      // follows the card's rotation. An offer with three pictures makes 30 copies.
      const glm::vec3 at = here.position() + here.right() * engine::Random::Range(-0.25f, 0.25f) +
                           here.up() * engine::Random::Range(-0.25f, 0.25f);
      engine::Object* copy = engine::Instantiate(*card, at, card->transform().rotation(), &object());
      copy->SetActive(true);
      const float turn = static_cast<float>(engine::Random::Range(-50, 50));
      copy->transform().Rotate(glm::vec3(0.0f, 0.0f, turn));
      if (auto* image = copy->GetComponent<engine::Image>()) image->sprite = picture;
      // Copies start at zero size and grow for 0.3 seconds after a delay of up to 0.2, so each is
      // full size within 0.5 seconds.
      copy->transform().SetLocalScale(glm::vec3(0.0f));
      engine::DOScale(copy->transform(), 1.0f, 0.3f).SetDelay(engine::Random::Range(0.0f, 0.2f));
      // The callback holds a handle rather than the raw pointer, because the copy may be destroyed
      // before its flight ends. A flight lasts 0.6 seconds after a delay of up to 0.3, so the last
      // copy lands about 0.9 seconds after the start.
      engine::Ref<engine::Object> flying(copy);
      engine::DOMove(copy->transform(), end, 0.6f)
          .SetDelay(engine::Random::Range(0.1f, 0.3f))
          .OnComplete([flying] {
            if (engine::Object* o = flying.get()) engine::Destroy(o);
          });
    }
  }
}

void BuyIAP_Offer_World::HideForCTA() {
  if (engine::Object* loading = m_Loading.get()) loading->SetActive(false);
  if (engine::TextBase* price = m_priceText.get()) price->object().SetActive(false);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  // Comes last because the lines above still use this component's references. It removes the
  // component, not the card's object.
  engine::Destroy(this);
}

}  // namespace game
