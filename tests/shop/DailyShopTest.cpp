// The daily shop and the gem confirmation: the day clock and its reload, the squad-card row's draw and
// prices, the free item's advance, the outfit row, the offer slots, and the one-shot gem purchase.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "shop/BuyAllSeasonal.h"
#include "shop/BuyGold_Button.h"
#include "shop/BuyIAP_Offer.h"
#include "shop/BuyIAP_Outfit.h"
#include "shop/BuyUnitCard_Button.h"
#include "shop/FreeItemCard.h"
#include "economy/LotteryReward.h"
#include "economy/SeasonalEventManager.h"
#include "economy/SeasonalRewardCard.h"
#include "economy/UI_PanelSeasonal.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPAllSeasonRewards.h"
#include "shop/ProductIAPOffer.h"
#include "shop/ProductIAPOutfit.h"
#include "shop/PurchaseValidationController.h"
#include "shop/ShopManager_Game.h"
#include "shop/ProductIAPNoAds.h"
#include "shop/UIPanel_Shop.h"
#include "shop/VIPManager.h"
#include "squad/HeroManager.h"
#include "squad/Popup_NewUnitUnlocked.h"
#include "shop/Shop_GetGems_Video.h"
#include "publisher/VQToolTimeManager.h"
#include "squad/SkinScript_Hero.h"
#include "squad/SquadManager.h"
#include "squad/SquaddieCard.h"
#include "squad/UnitStats.h"
#include "ui/UIController.h"
#include "support/TestWorld.h"
#include "ui/HintPanel.h"

namespace {

using game::CurrencyType;
using game::ShopManager_Game;
using game::ZqPlayerPrefs;
using Validation = game::PurchaseValidationController;

// Pairs a squad card's title with the picture name the flying-card test gives it, so that the
// clones of each unit can be counted apart.
struct SquaddieCardTitle {
  const char* title;
  const char* picture;
};

// Builds a small menu with a wallet, a squad of eight, the gem confirmation and the shop, all
// under a root that stays inactive. A test first adds its own objects and sets their fields, then
// calls Start, which activates the whole tree at once. The pointers below are plain handles into
// that tree; only the unit stats are owned here.
class DailyShopTest : public testing_support::WorldTest {
 protected:
  // Each test begins at noon on 10 March 2026, so a test that moves the clock to 11 March has
  // changed the day, and one that leaves it alone has not.
  DailyShopTest() {
    // The preference caches are static, so values left by an earlier test would otherwise be read
    // in this one.
    ZqPlayerPrefs::ClearCaches();
    // With both delays at zero a purchase result depends only on frames being run, not on a
    // simulated wait.
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0}})"));
    clock().SetLocal(engine::DateTime(2026, 3, 10, 12, 0, 0));
    root = engine::Object::Create("Menu");
    // Deactivated before anything is attached, so components added below are not running while
    // their fields are still being filled in.
    root->SetActive(false);
    wallet = engine::Object::Create("Wallet", root)->AddComponent<game::CurrencyManager>();
    squad = engine::Object::Create("Squad", root)->AddComponent<game::SquadManager>();
    // The order matters to tests that index the squad: cards[0] is the rifle and cards[2] the
    // sniper.
    for (const char* title : {"RIFLE", "SHOTGUN", "SNIPER", "MINIGUN", "BOW", "CROSSBOW", "REVOLVER", "SPY"}) {
      stats.push_back(std::make_unique<game::UnitStats>(title));
      auto* card = engine::Object::Create(title, &squad->object())->AddComponent<game::SquaddieCard>();
      // The card gets a raw pointer. Because the stats sit behind unique_ptr, their address stays
      // the same when the vector grows in later passes.
      card->unitStats = stats.back().get();
      // The enum names are capitalised while the titles are upper case, so the first letter is
      // kept and the rest lowered: "RIFLE" becomes "R" + "ifle" = "Rifle". The result is
      // dereferenced unchecked, so a title added to the list must name a unit type.
      card->typeUnit = *game::ParseUnitType(std::string(1, title[0]) + ToLower(title + 1));
      squad->cards.emplace_back(card);
    }
    engine::Object* popupHolder = engine::Object::Create("PURCHASE VALIDATION SYSTEM", root);
    confirmation = popupHolder->AddComponent<Validation>();
    engine::Object* popup = engine::Object::Create("PopUp", popupHolder);
    // Starts hidden, so an active popup later in a test means that a request really opened it.
    popup->SetActive(false);
    confirmation->popUp = popup;
    confirmation->price = engine::Object::Create("Price", popupHolder)->AddComponent<engine::Text>();
    confirmation->title = engine::Object::Create("Title", popupHolder)->AddComponent<engine::Text>();
    shopObject = engine::Object::Create("Shop", root);
    shop = shopObject->AddComponent<ShopManager_Game>();
    // Both ends of the range are 15, which makes the random number of copies a constant. The last
    // two numbers are the price of one copy in gold and in gems: 15 copies cost 15 * 20 = 300 gold
    // or 15 * 3 = 45 gems.
    shop->defaultRare = {game::rareteCard::Common, {15.0f, 15.0f}, 20, 3};
  }
  // The publisher configuration is set through static calls and would outlive the test, so the
  // defaults are put back, also after a test that made purchases fail.
  ~DailyShopTest() override { engine::PublisherSdk::UseDefaults(); }

  // The cast to unsigned char is needed because std::tolower is undefined for a negative char
  // value. The string is taken by value and changed in place.
  static std::string ToLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // Call this once the test's objects are wired up. Activating the root brings the tree to life,
  // and the single frame lets work due on the first update run.
  void Start() {
    root->SetActive(true);
    Frames(1);
  }
  // Writes the saved balance and the live one together, so the two agree whichever of them the
  // code under test reads. It replaces the balance rather than adding to it.
  void SetGems(int gems) {
    ZqPlayerPrefs::SetInt(game::CurrencyManager::kGemsKey, gems);
    wallet->totalHardCurrency = gems;
  }
  // Appends to the shop's list in call order, so list position and slot index agree only when
  // slots are created from 0 upwards. After a lone Slot(1) the slot is at position 0 but still has
  // index 1, which decides its keys and its price.
  game::BuyUnitCard_Button* Slot(int index) {
    engine::Object* o = engine::Object::Create("Slot" + std::to_string(index), shopObject);
    auto* slot = o->AddComponent<game::BuyUnitCard_Button>();
    slot->index = index;
    slot->buttonItem = o->AddComponent<engine::Button>();
    shop->listCards_Shop.emplace_back(slot);
    return slot;
  }
  // A pack paid in gems that grants gold, so the payment and the grant show up in two different
  // balances and can be checked separately.
  game::BuyGold_Button* GemPricedGoldPack(int price, int gold) {
    auto* pack = engine::Object::Create("Gold", shopObject)->AddComponent<game::BuyGold_Button>();
    pack->typeBuy = CurrencyType::Hard;
    pack->priceItem = price;
    pack->itemAmount = gold;
    return pack;
  }
  // Gives the text last shown as a hint, or an empty string when the panel has no text object.
  static std::string Toast() { return game::HintPanel::Instance()->text ? game::HintPanel::Instance()->text->text : ""; }
  static std::string Stored(const std::string& key) { return engine::SettingsStore::Current().GetString(key, ""); }

  engine::Object* root = nullptr;
  engine::Object* shopObject = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::SquadManager* squad = nullptr;
  Validation* confirmation = nullptr;
  ShopManager_Game* shop = nullptr;
  // Owns the stats that the squad cards point to, so it must keep them for as long as a test uses
  // the cards.
  std::vector<std::unique_ptr<game::UnitStats>> stats;
};

// ---- the day clock -------------------------------------------------------------------------------------

TEST_F(DailyShopTest, TheShopReloadsOnAnyChangeOfDateAndOnceForAnUnreadableDate) {
  // One visit to the shop: what the store held before, the time of the visit, and whether the
  // daily marks must be cleared.
  struct Case {
    const char* stored;  // nullptr: first run
    engine::DateTime now;
    bool reloads;
  };
  // The rows sit on the edges of the rule. The last second of the same date does not reload, while
  // one second later, at midnight, does. A clock set back a day reloads too, and 10 April against
  // 10 March shows that the whole date is compared, not just the day of the month.
  const Case cases[] = {
      {nullptr, engine::DateTime(2026, 3, 10, 12, 0, 0), false},
      {"2026-03-10T08:00:00", engine::DateTime(2026, 3, 10, 23, 59, 59), false},
      {"2026-03-10T23:59:59", engine::DateTime(2026, 3, 11, 0, 0, 0), true},
      {"2026-03-10T08:00:00", engine::DateTime(2026, 3, 9, 12, 0, 0), true},
      {"2026-03-10T08:00:00", engine::DateTime(2026, 4, 10, 8, 0, 0), true},
      {"10/03/2026 08:00:00 PM", engine::DateTime(2026, 3, 10, 12, 0, 0), true},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "first run");
    if (c.stored) {
      engine::SettingsStore::Current().SetString(ShopManager_Game::Key_StoreReload, c.stored);
      // The first-run flag and the stored date are set together: 1 with a date for a returning
      // player, 0 with the key deleted for a new one. Leaving either from the previous row would
      // mix the two situations.
      ZqPlayerPrefs::SetInt(ShopManager_Game::FirstTime_StoreReload, 1);
    } else {
      engine::SettingsStore::Current().DeleteKey(ShopManager_Game::Key_StoreReload);
      ZqPlayerPrefs::SetInt(ShopManager_Game::FirstTime_StoreReload, 0);
    }
    clock().SetLocal(c.now);
    // All three marks are set to "done today" before each row, so a reload is visible as a change
    // to 0 and its absence as a 1 left in place.
    ZqPlayerPrefs::SetInt(ShopManager_Game::Key_Card, 1);
    ZqPlayerPrefs::SetInt(ShopManager_Game::Key_Skin, 1);
    ZqPlayerPrefs::SetInt(ShopManager_Game::Key_AlreadyBoughtOffer, 1);
    shop->InitTime();
    // The default of -1 differs from both expected values, so a deleted key could not pass for a
    // cleared mark.
    EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Card, -1), c.reloads ? 0 : 1);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Skin, -1), c.reloads ? 0 : 1);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_AlreadyBoughtOffer, -1), c.reloads ? 0 : 1);
    // Whatever was stored, a readable date is stored afterwards, so an unreadable one reloads only once.
    engine::DateTime stored;
    EXPECT_TRUE(engine::DateTime::TryParse(Stored(ShopManager_Game::Key_StoreReload), stored));
    // Only a reload has to store the current time. In the other rows it is enough that the stored
    // text can be parsed.
    if (c.reloads) {
      EXPECT_EQ(stored, c.now);
    }
  }
}

TEST_F(DailyShopTest, TheCountdownShowsTheTimeLeftUntilTheLastSecondOfTheLocalDay) {
  // 3725 seconds is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. A negative remainder is shown as zero
  // instead of with a minus sign.
  EXPECT_EQ(ShopManager_Game::CountdownText(3725), "01:02:05");
  EXPECT_EQ(ShopManager_Game::CountdownText(0), "00:00:00");
  EXPECT_EQ(ShopManager_Game::CountdownText(-3), "00:00:00");
  Start();
  // The delay counts to 23:59:59, not to midnight, so it is already 0 in the last second. One
  // second later a new day begins with 24 * 3600 - 1 = 86399 seconds left, and the same InitTime
  // call clears the card mark.
  clock().SetLocal(engine::DateTime(2026, 3, 10, 23, 59, 59));
  shop->InitTime();
  EXPECT_EQ(shop->delay, 0);
  clock().SetLocal(engine::DateTime(2026, 3, 11, 0, 0, 0));
  shop->InitTime();
  EXPECT_EQ(shop->delay, 86399);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Card, -1), 0);
}

TEST_F(DailyShopTest, TheClockIsReadAgainWhenTheApplicationComesBack) {
  Start();
  ZqPlayerPrefs::SetInt(ShopManager_Game::Key_Card, 1);
  clock().SetLocal(engine::DateTime(2026, 3, 11, 9, 0, 0));
  // The date has already changed when the application is paused, yet going to the background
  // leaves the mark at 1. Only the call with false, on the way back, reads the clock and reloads.
  shop->OnApplicationPause(true);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Card, -1), 1);
  shop->OnApplicationPause(false);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Card, -1), 0);
}

// ---- the gem confirmation ------------------------------------------------------------------------------

TEST_F(DailyShopTest, AConfirmedGemPurchasePaysAndGrantsOnceWhateverThePresses) {
  auto* pack = GemPricedGoldPack(50, 1000);
  pack->itemTitle = engine::Object::Create("Title", &pack->object())->AddComponent<engine::Text>();
  // Mixed case on purpose: the confirmation shows the title in capitals.
  pack->itemTitle->text = "Gold bag";
  Start();
  SetGems(200);
  pack->AskValidation();
  EXPECT_EQ(wallet->totalHardCurrency, 200) << "nothing is paid before the confirmation";
  EXPECT_EQ(confirmation->title->text, "获得 :\nGOLD BAG ?");
  ASSERT_TRUE(confirmation->popUp->activeSelf());
  // Two presses in a row and a third after the guard has run out. The guard alone could not stop
  // the third, so the request itself must be gone after the first success. The balance therefore
  // drops once, from 200 to 150.
  confirmation->ValidatePurchase();
  confirmation->ValidatePurchase();
  Frames(120);  // past the guard
  confirmation->ValidatePurchase();
  Frames(30);
  EXPECT_EQ(wallet->totalHardCurrency, 150);
  EXPECT_EQ(wallet->totalCurrency, 1000);
  EXPECT_FALSE(confirmation->HasPending());
}

TEST_F(DailyShopTest, AConfirmationWithTooFewGemsBuysNothingAndStaysOpen) {
  auto* pack = GemPricedGoldPack(50, 1000);
  Start();
  SetGems(60);
  pack->AskValidation();
  // The balance is checked twice, on opening and on confirming. With 60 gems the popup opens for a
  // price of 50; spending 20 behind it leaves 40, so only the second check can refuse.
  ASSERT_TRUE(wallet->RemoveCurrency(20, CurrencyType::Hard, false));
  confirmation->ValidatePurchase();
  Frames(30);
  EXPECT_EQ(Toast(), Validation::kNotEnoughGems);
  EXPECT_EQ(wallet->totalHardCurrency, 40);
  EXPECT_EQ(wallet->totalCurrency, 0);
  // The request is kept after the refusal, so the player can confirm again without going back to
  // the button.
  EXPECT_TRUE(confirmation->HasPending());
  EXPECT_TRUE(confirmation->popUp->activeSelf());
}

TEST_F(DailyShopTest, AGemButtonTooDearForTheBalanceShowsTheToastAndNoConfirmation) {
  auto* pack = GemPricedGoldPack(50, 1000);
  Start();
  // One gem short of the price. Here the button itself refuses, before any request reaches the
  // confirmation, and the toast text comes from the button's own constant.
  SetGems(49);
  pack->AskValidation();
  EXPECT_EQ(Toast(), game::ButtonShop::kNotEnoughGems);
  EXPECT_FALSE(confirmation->popUp->activeSelf());
}

TEST_F(DailyShopTest, AFreeConfirmationSkipsTheBalanceAndAGoneRequesterBuysNothing) {
  Start();
  int runs = 0;
  // The confirm callback counts its runs and returns true, so the counter tells exactly how often
  // a purchase went through. No gems are given to the wallet, since a price of 0 must not depend
  // on the balance.
  Validation::Request free;
  free.requester = engine::Ref<engine::Component>(shop);
  free.price = 0;
  free.confirm = [&runs] { return ++runs > 0; };
  confirmation->OpenPopUp(free);
  EXPECT_EQ(confirmation->price->text, Validation::kFree);
  confirmation->ValidatePurchase();
  EXPECT_EQ(runs, 1);

  // Waits out the guard left by the first confirmation. Without this the next press could be
  // ignored for that reason, and the check on the destroyed requester would prove nothing.
  Frames(120);
  engine::Object* gone = engine::Object::Create("Gone", root);
  // A copy of the free request, changed only in its requester. It shares the same counter, so a
  // count still at 1 after the press means the callback was not run.
  Validation::Request request = free;
  request.requester = engine::Ref<engine::Component>(gone->AddComponent<game::FreeItemCard>());
  confirmation->OpenPopUp(request);
  // Destroyed while the popup is open, as when the button that asked disappears before the player
  // answers.
  engine::DestroyImmediate(gone);
  confirmation->ValidatePurchase();
  EXPECT_EQ(runs, 1);
}

TEST_F(DailyShopTest, TheConfirmationChargesForTheRequesterOnlyWhenThePurchaseStillApplied) {
  Start();
  for (bool applies : {false, true}) {
    SetGems(100);
    // The guard from the previous pass must have run out, or the confirmation in the second pass
    // could be swallowed.
    Frames(120);
    Validation::Request request;
    request.kind = Validation::Kind::ButtonSlot;
    request.requester = engine::Ref<engine::Component>(shop);
    request.price = 30;
    // With this set the confirmation takes the price itself, and only after the callback has
    // returned true. A callback that returns false leaves all 100 gems; one that returns true
    // leaves 100 - 30 = 70.
    request.chargeHere = true;
    request.confirm = [applies] { return applies; };
    confirmation->OpenPopUp(request);
    confirmation->ValidatePurchase();
    EXPECT_EQ(wallet->totalHardCurrency, applies ? 70 : 100);
  }
}

TEST_F(DailyShopTest, TheSeasonalTopUpIsATenthOfTheShortfallRoundedToEvenAndAtLeastOne) {
  // The shortfall is 120 - 95 = 25, a tenth is 2.5, and the half goes to the even 2. The next line
  // has 3.5, which goes to the even 4, so plain rounding up or cutting off would fail one of the
  // two. No shortfall still costs 1.
  EXPECT_EQ(Validation::SeasonalTopUpPrice(120, 95), 2);
  EXPECT_EQ(Validation::SeasonalTopUpPrice(120, 85), 4);
  EXPECT_EQ(Validation::SeasonalTopUpPrice(120, 120), 1);
  EXPECT_EQ(Validation::SeasonalTopUpPrice(120, 0), 12);
}

// ---- squad cards ---------------------------------------------------------------------------------------

TEST_F(DailyShopTest, EachSlotIsPricedByItsPlaceTheCopiesAndTheRarity) {
  for (int i = 0; i < 5; ++i) Slot(i);
  // Far enough that all the slots are on sale; below the third world only the first two are drawn.
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 4);
  Start();
  shop->InitCards();
  struct Expect {
    int slot, price;
    CurrencyType currency;
  };
  // Slot 0 is free, slots 1 and 3 cost 15 * 20 = 300 gold, and slot 4 costs 15 * 3 = 45 gems. The
  // copies are the same throughout, so the differences come from the slot's place alone.
  for (const Expect& e : {Expect{0, 0, CurrencyType::Soft}, Expect{1, 15 * 20, CurrencyType::Soft},
                          Expect{3, 15 * 20, CurrencyType::Soft}, Expect{4, 15 * 3, CurrencyType::Hard}}) {
    const game::BuyUnitCard_Button* slot = shop->listCards_Shop[static_cast<std::size_t>(e.slot)].get();
    EXPECT_EQ(slot->itemAmount, 15) << e.slot;
    EXPECT_EQ(slot->priceItem, e.price) << e.slot;
    EXPECT_EQ(slot->typeBuy, e.currency) << e.slot;
  }
}

TEST_F(DailyShopTest, CopiesAreCutDownToAMultipleOfFive) {
  game::BuyUnitCard_Button* slot = Slot(1);
  Start();
  // Each range lies between two neighbouring multiples of five, so whatever is drawn, the result
  // is the same: 7 to 9 gives 5, 10 to 14 gives 10, and 0 to 4 gives 0. That makes an exact check
  // possible on a random draw.
  for (auto [low, high, copies] : {std::tuple{7.0f, 9.0f, 5}, std::tuple{0.0f, 4.0f, 0}, std::tuple{10.0f, 14.0f, 10}}) {
    shop->defaultRare.rangeCards = {low, high};
    for (int draw = 0; draw < 20; ++draw) {
      // Draws for this slot and writes the count under the slot's own key, which is why the check
      // reads the preference and not the slot's field.
      slot->EditPlayerPerfs(*squad->cards[0]);
      EXPECT_EQ(ZqPlayerPrefs::GetInt(slot->CountKey(), -1), copies) << low << ".." << high;
    }
  }
}

TEST_F(DailyShopTest, TheCardsAreDrawnOnceADayAndAgainOnceOnReachingTheThirdWorld) {
  for (int i = 0; i < 4; ++i) Slot(i);
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 2);
  // A count that the fixture's range of exactly 15 cannot produce. As long as 35 is still there,
  // slot 2 has not been drawn.
  ZqPlayerPrefs::SetInt("CountCard_2", 35);
  Start();
  shop->InitCards();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("CountCard_2", 0), 35) << "below the third world only two slots are sold";
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Card, 0), 1);

  // The same day the slots are restored from their keys, sold state included.
  engine::SettingsStore::Current().SetString("EnumUnit_0", "Sniper");
  // Marking the slot as sold makes a redraw visible, because drawing again clears the mark while
  // restoring keeps it. The unit written to slot 0's key above serves the same end.
  shop->listCards_Shop[1]->SetAlreadyBought(true);
  shop->InitCards();
  EXPECT_EQ(shop->listCards_Shop[0]->cardUnit->typeUnit, game::UnitType::Sniper);
  EXPECT_TRUE(shop->listCards_Shop[1]->alreadyBought);

  // The day's mark is still 1 here, so only the arrival in the third world can cause this draw. It
  // overwrites the 35 in slot 2 and puts slot 1 back on sale.
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 3);
  shop->InitCards();
  EXPECT_FALSE(shop->listCards_Shop[1]->alreadyBought) << "the first build in the third world draws again";
  EXPECT_NE(ZqPlayerPrefs::GetInt("CountCard_2", 35), 35);
  // Sold once more, to tell a second build in the third world from the first: the extra draw must
  // not repeat on every visit.
  shop->listCards_Shop[1]->SetAlreadyBought(true);
  shop->InitCards();
  EXPECT_TRUE(shop->listCards_Shop[1]->alreadyBought) << "only once";

  // Clears the day's marks directly, without moving the clock, so the next EditCards has to draw.
  shop->Reload();
  shop->EditCards();
  EXPECT_FALSE(shop->listCards_Shop[1]->alreadyBought) << "a new day draws again";
}

TEST_F(DailyShopTest, AStoredKindTheShopCannotSellRestoresARifleAndADamagedCountSellsNothing) {
  game::BuyUnitCard_Button* slot = Slot(0);
  game::BuyUnitCard_Button* priced = Slot(1);
  // A negative count is read as 0 copies. The price follows from the count, so it is 0 as well and
  // not a negative amount.
  ZqPlayerPrefs::SetInt(priced->CountKey(), -5);
  Start();
  priced->InitCard();
  EXPECT_EQ(priced->itemAmount, 0);
  EXPECT_EQ(priced->priceItem, 0);
  // Two named kinds and one text that is no kind at all. All three must leave the slot with a real
  // card, since an empty one would have nothing to show or sell.
  for (const char* stored : {"None", "Shock", "NotAUnit"}) {
    engine::SettingsStore::Current().SetString(slot->KindKey(), stored);
    slot->InitCard();
    ASSERT_NE(slot->cardUnit.get(), nullptr);
    EXPECT_EQ(slot->cardUnit->typeUnit, game::UnitType::Rifle) << stored;
  }
}

TEST_F(DailyShopTest, AGoldSlotBoughtAddsItsCopiesOnceAndANeverOwnedUnitIsRecorded) {
  game::BuyUnitCard_Button* slot = Slot(1);
  Start();
  game::SquaddieCard* sniper = squad->GetCard(game::UnitType::Sniper);
  // Passing the card bypasses the random draw, so the test knows which unit's copies to look at.
  slot->InitCard(*sniper);
  wallet->AddCurrency(1000, 0.0f, CurrencyType::Soft, false, nullptr, false);
  Frames(2);
  // A gold price is paid at once, with no popup in between, so the second call is a real second
  // attempt. It must neither add copies nor take gold: 15 copies and 1000 - 300 = 700 gold remain.
  slot->AskValidation();
  slot->AskValidation();
  EXPECT_EQ(sniper->GetEXP(), 15);
  EXPECT_EQ(wallet->totalCurrency, 1000 - 300);
  // Written because the sniper had no copies before this purchase. The stored value is the unit's
  // title, not the name of its enum value.
  EXPECT_EQ(Stored(game::BuyUnitCard_Button::kLastUnlockedUnitKey), "SNIPER");
  EXPECT_FALSE(slot->buttonItem->interactable);

  // Leaves 700 - 600 = 100 gold, less than the 300 of the next slot. A fresh slot is used because
  // the first is sold and would refuse for that reason instead.
  ASSERT_TRUE(wallet->RemoveCurrency(600, CurrencyType::Soft, false));
  game::BuyUnitCard_Button* dear = Slot(2);
  dear->InitCard(*sniper);
  dear->AskValidation();
  EXPECT_EQ(Toast(), game::ButtonShop::kNotEnoughGold);
  EXPECT_FALSE(dear->alreadyBought);
}

// ---- the free item -------------------------------------------------------------------------------------

TEST_F(DailyShopTest, AnOrderedFreeItemWaitsUntilClaimedThenTheRandomListTakesOver) {
  auto* free = engine::Object::Create("Free", shopObject)->AddComponent<game::FreeItemCard>();
  using Type = game::FreeItemCard::FreeItemType;
  // Builds a list entry from a kind and an amount; the other fields keep their defaults.
  auto item = [](Type type, int count) {
    game::FreeItemCard::FreeItem i;
    i.type = type;
    i.count = count;
    return i;
  };
  free->freeItemsInOrder = {item(Type::Gems, 20), item(Type::Gold, 500), item(Type::Gems, 30)};
  // A single entry makes the random pick certain, and 77 appears nowhere in the ordered list, so
  // the amount alone tells which list is in use.
  free->freeItemsRandom = {item(Type::Gold, 77)};
  shop->freeItemCard = free;
  Start();
  EXPECT_EQ(free->currentCount, 20);
  free->PickNextItem();
  EXPECT_EQ(free->currentCount, 20) << "unclaimed, the first item stays";
  // Claimed twice, but the balance grows by 20 only once. The claim is also what allows the next
  // PickNextItem to move on.
  free->GetItem();
  free->GetItem();
  EXPECT_EQ(wallet->totalHardCurrency, 20);
  free->PickNextItem();
  EXPECT_EQ(free->currentCount, 500);
  EXPECT_TRUE(free->IsAvailable());
  free->GetItem();
  free->PickNextItem();
  EXPECT_EQ(free->currentCount, 30);
  // The item of 30 was never claimed, yet it is replaced. Only the last ordered item behaves so;
  // the first one above stayed until it was taken.
  free->PickNextItem();
  EXPECT_EQ(free->currentCount, 77) << "the last ordered item gives way whether claimed or not";
  EXPECT_TRUE(free->IsAvailable());
  EXPECT_EQ(shop->GetFreeItems(), 1);
}

TEST_F(DailyShopTest, AFreeCardOfANeverOwnedUnitShowsTheNewUnitPopupAndAddsItsCopies) {
  auto* free = engine::Object::Create("Free", shopObject)->AddComponent<game::FreeItemCard>();
  game::FreeItemCard::FreeItem card;
  card.type = game::FreeItemCard::FreeItemType::SquadCard;
  card.count = 5;
  card.isNew = true;
  // Two identical entries, isNew included, so the different popup result in the second half comes
  // from the unit's state and not from the item.
  free->freeItemsInOrder = {card, card};
  shop->freeItemCard = free;
  engine::Object* popupObject = engine::Object::Create("NewUnit", root);  // hides itself when it wakes
  free->newUnitPopup = popupObject->AddComponent<game::Popup_NewUnitUnlocked>();
  Start();
  game::SquaddieCard* unit = squad->cards[2].get();  // the sniper, never owned
  ASSERT_EQ(unit->GetEXP(), 0);
  // Chosen by hand, to fix which unit is given; the same is done again after the next pick.
  free->cardUnit = unit;
  free->GetItem();
  EXPECT_TRUE(popupObject->activeSelf());
  EXPECT_EQ(unit->GetEXP(), 5);

  // An owned unit's copies come without the popup.
  popupObject->SetActive(false);
  free->PickNextItem();
  free->cardUnit = unit;
  free->GetItem();
  EXPECT_FALSE(popupObject->activeSelf());
  EXPECT_EQ(unit->GetEXP(), 10);
}

// ---- outfits -------------------------------------------------------------------------------------------

TEST_F(DailyShopTest, AnOutfitIsSoldForFourHundredGemsUnlessItsPriceIsThreeHundred) {
  auto* outfit = engine::Object::Create("Outfit", shopObject)->AddComponent<game::BuyIAP_Outfit>();
  outfit->priceText_Currency = engine::Object::Create("Price", &outfit->object())->AddComponent<engine::Text>();
  auto* skin = engine::Object::Create("Skin", root)->AddComponent<game::SkinScript_Hero>();
  skin->type = game::skinType::Banana;
  Start();
  // Init rewrites the skin itself, both price and way of paying. 300 is kept, anything else here
  // becomes 400, and gold or store purchases turn into gem purchases. The last pass leaves the
  // skin at 400, which is the price used further down.
  for (auto [before, buy, after] : {std::tuple{300, game::typeBuy::Gold, 300}, std::tuple{5000, game::typeBuy::Gold, 400},
                                    std::tuple{0, game::typeBuy::IAP, 400}}) {
    skin->priceBuy = before;
    skin->AchatType = buy;
    outfit->Init(*skin, false);
    EXPECT_EQ(skin->priceBuy, after);
    EXPECT_EQ(skin->AchatType, game::typeBuy::Gem);
    EXPECT_EQ(outfit->priceText_Currency->text, std::to_string(after));
  }
  // The slot remembers its skin as the number of the enum value, so reordering the enum would
  // change what a saved slot restores.
  EXPECT_EQ(ZqPlayerPrefs::GetInt(outfit->SaveKey(), -1), static_cast<int>(game::skinType::Banana));

  // One gem short is refused before the confirmation opens. Exactly 400 is enough and leaves a
  // balance of 0.
  SetGems(399);
  outfit->TryBuy();
  EXPECT_EQ(Toast(), game::BuyIAP_Outfit::kNotEnoughGems);
  EXPECT_FALSE(confirmation->popUp->activeSelf());
  SetGems(400);
  outfit->TryBuy();
  confirmation->ValidatePurchase();
  EXPECT_TRUE(skin->ownIt);
  EXPECT_EQ(wallet->totalHardCurrency, 0);
}

TEST_F(DailyShopTest, AFailedPurchaseGrantsNothing) {
  auto* catalog = engine::Object::Create("Catalog", root)->AddComponent<game::ProductCatalog>();
  auto* outfit = engine::Object::Create("OutfitOffer", &catalog->object())->AddComponent<game::ProductIAPOutfit>();
  outfit->type = game::skinType::Banana;
  outfit->productId = "outfit.banana";
  catalog->m_ProductIAP.emplace_back(outfit);
  // Replaces the fixture's configuration, so the two zero delays have to be repeated along with
  // the forced failure.
  ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(
      R"({"purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0, "outcome": "failed"}})"));
  Start();
  Frames(5);
  catalog->RequestProduct(*outfit);
  // The result arrives over frames even with no delay. Without running them, the checks for
  // "nothing granted" would pass before the failure had been handled.
  Frames(30);
  EXPECT_FALSE(outfit->ownIT);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("1_OwnIt", 0), 0);
  EXPECT_TRUE(catalog->alreadyBuyedProduct.empty());
}

TEST_F(DailyShopTest, TheOutfitRowIsDrawnOnceADayAndRestoredFromItsSlotKeys) {
  engine::Object* heroObject = engine::Object::Create("Hero", root);
  auto* hero = heroObject->AddComponent<game::HeroManager>();
  // The basic skin is in the list as well, but the draw must pass over it; it serves only as the
  // fallback at the end.
  for (game::skinType type : {game::skinType::Normal, game::skinType::Banana, game::skinType::DarkLord}) {
    auto* skin = engine::Object::Create("Skin", heroObject)->AddComponent<game::SkinScript_Hero>();
    skin->type = type;
    skin->AchatType = game::typeBuy::Gold;
    hero->listSkins.emplace_back(skin);
  }
  auto* outfit = engine::Object::Create("Outfit", shopObject)->AddComponent<game::BuyIAP_Outfit>();
  // This number is the prefix of the slot's key, "7_SaveSkin".
  outfit->IDSkin_Shop = 7;
  shop->outfitList.emplace_back(outfit);
  Start();
  ShopManager_Game::InitSkin();
  ASSERT_NE(outfit->skinToBuy.get(), nullptr);
  const game::skinType drawn = outfit->skinToBuy->type;
  EXPECT_NE(drawn, game::skinType::Normal);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("7_SaveSkin", -1), static_cast<int>(drawn));
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_Skin, 0), 1);

  // The day's mark is already 1, so the next InitSkin restores from the key instead of drawing.
  // 999 matches no skin in the hero's list, which leads to the basic one.
  ZqPlayerPrefs::SetInt("7_SaveSkin", 999);
  ShopManager_Game::InitSkin();
  EXPECT_EQ(outfit->skinToBuy->type, game::skinType::Normal) << "an unknown stored skin restores the basic one";
}

TEST_F(DailyShopTest, TheShopPageShowsTheNoAdsReplacementForAVipAndHidesAnOwnedWorldPack) {
  auto* catalog = engine::Object::Create("Catalog", root)->AddComponent<game::ProductCatalog>();
  auto* noAds = engine::Object::Create("NoAds", &catalog->object())->AddComponent<game::ProductIAPNoAds>();
  auto* pack = engine::Object::Create("Pack", &catalog->object())->AddComponent<game::ProductIAPOffer>();
  // The card placed under the pack's element below has the same type. That shared type links the
  // page element to the catalogue offer whose ownership hides it.
  pack->type = game::type_Offer::World_5;
  catalog->m_ProductIAP = {engine::Ref<game::ProductIAP>(noAds), engine::Ref<game::ProductIAP>(pack)};
  auto* vip = engine::Object::Create("VIP", root)->AddComponent<game::VIPManager>();
  engine::Object* pageObject = engine::Object::Create("Page", shopObject);
  auto* page = pageObject->AddComponent<game::UIPanel_Shop>();
  page->noAdsReplacement = engine::Object::Create("NoAdsDone", pageObject);
  page->worldPackElement = engine::Object::Create("WorldPack", pageObject);
  page->worldPackReplacement = engine::Object::Create("WorldPackDone", pageObject);
  engine::Object::Create("Card", page->worldPackElement.get())->AddComponent<game::BuyIAP_Offer_World>()->type =
      game::type_Offer::World_5;
  Start();
  vip->isVIP = false;
  page->ReorganizeShop();
  EXPECT_FALSE(page->noAdsReplacement->activeSelf());
  EXPECT_TRUE(page->worldPackElement->activeSelf());
  EXPECT_FALSE(page->worldPackReplacement->activeSelf());
  // The no-ads offer itself is left unowned, so its replacement can only appear because of the VIP
  // state. The world pack, by contrast, is switched by owning it.
  vip->isVIP = true;
  pack->ownIT = true;
  page->ReorganizeShop();
  EXPECT_TRUE(page->noAdsReplacement->activeSelf()) << "a VIP sees no ads whether or not the offer is owned";
  EXPECT_FALSE(page->worldPackElement->activeSelf());
  EXPECT_TRUE(page->worldPackReplacement->activeSelf());
  page->setOpen();
  EXPECT_TRUE(shop->ShopIsOpen);
  // Hiding the page is enough to mark the shop as closed; no separate call is made. The flag
  // matters beyond the page, because purchased cards fly only while it is set.
  pageObject->SetActive(false);
  EXPECT_FALSE(shop->ShopIsOpen);
}

TEST_F(DailyShopTest, TheSeasonalBlockSellsHalloweensRewardsWhileSomeAreLeftInANormalEvent) {
  using Event = game::SeasonalEventType;
  using Mode = game::SeasonalEventMode;
  auto* catalog = engine::Object::Create("Catalog", root)->AddComponent<game::ProductCatalog>();
  auto* halloween =
      engine::Object::Create("AllHalloween", &catalog->object())->AddComponent<game::ProductIAPAllHalloweenRewards>();
  auto* christmas =
      engine::Object::Create("AllChristmas", &catalog->object())->AddComponent<game::ProductIAPAllChristmasRewards>();
  catalog->m_ProductIAP = {engine::Ref<game::ProductIAP>(christmas), engine::Ref<game::ProductIAP>(halloween)};
  // Created outside the inactive root, so it is already active before Start.
  auto* events = engine::Object::Create("Events")->AddComponent<game::SeasonalEventManager>();
  auto* frame = engine::Object::Create("UI", root)->AddComponent<game::UIController>();
  auto* panel = engine::Object::Create("HALLOWEEN", &frame->object())->AddComponent<game::UI_PanelHalloween>();
  panel->PanelName = game::UIPanelName::HALLOWEEN;
  std::vector<game::SeasonalRewardCard*> rewards;
  for (int i = 0; i < 2; ++i) {
    auto hat = std::make_unique<game::LotteryReward>();
    hat->title = "HAT_" + std::to_string(i);
    hat->isUnique = true;
    rewards.push_back(engine::Object::Create("Reward", &panel->object())->AddComponent<game::SeasonalRewardCard>());
    // The raw pointer is taken before ownership moves to the world's assets on the next line. The
    // object stays at the same address, so the card's pointer remains valid.
    rewards.back()->reward = hat.get();
    world().assets()[hat->title] = std::move(hat);
    panel->seasonalRewards.emplace_back(rewards.back());
  }
  frame->UIPanels = {panel};
  engine::Object* pageObject = engine::Object::Create("Page", shopObject);
  auto* page = pageObject->AddComponent<game::UIPanel_Shop>();
  page->seasonalElementContainer = engine::Object::Create("Seasonal", pageObject);
  // Order counts: element 0 is Halloween's block and element 1 is Christmas's, and the checks
  // below use these positions.
  for (const char* name : {"HalloweenBlock", "ChristmasBlock"})
    page->seasonalElements.emplace_back(engine::Object::Create(name, page->seasonalElementContainer.get()));
  auto* buyAll = engine::Object::Create("BuyAll", root)->AddComponent<game::BuyAllHalloween>();
  buyAll->priceText = engine::Object::Create("Price", &buyAll->object())->AddComponent<engine::Text>();
  // Set before Start, since the buy-all control is checked right after the first frame.
  halloween->priceText = "¥25";
  Start();
  EXPECT_EQ(buyAll->priceText->text, "¥25") << "the buy-all control shows the catalogue's offer";

  // The "Halloween" row is the only one that shows the block. Each Halloween row after it breaks
  // one condition: the mode, the rewards left, or the unowned offer.
  const struct {
    const char* what;
    Event event;
    Mode mode;
    int rewardsOwned;
    bool offerOwned;
    bool shown;
  } cases[] = {
      {"no event", Event::None, Mode::Normal, 0, false, false},
      {"Halloween", Event::Halloween, Mode::Normal, 1, false, true},
      {"a limited event", Event::Halloween, Mode::Limited, 0, false, false},
      {"every reward owned", Event::Halloween, Mode::Normal, 2, false, false},
      {"the offer owned", Event::Halloween, Mode::Normal, 0, true, false},
      {"Christmas, whose offer is not on sale", Event::Christmas, Mode::Normal, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events->currentSeasonalEventType = c.event;
    events->currentSeasonalEventMode = c.mode;
    // Marks the first rewardsOwned cards as owned: with 1, card 0 is owned and card 1 is not, so
    // something is still left to sell.
    for (int i = 0; i < 2; ++i) rewards[static_cast<std::size_t>(i)]->isOwned = i < c.rewardsOwned;
    halloween->ownIT = c.offerOwned;
    // Starts from the opposite of the expected state, so ReorganizeShop has to switch the
    // container itself; a call that did nothing would fail in every row.
    page->seasonalElementContainer->SetActive(!c.shown);
    page->ReorganizeShop();
    EXPECT_EQ(page->seasonalElementContainer->activeSelf(), c.shown);
    EXPECT_EQ(page->seasonalElements[0]->activeSelf(), c.shown);
    EXPECT_FALSE(page->seasonalElements[1]->activeSelf());
  }

  // Obtaining the offer makes every reward not owned yet collectable.
  rewards[0]->isOwned = true;
  rewards[1]->isOwned = false;
  catalog->GrantAsBought(*halloween);
  EXPECT_TRUE(halloween->ownIT);
  EXPECT_FALSE(rewards[0]->isCollectable);
  EXPECT_TRUE(rewards[1]->isCollectable);
  EXPECT_FALSE(buyAll->object().activeSelf()) << "nothing is left to sell";
}

// ---- offer slots ---------------------------------------------------------------------------------------

TEST_F(DailyShopTest, TheMainSlotWalksTheOffersInOrderAndStaysEmptyOnceEveryOfferIsOwned) {
  auto* catalog = engine::Object::Create("Catalog", root)->AddComponent<game::ProductCatalog>();
  std::vector<game::BuyIAP_Offer*> cards;
  // The catalogue and the shop list are filled in the same order, Ninja first, and the walk
  // through the offers follows it.
  for (game::type_Offer type : {game::type_Offer::Ninja_Pack, game::type_Offer::MiniGun_Pack}) {
    auto* offer = engine::Object::Create("Offer", &catalog->object())->AddComponent<game::ProductIAPOffer>();
    offer->type = type;
    catalog->m_ProductIAP.emplace_back(offer);
    auto* card = engine::Object::Create("Card", shopObject)->AddComponent<game::BuyIAP_Offer>();
    card->type = type;
    card->m_productIAP = offer;
    shop->listIAPShop.emplace_back(card);
    cards.push_back(card);
  }
  shop->debug = true;
  Start();
  shop->InitShop();
  EXPECT_EQ(shop->GetCurrentOffer(game::type_Offer::Ninja_Pack), cards[0]);
  // The first position is 0, and the default of -2 keeps a key that was never written from being
  // taken for it.
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_LastOffer, -2), 0);

  shop->BuyOffer(game::type_Offer::Ninja_Pack, false);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(ShopManager_Game::Key_AlreadyBoughtOffer, 0), 1);

  // With both owned there is nothing to move to. The slot must end up empty for either type, with
  // its card hidden, instead of going round to an owned offer.
  for (auto* card : cards) card->m_productIAP->ownIT = true;
  shop->NextOffer(0);
  EXPECT_EQ(shop->GetCurrentOffer(game::type_Offer::Ninja_Pack), nullptr);
  EXPECT_EQ(shop->GetCurrentOffer(game::type_Offer::MiniGun_Pack), nullptr);
  EXPECT_FALSE(cards[0]->object().activeSelf());
}


TEST_F(DailyShopTest, AnOfferObtainedWhileTheShopShowsSendsItsCardsAndCoinsFlyingOnce) {
  auto* catalog = engine::Object::Create("Catalog", root)->AddComponent<game::ProductCatalog>();
  auto* offer = engine::Object::Create("Offer", &catalog->object())->AddComponent<game::ProductIAPOffer>();
  offer->type = game::type_Offer::Ninja_Pack;
  game::Offer_Element cards;
  cards.type = game::offerType::cards;
  cards.amountCards = 5;
  game::Offer_Element gold;
  gold.type = game::offerType::gold;
  gold.amountGold = 300;
  // The same element is reused; push_back stores a copy, so changing typeUnit in the next pass
  // does not touch the one already added.
  for (game::UnitType unit : {game::UnitType::Sniper, game::UnitType::Minigun}) {
    cards.typeUnit = unit;
    offer->OfferDetails.push_back(cards);
  }
  offer->OfferDetails.push_back(gold);
  catalog->m_ProductIAP.emplace_back(offer);
  auto* card = engine::Object::Create("Card", shopObject)->AddComponent<game::BuyIAP_Offer>();
  card->type = offer->type;
  card->m_productIAP = offer;
  shop->listIAPShop.emplace_back(card);
  shop->cardPrefab = engine::Object::Create("FlyingCard", shopObject);
  shop->cardPrefab->AddComponent<engine::Image>();
  // The prefab is only a template and must not be visible itself; the same goes for the coin
  // below.
  shop->cardPrefab->SetActive(false);
  shop->posToGoCards = engine::Object::Create("SquadTab", root);
  shop->posToGoCards->transform().SetPosition({3.0f, -4.0f, 0.0f});
  wallet->coinUI = engine::Object::Create("Coin", root);
  wallet->coinUI->SetActive(false);
  for (SquaddieCardTitle t : {SquaddieCardTitle{"SNIPER", "sniper_card"}, SquaddieCardTitle{"MINIGUN", "minigun_card"}})
    for (const auto& c : squad->cards)
      if (c->unitStats->title == t.title) c->previewSprite = t.picture;
  shop->debug = true;
  Start();
  shop->InitShop();
  // Counts the card's children by the name a clone gets, such as "FlyingCard(Clone)". With no
  // picture given, the image is not looked up at all, which matters for the coins: their template
  // has no Image.
  auto flying = [&](const char* name, const std::string& picture = "") {
    int n = 0;
    for (const engine::Object* child : card->object().children())
      if (child->name() == std::string(name) + "(Clone)" &&
          (picture.empty() || child->GetComponent<engine::Image>()->sprite == picture))
        ++n;
    return n;
  };

  shop->ShopIsOpen = false;
  shop->BuyOffer(offer->type, false);
  EXPECT_EQ(flying("FlyingCard"), 0) << "nothing flies while the shop is not shown";

  // The purchase made while the shop was closed has already set the day's mark. Without clearing
  // it, the next call would be treated as a repeat and nothing would fly.
  ZqPlayerPrefs::SetInt(ShopManager_Game::Key_AlreadyBoughtOffer, 0);
  shop->ShopIsOpen = true;
  shop->BuyOffer(offer->type, false);
  // Ten clones fly for each unit although the offer gives five copies of each, so the flight is a
  // show and not a count of what was granted.
  EXPECT_EQ(flying("FlyingCard", "sniper_card"), 10);
  EXPECT_EQ(flying("FlyingCard", "minigun_card"), 10);
  // A third of 300 would be 100 coins, so this amount reaches the limit of 50.
  EXPECT_EQ(flying("Coin"), 50) << "a third of the gold, at most 50 coins";
  // A repeat on the same day adds nothing: the total stays at 10 + 10 = 20 cards.
  shop->BuyOffer(offer->type, false);
  EXPECT_EQ(flying("FlyingCard"), 20) << "the same slot's offer is marked once a day";
  Frames(70);
  EXPECT_EQ(flying("FlyingCard"), 0) << "each card is gone once it reached the squad tab";
}

// ---- rewarded gems -------------------------------------------------------------------------------------

class RewardedGemsTest : public DailyShopTest {
 protected:
  // The network time is kept in statics, so it is cleared here to keep it out of the next test.
  ~RewardedGemsTest() override { game::VQToolTimeManager::ResetStatics(); }
  // The network time, as if just received: the given local time now.
  void NetworkAt(engine::DateTime local) {
    // The order is fixed. The clock moves first, so the network time is taken from the new local
    // time, and the detected flag is set last because the reset before it would clear it.
    clock().SetLocal(local);
    game::VQToolTimeManager::ResetStatics();
    game::VQToolTimeManager::SetHasDetectDateTime(true);
  }
};

TEST_F(RewardedGemsTest, TenGemsAVideoAtMostFiveADayOneAnHourAndANewNetworkDayStartsAgain) {
  engine::Object* holder = engine::Object::Create("Videos", shopObject);
  auto* block = holder->AddComponent<game::Shop_GetGems_Video>();
  block->textTime = engine::Object::Create("Time", holder)->AddComponent<engine::Text>();
  block->succeed = engine::Object::Create("Done", holder);
  engine::DateTime at(2026, 3, 10, 10, 0, 0);
  NetworkAt(at);
  Start();
  // The rewards fall at 10:00, 11:00, 12:00, 13:00 and 14:00, and the last cooldown ends at 15:00,
  // all on one date. The daily count is therefore never reset on the way, and 5 * 10 = 50 gems
  // come together.
  for (int video = 1; video <= 5; ++video) {
    NetworkAt(at);
    block->Reward(true);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(game::Shop_GetGems_Video::kStateKey, 0), 1) << video;
    // Enough frames for the block to look at the time again. The clock has not reached the full
    // hour, so the state must still be 1 afterwards.
    Frames(70);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(game::Shop_GetGems_Video::kStateKey, 0), 1) << "cooling down";
    at = at + engine::TimeSpan::FromHours(1);
    NetworkAt(at);
    Frames(70);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(game::Shop_GetGems_Video::kStateKey, 1), 0) << "an hour later";
  }
  Frames(30);
  EXPECT_EQ(wallet->totalHardCurrency, 50);
  EXPECT_TRUE(block->succeed->activeSelf()) << "the day's videos are used up";

  NetworkAt(engine::DateTime(2026, 3, 11, 0, 10, 0));
  // Switching the holder off and on makes the block check the date anew, as when the page is
  // reopened. The new date sets the count to 0 and hides the "used up" sign.
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::Shop_GetGems_Video::kCountKey, -1), 0);
  EXPECT_FALSE(block->succeed->activeSelf());
}

TEST_F(RewardedGemsTest, TheCooldownCountsDownTheHourOnTheNetworkClock) {
  engine::Object* holder = engine::Object::Create("Videos", shopObject);
  auto* block = holder->AddComponent<game::Shop_GetGems_Video>();
  block->textTime = engine::Object::Create("Time", holder)->AddComponent<engine::Text>();
  // Half an hour before midnight, so the hour of waiting ends on the next date.
  NetworkAt(engine::DateTime(2026, 3, 10, 23, 30, 0));
  Start();
  block->Reward(true);
  NetworkAt(engine::DateTime(2026, 3, 10, 23, 45, 0));
  Frames(70);
  // 15 of the 60 minutes have passed, so about 45 are left. Only "00:4" is compared, since the
  // frames just run may already have turned 00:45:00 into 00:44:59.
  EXPECT_EQ(block->textTime->text.substr(0, 4), "00:4") << block->textTime->text;
  block->Reward(false);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::Shop_GetGems_Video::kCountKey, -1), 1) << "an unwatched video gives nothing";
}

}  // namespace
