// The offer popups: one showing at a time, their opening and closing, the gold and gem popups' choice of
// pack, the world pack's content, and the refresh that closes a popup on an owned offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassManager.h"
#include "economy/CurrencyManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "shop/BuyGold_Button.h"
#include "shop/BuyIAP_Gems.h"
#include "shop/BuyIAP_Offer.h"
#include "shop/CallToActionKinds.h"
#include "shop/CallToActionManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPBattlePass.h"
#include "shop/ProductIAPGems.h"
#include "shop/ProductIAPOffer.h"
#include "shop/ProductIAPPremiumUnit.h"
#include "shop/ShopManager_Game.h"
#include "squad/SquaddieCard.h"
#include "support/TestWorld.h"

namespace {

using game::CallToAction;
using game::CallToActionManager;
using Kind = game::CallToAction::CTAType;

// Builds a small menu of wallet, catalog, shop and popup manager under an inactive root. A test
// adds its popups, products and shop buttons first and then calls Start, so that components wake
// with their fields already filled in.
class CallToActionTest : public testing_support::WorldTest {
 protected:
  CallToActionTest() {
    game::ZqPlayerPrefs::ClearCaches();
    // Without these delays a purchase can finish within the few frames a test runs after pressing
    // a button.
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0}})"));
    root = engine::Object::Create("Menu");
    // Must come before the components are added; under an active root they could wake before the
    // test has wired them.
    root->SetActive(false);
    wallet = engine::Object::Create("Wallet", root)->AddComponent<game::CurrencyManager>();
    catalog = engine::Object::Create("Catalog", root)->AddComponent<game::ProductCatalog>();
    shop = engine::Object::Create("Shop", root)->AddComponent<game::ShopManager_Game>();
    managerObject = engine::Object::Create("CallToActions", root);
    manager = managerObject->AddComponent<CallToActionManager>();
  }
  ~CallToActionTest() override {
    // A popup may leave game time stopped, and both the time scale and the SDK settings are
    // global, so they are put back for whichever test runs next.
    engine::Time::SetTimeScale(1.0f);
    engine::PublisherSdk::UseDefaults();
  }

  // Makes the least a popup needs, a panel, a call button and a close button, and registers it
  // with the manager. T has to offer the CallToAction fields set here. A background makes closing
  // a fade instead of an immediate hide, so it is left out unless a test asks for it.
  template <class T>
  T* Popup(Kind kind, bool withBackground = false) {
    engine::Object* o = engine::Object::Create(std::string("CTA_") + std::to_string(static_cast<int>(kind)), managerObject);
    o->SetActive(false);  // it wakes when first shown, as under the manager of a scene
    auto* popup = o->AddComponent<T>();
    popup->ctaType = kind;
    popup->CTA_Panel = engine::Object::Create("Panel", o);
    popup->CTA_Call = engine::Object::Create("Call", o)->AddComponent<engine::Button>();
    popup->CTA_closeButton = engine::Object::Create("Close", o)->AddComponent<engine::Button>();
    if (withBackground) {
      engine::Object* background = engine::Object::Create("Background", o);
      background->AddComponent<engine::Image>();
      popup->CTA_background = background->AddComponent<engine::Button>();
    }
    // The manager finds popups through this list, and for kinds with several popups the order
    // matters: the pass popups are picked by season in the order they were added.
    manager->callToActions.emplace_back(popup);
    return popup;
  }

  // Adds an offer to the catalog under an id built from the number of its type. Two offers of one
  // type would therefore share a product id. The caller sets further fields, such as ownership, on
  // the returned pointer before Start.
  game::ProductIAPOffer* Offer(game::type_Offer type, std::vector<game::Offer_Element> details = {}) {
    auto* offer = engine::Object::Create("Offer", &catalog->object())->AddComponent<game::ProductIAPOffer>();
    offer->type = type;
    offer->productId = "offer." + std::to_string(static_cast<int>(type));
    offer->priceText = "¥6";
    offer->OfferDetails = std::move(details);
    catalog->m_ProductIAP.emplace_back(offer);
    return offer;
  }

  // Wakes the menu and gives it two frames to settle. Tests that loop call it again when the root
  // is already active; then it only runs the frames for the newly added popup.
  void Start() {
    root->SetActive(true);
    Frames(2);
  }

  // Looks at the popup's own active flag and not at its parents, so it reports what the manager
  // switched, even if the menu above were inactive.
  static bool Showing(const CallToAction* popup) { return popup->object().activeSelf(); }

  // These point into the engine's object tree; the fixture never deletes them.
  engine::Object* root = nullptr;
  engine::Object* managerObject = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::ProductCatalog* catalog = nullptr;
  game::ShopManager_Game* shop = nullptr;
  CallToActionManager* manager = nullptr;
};

TEST_F(CallToActionTest, AtMostOnePopupShowsAndAKindWithoutPopupIsLogged) {
  auto* vip = Popup<CallToAction>(Kind::VIP_MEMBERSHIP);
  auto* christmas = Popup<CallToAction>(Kind::CHRISTMAS);
  Start();
  EXPECT_EQ(manager->GetCurrentCTA(), nullptr);
  // The second request hides the VIP popup before anything else closes it, so callers need not
  // close one popup to show another.
  manager->ShowCallToActionVIP();
  manager->ShowChristmasCTA();
  EXPECT_FALSE(Showing(vip));
  EXPECT_TRUE(Showing(christmas));
  EXPECT_EQ(manager->GetCurrentCTA(), christmas);
  // No popup was registered for ADS. The request still ends the Christmas popup's turn, leaving no
  // current popup, and logs the missing kind.
  manager->ShowCallToAction(Kind::ADS);
  EXPECT_EQ(manager->GetCurrentCTA(), nullptr);
  EXPECT_TRUE(log().Contains("CTA MANAGER: NO CTA WITh THE TYPE: ADS"));
}

TEST_F(CallToActionTest, TheStarterPackShowsOncePerInstall) {
  auto* starter = Popup<CallToAction>(Kind::STARTERPACK);
  Start();
  manager->ShowStarterPACKCTA();
  EXPECT_TRUE(Showing(starter));
  starter->Close();
  // The first showing has stored the flag checked below, so this second request finds the pack
  // already shown and leaves the popup hidden.
  manager->ShowStarterPACKCTA();
  EXPECT_FALSE(Showing(starter));
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(CallToActionManager::kStarterPackShownKey, 0), 1);
}

TEST_F(CallToActionTest, AClosedPopupGoesAtOnceOrAfterItsBackgroundFadesAndTheTimeScaleIsBack) {
  // The same sequence runs for both ways of closing: without a background the popup is gone as
  // soon as the button is pressed, with one it stays active until the fade has ended.
  for (bool withBackground : {false, true}) {
    SCOPED_TRACE(withBackground);
    auto* popup = Popup<game::NoAdsCallToAction>(Kind::ADS, withBackground);
    Start();
    manager->ShowNoAdsCTA();
    Frames(30);
    EXPECT_FLOAT_EQ(popup->CTA_Panel->transform().localScale().x, 1.0f);  // grown on unscaled time
    // This popup holds game time at zero while it is open, which is why its panel has to grow on
    // unscaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    popup->CTA_closeButton->onClick.Raise();
    // Time runs again at once, even while the background is still fading, because the fade itself
    // needs game time to advance.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Showing(popup), withBackground);
    Frames(30);
    EXPECT_FALSE(Showing(popup));
    // Shown again while its close is still fading, it stays: nothing left of the close hides it.
    manager->ShowNoAdsCTA();
    Frames(30);
    popup->Close();
    // Opens the popup again with no frame in between, so with a background the fade begun by Close
    // is still pending and would otherwise hide the newly opened popup.
    manager->ShowNoAdsCTA();
    engine::Time::SetTimeScale(1.0f);  // the fades run on game time, which this popup holds
    Frames(30);
    EXPECT_TRUE(Showing(popup));
    engine::Destroy(&popup->object());
    // The list has to be emptied along with the popup; otherwise the next pass would register its
    // ADS popup behind an entry for a destroyed one.
    manager->callToActions.clear();
    Frames(1);
  }
}

TEST_F(CallToActionTest, TheGoldPopupOffersTheFirstPackThatCoversTheMissingGold) {
  auto* gold = Popup<game::SoftCallToAction>(Kind::SOFT);
  gold->priceText = engine::Object::Create("Price", &gold->object())->AddComponent<engine::Text>();
  gold->quantityText = engine::Object::Create("Quantity", &gold->object())->AddComponent<engine::Text>();
  // The packs run from small to large, and each pack has the picture at the same index. The popup
  // takes the first pack that is big enough, so this order is part of the set-up.
  const int amounts[] = {100, 500, 1000};
  for (int i = 0; i < 3; ++i) {
    engine::Object* o = engine::Object::Create("Gold" + std::to_string(i), &shop->object());
    auto* pack = o->AddComponent<game::BuyGold_Button>();
    pack->typeBuy = game::CurrencyType::Hard;
    pack->itemAmount = amounts[i];
    // The packs cost 10, 20 and 30 gems.
    pack->priceItem = 10 * (i + 1);
    shop->buttonShops.emplace_back(pack);
    gold->images.emplace_back(engine::Object::Create("Picture", &gold->object())->AddComponent<engine::Image>());
  }
  Start();
  // Fifteen gems pay for the first pack only, so the price colour also tells which pack's price
  // was compared with the wallet.
  wallet->totalHardCurrency = 15;
  struct Case {
    int missing;
    size_t pack;
    bool affordable;
  } cases[] = {{50, 0, true}, {100, 0, true}, {101, 1, false}, {1000, 2, false}, {5000, 0, true}};
  // Exactly 100 missing still fits the first pack, while 101 needs the 500 pack, whose 20 gems are
  // too many for 15. For 5000 no pack is large enough, and the popup falls back to the first one,
  // which is affordable at 10 gems.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    manager->ShowGoldCTA(c.missing);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(gold->images[i]->object().activeSelf(), i == c.pack) << i;
    EXPECT_EQ(gold->quantityText->text, std::to_string(amounts[c.pack]));
    EXPECT_EQ(gold->priceText->color, c.affordable ? game::SoftCallToAction::kAffordable
                                                   : game::SoftCallToAction::kTooExpensive);
  }
}

TEST_F(CallToActionTest, TheGoldPopupBuysWhatItCanAndOtherwiseHandsOverToTheGemPopup) {
  auto* gold = Popup<game::SoftCallToAction>(Kind::SOFT);
  auto* gems = Popup<game::GemsCallToAction>(Kind::HARD);
  gems->quantityText = engine::Object::Create("Quantity", &gems->object())->AddComponent<engine::Text>();
  auto* pack = engine::Object::Create("Gold", &shop->object())->AddComponent<game::BuyGold_Button>();
  pack->typeBuy = game::CurrencyType::Hard;
  pack->itemAmount = 1000;
  pack->priceItem = 40;
  shop->buttonShops.emplace_back(pack);
  // A gem pack has two halves: a product in the catalog with amount and price, and a button in the
  // shop. Nothing links them but the equal GemPack kind, so both must be given the same one.
  for (auto [kind, amount] : {std::pair{game::GemPack::MINI, 30}, std::pair{game::GemPack::NORMAL, 300}}) {
    auto* offer = engine::Object::Create("Gems", &catalog->object())->AddComponent<game::ProductIAPGems>();
    offer->type = kind;
    offer->amount = amount;
    offer->type_Product = game::ProductType::Consumable;
    offer->productId = "gems." + std::to_string(amount);
    offer->priceText = "¥1";
    catalog->m_ProductIAP.emplace_back(offer);
    auto* button = engine::Object::Create("GemPack", &shop->object())->AddComponent<game::BuyIAP_Gems>();
    button->typeGem = kind;
    shop->listIAPShop.emplace_back(button);
  }
  Start();
  // The gold pack costs 40, so 10 gems cannot pay for it. Both gem packs are chosen to tell two
  // sums apart: the shortfall of 30 would be met by the 30 pack, while the full price of 40 needs
  // the 300 pack.
  wallet->totalHardCurrency = 10;
  manager->ShowGoldCTA(500);
  gold->CTA_Call->onClick.Raise();
  // The handover closes the gold popup first, in keeping with one popup at a time, and no gold is
  // granted yet.
  EXPECT_FALSE(Showing(gold));
  ASSERT_TRUE(Showing(gems));
  EXPECT_EQ(gems->quantityText->text, "300");  // set up for the pack's whole price, 40
  EXPECT_EQ(wallet->totalCurrency, 0);

  // Now the pack can be paid for: 50 less 40 leaves 10 gems, the gold goes from 0 to 1000, and the
  // gem popup stays out of it.
  wallet->totalHardCurrency = 50;
  manager->ShowGoldCTA(500);
  gold->CTA_Call->onClick.Raise();
  Frames(30);
  EXPECT_EQ(wallet->totalHardCurrency, 10);
  EXPECT_EQ(wallet->totalCurrency, 1000);
  EXPECT_FALSE(Showing(gold));
  EXPECT_FALSE(Showing(gems));
}

TEST_F(CallToActionTest, AGemPopupOpenedWithoutASetUpActsAsIfTwoGemsWereMissing) {
  auto* gems = Popup<game::GemsCallToAction>(Kind::HARD);
  auto* offer = engine::Object::Create("Gems", &catalog->object())->AddComponent<game::ProductIAPGems>();
  offer->type = game::GemPack::SMALL;
  offer->amount = 80;
  offer->type_Product = game::ProductType::Consumable;
  offer->productId = "gems.small";
  catalog->m_ProductIAP.emplace_back(offer);
  auto* button = engine::Object::Create("GemPack", &shop->object())->AddComponent<game::BuyIAP_Gems>();
  button->typeGem = game::GemPack::SMALL;
  shop->listIAPShop.emplace_back(button);
  Start();
  // Opening by kind passes no amount, unlike the route through the gold popup, so the popup has to
  // fall back on its built-in need of two gems. The only pack, with 80, covers that.
  manager->ShowCallToAction(Kind::HARD);
  gems->CTA_Call->onClick.Raise();
  // The popup is still open directly after the press, and it remembers the shop button it is
  // buying through; the gems are checked only after the purchase has had frames to finish.
  EXPECT_TRUE(gems->isOpen);
  EXPECT_EQ(gems->activeBuyGemsButton.get(), button);
  Frames(30);
  EXPECT_EQ(wallet->totalHardCurrency, 80);
}

TEST_F(CallToActionTest, TheWorldPackShowsItsWorldAndUpToThreeElementsOfTheBundle) {
  // The stored theme counts from zero, so 3 is presented to the player as world 4, both in the
  // title and in the description.
  game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 3);
  using game::offerType;
  // The order of these five elements decides the result: only the first three are considered, so
  // the gold and the second gem entry are never displayed themselves and appear as the "Etc" mark.
  Offer(game::type_Offer::World_3,
        {{offerType::cards, 0, 0, game::UnitType::Rifle, 20}, {offerType::outfit}, {offerType::gem, 0, 150},
         {offerType::gold, 5000}, {offerType::gem, 0, 10}})
      ->gameProductType = game::ProductIAP::GameProductType::Offer_World;
  auto* popup = Popup<game::OfferWorld_CallToAction>(Kind::UNIT_WORLD);
  engine::Object* panel = popup->CTA_Panel.get();
  popup->titleWorld = engine::Object::Create("Title", panel)->AddComponent<engine::Text>();
  popup->descriptionText = engine::Object::Create("Description", panel)->AddComponent<engine::Text>();
  popup->price_Text = engine::Object::Create("Price", panel)->AddComponent<engine::Text>();
  // One button serves both roles here, the popup's general call and the purchase.
  popup->button_BUY = popup->CTA_Call;
  popup->parentIAP = engine::Object::Create("Card", panel);
  popup->parentRewards = engine::Object::Create("Rewards", panel);
  engine::Object* templates = engine::Object::Create("Templates", panel);
  // The templates stay out of sight under an inactive parent. The popup fills its reward row with
  // copies, which is why the marks are found below under names ending in "(Clone)".
  templates->SetActive(false);
  popup->plusTemplate = engine::Object::Create("Plus", templates);
  popup->etcTemplate = engine::Object::Create("Etc", templates);
  engine::Object* card = engine::Object::Create("CardElement", templates);
  auto* cardElement = card->AddComponent<game::CTA_CardElement>();
  cardElement->textCount = engine::Object::Create("Count", card)->AddComponent<engine::Text>();
  popup->cardTemplate = card;
  // The gem and gold templates have the same structure, a currency element with an amount text, so
  // one loop builds both.
  for (auto* field : {&popup->gemTemplate, &popup->goldTemplate}) {
    engine::Object* currency = engine::Object::Create("Currency", templates);
    auto* element = currency->AddComponent<game::CTA_CurrencyElement>();
    element->textAmount = engine::Object::Create("Amount", currency)->AddComponent<engine::Text>();
    *field = currency;
  }
  // World -1 stands here for the basic pack, which the shop keeps in a field of its own; the pack
  // for world 3 goes into the list of world packs. The type of the latter matches the offer in the
  // catalog.
  for (int world : {-1, 3}) {
    auto* pack = engine::Object::Create("Pack", &shop->object())->AddComponent<game::BuyIAP_Offer_World>();
    pack->worldUnlock = world;
    pack->type = world < 0 ? game::type_Offer::World_Infini : game::type_Offer::World_3;
    pack->m_buyButton = pack->object().AddComponent<engine::Button>();
    if (world < 0)
      shop->Offer_World_Basic = pack;
    else
      shop->Offer_World.emplace_back(pack);
  }
  Start();
  manager->ShowWORLDUnitCTA();
  ASSERT_TRUE(Showing(popup));
  EXPECT_EQ(popup->titleWorld->text, "世界 4");
  EXPECT_EQ(popup->descriptionText->text, "Unlock all the cards from World 4 instantly!");
  EXPECT_EQ(popup->price_Text->text, "¥6");
  // Exactly one pack card is placed in the popup, and the copy has lost its own selling component,
  // so it is there for display and the popup's button does the selling.
  ASSERT_EQ(popup->parentIAP->childCount(), 1u);
  EXPECT_EQ(popup->parentIAP->children()[0]->GetComponent<game::BuyIAP_Offer_World>(), nullptr);  // sold here
  std::vector<std::string> shown;
  // Reads the row in display order. Cards and currencies are recognised by their component and
  // give their text; a child with neither is a separator or the closing mark and gives its name.
  for (engine::Object* child : popup->parentRewards->children()) {
    if (auto* cards = child->GetComponent<game::CTA_CardElement>())
      shown.push_back(cards->textCount->text);
    else if (auto* currency = child->GetComponent<game::CTA_CurrencyElement>())
      shown.push_back(currency->textAmount->text);
    else
      shown.push_back(child->name());
  }
  // Three of the five elements are taken; the outfit among them shows nothing and gets no "+" mark.
  EXPECT_EQ(shown, (std::vector<std::string>{"X20", "Plus(Clone)", "+150", "Etc(Clone)"}));
}

TEST_F(CallToActionTest, AnOwnedOfferClosesItsPopupWhenItIsRefreshed) {
  // Owned before the popup ever wakes, so the first refresh already finds nothing to sell.
  Offer(game::type_Offer::Starter_Pack)->ownIT = true;
  auto* starter = Popup<game::StarterPACKCallToAction>(Kind::STARTERPACK);
  starter->price_Text = engine::Object::Create("Price", &starter->object())->AddComponent<engine::Text>();
  starter->button_BUY = starter->CTA_Call;
  Start();
  manager->ShowStarterPACKCTA();
  // The manager does show the popup; it is the refresh within these frames that closes it and
  // switches off its buy button.
  Frames(2);
  EXPECT_FALSE(Showing(starter));
  EXPECT_FALSE(starter->button_BUY->interactable);
}

TEST_F(CallToActionTest, AnOwnerOfAPremiumUnitNeverHasThePopupsSetUpRunAtItsStart) {
  Offer(game::type_Offer::Starter_Pack);
  // With no premium unit the popup fills in its price from the offer; with one owned the price
  // text stays empty, which shows that the set-up was skipped.
  for (int owned : {0, 1}) {
    SCOPED_TRACE(owned);
    game::ZqPlayerPrefs::SetInt("FutureSoldiersAmount", owned);
    auto* starter = Popup<game::StarterPACKCallToAction>(Kind::STARTERPACK);
    starter->price_Text = engine::Object::Create("Price", &starter->object())->AddComponent<engine::Text>();
    Start();
    // Goes by kind instead of through ShowStarterPACKCTA, because that shows the pack once per
    // install and would do nothing on the second pass.
    manager->ShowCallToAction(Kind::STARTERPACK);
    Frames(2);
    EXPECT_EQ(starter->price_Text->text, owned ? "" : "¥6");
    engine::Destroy(&starter->object());
    manager->callToActions.clear();
    Frames(1);
  }
}

TEST_F(CallToActionTest, APremiumUnitIsSoldByItselfAndTheShockUnitPointsToTheMembership) {
  // The unit and the bundle refer to each other: the unit lists the bundles it is part of, and the
  // bundle lists its units. Paladin is the bundle's only unit here, so gaining him is enough to
  // complete it.
  auto* bundle = Offer(game::type_Offer::Three_Premuim_Units);
  auto* paladin = engine::Object::Create("Paladin", &catalog->object())->AddComponent<game::ProductIAPPremiumUnit>();
  paladin->typeUnit = game::UnitType::Paladin;
  paladin->amountGem = 1000;
  paladin->productId = "unit.paladin";
  paladin->priceText = "¥30";
  paladin->offerLink.emplace_back(bundle);
  bundle->IAPLink.emplace_back(paladin);
  catalog->m_ProductIAP.emplace_back(paladin);
  auto* popup = Popup<game::PremiumUnitCallToAction>(Kind::PREMIUM_UNITS);
  popup->price_Text = engine::Object::Create("Price", &popup->object())->AddComponent<engine::Text>();
  popup->amountGem_Text = engine::Object::Create("Gems", &popup->object())->AddComponent<engine::Text>();
  popup->button_BUY = popup->CTA_Call;
  popup->button_VIP = engine::Object::Create("VIP", &popup->object())->AddComponent<engine::Button>();
  // Makes a bare squad card outside the menu; the kind of unit is the one thing these calls are
  // given to go by.
  auto card = [](game::UnitType kind) {
    auto* c = engine::Object::Create("Card")->AddComponent<game::SquaddieCard>();
    c->typeUnit = kind;
    return c;
  };
  Start();
  manager->ShowCallToAction(Kind::PREMIUM_UNITS);
  // For a unit sold by itself the popup shows both prices, the store's and the one in gems, and
  // hides the membership button.
  popup->InitCTAPremuimUnit(*card(game::UnitType::Paladin));
  EXPECT_EQ(popup->price_Text->text, "¥30");
  EXPECT_EQ(popup->amountGem_Text->text, "1000");
  EXPECT_FALSE(popup->button_VIP->object().activeSelf());
  // The same popup is set up again for another unit, so buttons have to be switched both ways: the
  // membership button comes back and the buy button goes.
  popup->InitCTAPremuimUnit(*card(game::UnitType::Shock));
  EXPECT_TRUE(popup->button_VIP->object().activeSelf());
  EXPECT_FALSE(popup->button_BUY->object().activeSelf());

  // The squad card's gem purchase: the unit joins and the bundle it completes counts as owned.
  manager->ShowPremiumUnit(*card(game::UnitType::Paladin));
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("PaladinsAmount", 0), 1);
  EXPECT_TRUE(paladin->ownIT);
  EXPECT_TRUE(bundle->ownIT);
  EXPECT_TRUE(popup->object().activeSelf());  // no popup shown or hidden for it
}

TEST_F(CallToActionTest, ThePassPopupIsTheRunningSeasonsAndSellsThatSeasonsPass) {
  auto* pass = engine::Object::Create("Pass", root)->AddComponent<game::BattlePassManager>();
  // Set before Start, and counted from zero: the running season is the second one, with the second
  // popup and the second pass.
  pass->currentSeasonIndex = 1;
  std::vector<game::CallToAction_BattlePass*> popups;
  for (int season = 0; season < 2; ++season) {
    // Passes and popups carry no season number; the one added at position n belongs to season n.
    // The prices, ¥40 and ¥41, reveal which pass a popup picked.
    auto* offer = engine::Object::Create("Pass", &catalog->object())->AddComponent<game::ProductIAPBattlePass>();
    offer->productId = "pass." + std::to_string(season);
    offer->priceText = "¥" + std::to_string(40 + season);
    catalog->m_ProductIAP.emplace_back(offer);
    auto* popup = Popup<game::CallToAction_BattlePass>(Kind::BATTLEPASS);
    popup->priceText = engine::Object::Create("Price", &popup->object())->AddComponent<engine::Text>();
    popup->buyButton = popup->CTA_Call;
    popups.push_back(popup);
  }
  Start();
  pass->ShowPremiumCTA();
  EXPECT_FALSE(Showing(popups[0]));
  ASSERT_TRUE(Showing(popups[1]));
  EXPECT_EQ(popups[1]->priceText->text, "¥41");
  EXPECT_TRUE(popups[1]->buyButton->interactable);
  // Buys through the popup's own button, and the pass becomes premium once the purchase has
  // answered.
  popups[1]->CTA_Call->onClick.Raise();
  Frames(30);
  EXPECT_TRUE(pass->isPremium);
  // With the pass already premium there is nothing left to sell, so the request ends with no
  // current popup.
  pass->ShowPremiumCTA();
  EXPECT_EQ(manager->GetCurrentCTA(), nullptr);
}

}  // namespace
