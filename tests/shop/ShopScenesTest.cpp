// The shipped scenes with the ads and offers in them, played through their controls: the menu's piggy bank
// and offer popups, the shop's no-ads button, the Halloween panel's all-rewards offer, the game's cosmetic
// shop and a rewarded reroll of the game's lottery.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/BlisterManager.h"
#include "economy/LotteryReward.h"
#include "economy/SeasonalRewardCard.h"
#include "economy/UI_PanelSeasonal.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/LotteryManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/FlowFixture.h"
#include "publisher/RUZURE/AdManager.h"
#include "shop/BuyUnitCard_Button.h"
#include "shop/CallToActionManager.h"
#include "shop/FreeItemCard.h"
#include "shop/PiggyBankManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ShopManager.h"
#include "shop/ShopManager_Game.h"
#include "shop/VIPManager.h"
#include "squad/HeroManager.h"
#include "squad/SquaddieCard.h"
#include "ui/UIController.h"

namespace {

using engine::UiTestDriver;

// Loads a whole scene by its number, 1 for the menu and 2 for the game, and plays it by pressing
// controls found by their object paths. A test stores its preferences before LoadSceneNow, since
// the scene's managers read them as they start, then lets frames run and compares texts, balances,
// ownership and stored values. The counts passed to Frames give panels, store answers and
// animations time to finish, so a check must not move ahead of them.
class ShopScenesTest : public flowtest::FlowTest {
 protected:
  ShopScenesTest() {
    // The kill count is static, and one left by an earlier test would be kept in place of the
    // stored count a test sets.
    game::PiggyBankManager::ResetStatics();
    // Immediate answers keep the waits short. The VIP test replaces these settings with a delay of
    // its own.
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0},
            "purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0}})"));
    // A player past the first level, so the menu stays and shows its offers.
    SetInt("PlayedV10.0", 1);
    SetInt(game::LevelManager::Key_CumulativeLevel, 1);
  }
  // Puts the store's defaults back, as a test may have left a chosen outcome or a delay behind.
  ~ShopScenesTest() override {
    game::PiggyBankManager::ResetStatics();
    engine::PublisherSdk::UseDefaults();
  }

  // Asks for the object and its whole chain of parents to be active. A path that finds nothing
  // also counts as not shown, so after renaming a scene object a negative check alone would not
  // notice.
  static bool Shown(const std::string& path) {
    const engine::Object* object = UiTestDriver::Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
};

TEST_F(ShopScenesTest, TheMenusPiggyBankSellsItsHighestStepReached) {
  // The shipped first bank has its maximum at 300 kills, and 160 reach the step that pays 200
  // gems.
  SetInt(game::PiggyBankManager::KillCountKey, 160);
  world().LoadSceneNow(1);
  Frames(30);
  ASSERT_TRUE(Shown("PiggyBank/PIGGY BANK BUTTON"));
  ASSERT_TRUE(UiTestDriver::Press("PiggyBank/PIGGY BANK BUTTON"));
  Frames(30);
  EXPECT_EQ(UiTestDriver::Find("PiggyBank/PiggyBankPopup/PIGGY_BANK_1/Count")->GetComponent<engine::Text>()->text,
            "160/300");
  // Read from the preferences, so the check after the purchase also proves that the gems were
  // saved.
  const int gems = game::ZqPlayerPrefs::GetInt(game::CurrencyManager::kGemsKey, 0);
  ASSERT_TRUE(UiTestDriver::Press("PiggyBank/PiggyBankPopup/PIGGY_BANK_1/Buy"));
  Frames(60);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::CurrencyManager::kGemsKey, 0), gems + 200);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::PiggyBankManager::KillCountKey, -1), 0);
  EXPECT_FALSE(Shown("PiggyBank/PiggyBankPopup"));
  // The button is still there because a second bank is left, and the same popup now shows that one
  // alone.
  ASSERT_TRUE(UiTestDriver::Press("PiggyBank/PIGGY BANK BUTTON"));
  Frames(30);
  EXPECT_TRUE(Shown("PiggyBank/PiggyBankPopup/PIGGY_BANK_2"));
  EXPECT_FALSE(Shown("PiggyBank/PiggyBankPopup/PIGGY_BANK_1"));
  ASSERT_TRUE(UiTestDriver::Press("PiggyBank/PiggyBankPopup/Close"));
  Frames(30);
  EXPECT_FALSE(Shown("PiggyBank/PiggyBankPopup"));
}

TEST_F(ShopScenesTest, TheMenuHasAPopupOfEveryKindAndOnePassPopupPerSeasonOffer) {
  using Kind = game::CallToAction::CTAType;
  world().LoadSceneNow(1);
  Frames(2);
  game::CallToActionManager* offers = game::CallToActionManager::Instance.get();
  ASSERT_NE(offers, nullptr);
  // Checks only that a popup exists for each listed kind. The cast makes a failure print the
  // kind's number.
  for (Kind kind : {Kind::ADS, Kind::SOFT, Kind::HARD, Kind::STARTERPACK, Kind::UNIT_WORLD, Kind::PREMIUM_UNITS, Kind::THREE_PREMIUM_UNITS,
                    Kind::VIP_MEMBERSHIP, Kind::BATTLEPASS, Kind::HALLOWEEN, Kind::CHRISTMAS})
    EXPECT_NE(offers->GetCTAFromType(kind), nullptr) << static_cast<int>(kind);
  // With this player's progress no offer comes up by itself, so the popup seen below comes from
  // the VIP button.
  EXPECT_EQ(offers->GetCurrentCTA(), nullptr);
  ASSERT_TRUE(UiTestDriver::Press("VipButton/VIP BUTTON"));
  Frames(2);
  EXPECT_TRUE(Shown("CallToActions/CTA_VIP"));
}

TEST_F(ShopScenesTest, TheStarterPackIsOfferedOnceAtTheStartOfTheThirdWorldAndRemovesTheAds) {
  SetInt("PlayedV11.0", 1);
  // Worlds are counted from 0, so 2 is the third one, and room 0 is its start.
  SetInt("LM_CurrentTheme", 2);
  SetInt("CurrentRoomIndex", 0);
  SetInt("HasSeenNewWorldScreen_2", 1);
  SetInt(game::CurrencyManager::kGoldKey, 100);
  world().LoadSceneNow(1);
  Frames(60);  // the store's answer on what is owned, then the popup's next look at its offer
  ASSERT_TRUE(Shown("CallToActions/CTA_STARTER"));
  EXPECT_EQ(UiTestDriver::Find("CallToActions/CTA_STARTER/Panel/Call/Label")->GetComponent<engine::Text>()->text,
            "¥6");
  ASSERT_TRUE(UiTestDriver::Press("CallToActions/CTA_STARTER/Panel/Call"));
  Frames(90);
  EXPECT_FALSE(Shown("CallToActions/CTA_STARTER"));
  // The pack adds 5000 to the 100 gold stored above.
  EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, 5100);
  EXPECT_EQ(Int(game::RUZURE::AdManager::kNoAdsKey), 1);

  // The stored world and room are not touched in between, so it is the pack being owned that keeps
  // the popup away now.
  world().LoadSceneNow(1);
  Frames(30);
  EXPECT_FALSE(Shown("CallToActions/CTA_STARTER"));
}

TEST_F(ShopScenesTest, AGoldPackTooDearForTheGemsHeldLeadsToTheGemPopup) {
  SetInt(game::CurrencyManager::kGemsKey, 10);
  world().LoadSceneNow(1);
  Frames(30);
  // Asks for 3000 gold, and the popup settles on the pack of 5500, which covers it.
  game::CallToActionManager::Instance->ShowGoldCTA(3000);
  Frames(30);
  ASSERT_TRUE(Shown("CallToActions/CTA_GOLD/Panel/Pack1"));
  EXPECT_EQ(UiTestDriver::Find("CallToActions/CTA_GOLD/Panel/Quantity")->GetComponent<engine::Text>()->text, "5500");
  // With 10 gems against a price of 250, the press buys nothing and opens the gem popup in place
  // of this one.
  ASSERT_TRUE(UiTestDriver::Press("CallToActions/CTA_GOLD/Panel/Call"));
  Frames(30);
  EXPECT_FALSE(Shown("CallToActions/CTA_GOLD"));
  ASSERT_TRUE(Shown("CallToActions/CTA_GEMS/Panel/Pack1"));  // 250 gems: the second pack, of 600, covers them
  const int gems = game::CurrencyManager::Instance->totalHardCurrency;
  ASSERT_TRUE(UiTestDriver::Press("CallToActions/CTA_GEMS/Panel/Call"));
  Frames(90);
  // The full 600 arrive. The gold pack is not bought along with them, which would have taken 250
  // off.
  EXPECT_EQ(game::CurrencyManager::Instance->totalHardCurrency, gems + 600);
}

TEST_F(ShopScenesTest, TheGamesCosmeticShopDrawsAnItemForGold) {
  SetInt(game::CurrencyManager::kGoldKey, 2000);
  world().LoadSceneNow(2);
  Frames(30);
  EXPECT_FALSE(Shown("UI/SHOP"));
  // The shop button belongs to the gameplay panel, so that panel has to be up before the button
  // can be pressed.
  game::UIController::Instance->ShowPanelInstantly(game::UIPanelName::GAMEPLAY);
  ASSERT_TRUE(UiTestDriver::Press("UI/GAMEPLAY/ShopButtonCanvas/SHOP BUTTON"));
  Frames(10);
  ASSERT_TRUE(Shown("UI/SHOP"));
  // 3 of the 13 items are unlocked at the start, and that number also picks the price of the next
  // draw.
  EXPECT_EQ(UiTestDriver::Find("UI/SHOP/Progress")->GetComponent<engine::Text>()->text, "03/13");
  const int gold = game::CurrencyManager::Instance->totalCurrency;
  ASSERT_TRUE(UiTestDriver::Press("UI/SHOP/Draw"));
  // Four seconds at 60 frames each, for the draw to run its course.
  Frames(4 * 60);
  EXPECT_EQ(UiTestDriver::Find("UI/SHOP/Progress")->GetComponent<engine::Text>()->text, "04/13");
  EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, gold - 1000);  // the third price: 3 unlocked
  Frames(5 * 60);  // the banner of the achievement the draw completed covers the top edge for 4.6 s
  ASSERT_TRUE(UiTestDriver::Press("UI/SHOP/Close"));
  Frames(2);
  EXPECT_FALSE(Shown("UI/SHOP"));
  EXPECT_TRUE(Shown("UI/GAMEPLAY"));
  // The draw leaves a HAT file in the data folder, so the unlock is on disk and not just in
  // memory.
  EXPECT_TRUE(engine::Files::Exists(dataDir() / "HAT"));
}

TEST_F(ShopScenesTest, TheGamesLotteryRerollsForAWatchedVideo) {
  // Past the first level, which offers no reroll.
  game::ZqPlayerPrefs::SetInt("LM_CumulativeLevel", 1);
  world().LoadSceneNow(2);
  Frames(2);
  engine::Object* lotteryObject = UiTestDriver::Find("UI/Lottery_SquadIncrement");
  ASSERT_NE(lotteryObject, nullptr);
  lotteryObject->SetActive(true);  // asks for the reroll video
  Frames(2);
  // The second opening finds the video that the first one asked for, which with no fill delay is
  // ready by now.
  lotteryObject->SetActive(false);
  lotteryObject->SetActive(true);
  Frames(2);
  auto* lottery = lotteryObject->GetComponent<game::LotteryManager>();
  Frames(90);  // the reroll answers once the three reels have stopped
  // Opening the panel spins the reels by itself, so the count is taken as a baseline once they
  // stand still.
  const int rolls = lottery->rollCount;
  ASSERT_TRUE(UiTestDriver::Press("UI/Lottery_SquadIncrement/RerollButton"));
  Frames(3);
  EXPECT_EQ(lottery->rollCount, rolls + 1);
  // The new spin is under way: the reroll waits for the reels to stop again.
  EXPECT_FALSE(lottery->rerollButton->GetComponent<engine::Button>()->interactable);
}

TEST_F(ShopScenesTest, TheShopsNoAdsButtonSellsTheRemovalOnceAndThenShowsItOwned) {
  world().LoadSceneNow(1);
  Frames(30);
  ASSERT_TRUE(UiTestDriver::Press("MenuUI/Tabs/Shop"));
  Frames(30);
  const std::string button = "MenuUI/DailyShop/ShopPanel/NoAds";
  ASSERT_TRUE(Shown(button));
  EXPECT_EQ(UiTestDriver::Find(button + "/Price")->GetComponent<engine::Text>()->text, "¥18");
  EXPECT_FALSE(Shown(button + "/Owned"));
  ASSERT_TRUE(UiTestDriver::Press(button));
  Frames(30);
  EXPECT_TRUE(game::UserConfig::NoAds());
  EXPECT_EQ(Int(game::RUZURE::AdManager::kNoAdsKey), 1);
  // The shop redraws its premium buttons when it is shown again.
  ASSERT_TRUE(UiTestDriver::Press("MenuUI/Tabs/Home"));
  Frames(30);
  ASSERT_TRUE(UiTestDriver::Press("MenuUI/Tabs/Shop"));
  Frames(30);
  EXPECT_TRUE(Shown(button + "/Owned"));
  // Once the removal is owned the button no longer takes a press, which keeps it from being sold
  // twice.
  EXPECT_FALSE(UiTestDriver::Find(button)->GetComponent<engine::Button>()->interactable);
}

// The all-rewards offer of the Halloween panel: bought through its control, every card not owned can be
// taken for free and the control goes away. The running event of the sample world is Christmas, whose
// all-rewards offer the catalogue does not name as the seasonal one.
TEST_F(ShopScenesTest, TheHalloweenBuyAllControlOpensEveryCardAndGoesAway) {
  world().LoadSceneNow(1);
  Frames(30);
  ASSERT_TRUE(game::ProductCatalog::Instance);
  EXPECT_EQ(game::ProductCatalog::Instance->GetSeasonalOffer(), nullptr) << "Christmas runs";
  ASSERT_NE(game::ProductCatalog::Instance->GetHalloweenOffer(), nullptr);
  game::UIController::Instance->ShowPanel(game::UIPanelName::HALLOWEEN);
  Frames(30);
  auto* panel = engine::FindObjectOfType<game::UI_PanelHalloween>();
  ASSERT_NE(panel, nullptr);
  const std::string control = "MenuUI/HalloweenPanel/BuyAll";
  ASSERT_TRUE(Shown(control + "/Button"));
  EXPECT_EQ(UiTestDriver::Find(control + "/Button/Price")->GetComponent<engine::Text>()->text, "¥30");
  ASSERT_TRUE(UiTestDriver::Press(control + "/Button"));
  Frames(30);
  // The control itself goes, not just the button inside it.
  EXPECT_FALSE(Shown(control));
  // Counted so that a panel without unique cards fails below instead of passing with nothing
  // checked.
  int unique = 0;
  for (const auto& card : panel->seasonalRewards) {
    if (!card->reward->isUnique) continue;  // currency cards stay bought with the seasonal currency
    ++unique;
    EXPECT_TRUE(card->isCollectable) << card->reward->title;
  }
  EXPECT_GT(unique, 0);
}

}  // namespace

// Although the unnamed namespace has ended, its names, the fixture included, stay visible for the
// rest of the file. The daily card is bought on the press itself, while the outfit waits for the
// confirmation.
TEST_F(ShopScenesTest, TheMenusShopSellsADailyCardForGoldAndAnOutfitForGemsAfterTheConfirmation) {
  SetInt(game::CurrencyManager::kGoldKey, 5000);
  SetInt(game::CurrencyManager::kGemsKey, 1000);
  world().LoadSceneNow(1);
  Frames(30);
  ASSERT_TRUE(UiTestDriver::Press("MenuUI/Tabs/Shop"));
  Frames(30);
  ASSERT_TRUE(Shown("MenuUI/DailyShop/ShopPanel"));

  auto* slot = UiTestDriver::Find("MenuUI/DailyShop/ShopPanel/CardSlot1")->GetComponent<game::BuyUnitCard_Button>();
  ASSERT_NE(slot->cardUnit.get(), nullptr);
  // The checks below only hold for a slot that has a card with a price in gold, so the test stops
  // here otherwise.
  ASSERT_EQ(slot->typeBuy, game::CurrencyType::Soft);
  ASSERT_GT(slot->priceItem, 0);
  // Taken before the press, because each copy bought adds one to the card's EXP.
  const int exp = slot->cardUnit->GetEXP();
  const int copies = slot->itemAmount;
  ASSERT_TRUE(UiTestDriver::Press("MenuUI/DailyShop/ShopPanel/CardSlot1"));
  Frames(10);
  EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, 5000 - slot->priceItem);
  EXPECT_EQ(slot->cardUnit->GetEXP(), exp + copies);
  EXPECT_TRUE(Shown("MenuUI/DailyShop/ShopPanel/CardSlot1/SoldOut"));

  ASSERT_TRUE(UiTestDriver::Press("MenuUI/DailyShop/ShopPanel/Outfit0"));
  Frames(30);
  ASSERT_TRUE(Shown("PURCHASE VALIDATION SYSTEM/PopUp"));
  EXPECT_EQ(game::CurrencyManager::Instance->totalHardCurrency, 1000) << "nothing is paid before the confirmation";
  ASSERT_TRUE(UiTestDriver::Press("PURCHASE VALIDATION SYSTEM/PopUp/Window/Confirm"));
  Frames(30);
  // The outfit costs 400 of the 1000 gems.
  EXPECT_EQ(game::CurrencyManager::Instance->totalHardCurrency, 600);
  EXPECT_TRUE(game::HeroManager::instance->GetSkin(game::skinType::Banana)->ownIt);
  EXPECT_TRUE(Shown("MenuUI/DailyShop/ShopPanel/Outfit0/SoldOut"));
  EXPECT_FALSE(Shown("PURCHASE VALIDATION SYSTEM/PopUp"));
}

TEST_F(ShopScenesTest, TheShopsFreeLootBoxAndCardPackEachOpenOnceThroughThePackShow) {
  using Type = game::FreeItemCard::FreeItemType;
  for (Type kind : {Type::Lootbox, Type::Blister}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Each kind starts from a newly loaded menu, which is why the card and the managers are
    // fetched inside the loop.
    world().LoadSceneNow(1);
    Frames(30);
    ASSERT_TRUE(UiTestDriver::Press("MenuUI/Tabs/Shop"));
    Frames(30);
    game::FreeItemCard* free = game::ShopManager_Game::Instance->freeItemCard.get();
    ASSERT_NE(free, nullptr);
    // Today's item: the shipped random list's pack of that kind.
    const auto item = std::find_if(free->freeItemsRandom.begin(), free->freeItemsRandom.end(),
                                   [kind](const auto& i) { return i.type == kind; });
    ASSERT_NE(item, free->freeItemsRandom.end());
    // The day's item is put in by hand with one claim left, and DisplayItem comes last so that the
    // card draws the item just set.
    free->currentItem = *item;
    free->currentCount = 1;
    free->SetAvailable(true);
    free->DisplayItem();
    const bool box = kind == Type::Lootbox;
    const std::string display = std::string("MenuUI/DailyShop/ShopPanel/FreeItem/") + (box ? "Lootbox" : "Blister");
    ASSERT_TRUE(Shown(display));
    EXPECT_EQ(UiTestDriver::Find(display)->GetComponent<engine::Image>()->sprite,
              box ? "lootbox_small_closed" : "blister_common_closed");

    ASSERT_TRUE(UiTestDriver::Press("MenuUI/DailyShop/ShopPanel/FreeItem"));
    game::LootBoxesManager& boxes = *game::LootBoxesManager::instance;
    game::BlisterManager& packs = *game::BlisterManager::Instance;
    // The box and the pack have separate managers and popups, and the checks on opening and
    // closing work on whichever one this kind uses.
    engine::Object* show = (box ? boxes.openPopup : packs.openPopup).get();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->activeSelf()) << "the pack opens at once";
    if (box) {
      ASSERT_NE(boxes.lootboxUnboxing.get(), nullptr);
      EXPECT_EQ(boxes.lootboxUnboxing->size, game::LootBoxController::Size::Small);
      EXPECT_EQ(Int("Key_Contenu_Index_lootBOX_Small"), 0) << "a fresh draw, not the scripted first content";
    } else {
      ASSERT_NE(packs.blisterUnboxing.get(), nullptr);
      EXPECT_EQ(packs.blisterUnboxing->rarity, game::Blister::Type::Common);
    }
    EXPECT_FALSE(free->IsAvailable());
    // The popup is hidden by hand so that a second opening would show, and GetItem is called
    // directly to test its own refusal rather than that of the button.
    show->SetActive(false);
    free->GetItem();
    EXPECT_FALSE(show->activeSelf()) << "a claimed item opens nothing more";
  }
}

TEST_F(ShopScenesTest, TheShopsVipMembershipIsGrantedOnlyOnceItsPurchaseSucceeds) {
  // The successful outcome has to come last: the membership then stays owned, and the check for no
  // Owned mark would fail in a later round.
  for (const char* outcome : {"failed", "cancelled", "purchased"}) {
    SCOPED_TRACE(outcome);
    // Half a second of delay opens a gap between the press and the answer: the first 5 frames end
    // inside it, and the 60 that follow end after it.
    ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(
        std::string(R"({"purchases": {"resultDelaySeconds": 0.5, "restoreDelaySeconds": 0, "outcome": ")") +
        outcome + R"("}})"));
    world().LoadSceneNow(1);
    Frames(30);
    ASSERT_TRUE(UiTestDriver::Press("MenuUI/Tabs/Shop"));
    Frames(30);
    const std::string button = "MenuUI/DailyShop/ShopPanel/VIPMembership";
    ASSERT_FALSE(Shown(button + "/Owned"));
    ASSERT_TRUE(UiTestDriver::Press(button));
    Frames(5);
    EXPECT_FALSE(game::VIPManager::Instance->isVIP) << "nothing before the store answers";
    Frames(60);
    const bool bought = std::string(outcome) == "purchased";
    EXPECT_EQ(game::VIPManager::Instance->isVIP, bought);
    EXPECT_EQ(Shown(button + "/Owned"), bought);
    // After a failed or cancelled purchase the button stays usable for another try.
    EXPECT_EQ(UiTestDriver::Find(button)->GetComponent<engine::Button>()->interactable, !bought);
  }
}

TEST_F(ShopScenesTest, TheGamesGemReviveIsPaidOnceThroughTheConfirmation) {
  SetInt(game::CurrencyManager::kGemsKey, 30);
  world().LoadSceneNow(2);
  Frames(30);
  game::GameManager* run = game::GameManager::Instance.get();
  ASSERT_NE(run, nullptr);
  // The run is put into the revive question by hand, without playing up to a defeat.
  run->CurrentGameState = game::GameState::ASK_REVIVE;
  game::UIController::Instance->ShowPanelInstantly(game::UIPanelName::ASK_REVIVE);
  Frames(30);
  ASSERT_TRUE(UiTestDriver::Press("UI/ASK_REVIVE/ReviveGems"));
  Frames(30);
  ASSERT_TRUE(Shown("PURCHASE VALIDATION SYSTEM/PopUp"));
  EXPECT_EQ(game::CurrencyManager::Instance->totalHardCurrency, 30) << "nothing is paid before the confirmation";
  EXPECT_FALSE(run->hasRevived);
  ASSERT_TRUE(UiTestDriver::Press("PURCHASE VALIDATION SYSTEM/PopUp/Window/Confirm"));
  // No frame runs between the two presses, and the result is ignored because the popup may already
  // refuse the second one.
  UiTestDriver::Press("PURCHASE VALIDATION SYSTEM/PopUp/Window/Confirm");  // a double tap
  Frames(30);
  EXPECT_TRUE(run->hasRevived);
  // The revive takes 20 of the 30 gems.
  EXPECT_EQ(game::CurrencyManager::Instance->totalHardCurrency, 10) << "paid once";
  EXPECT_FALSE(Shown("UI/ASK_REVIVE"));
}
