// A won briefcase that found the four loot slots taken: back in the menu the full-slots popup offers to
// open it at once, for one gem per started ten minutes of its countdown (through the gem confirmation) or,
// the small box only, for a video; closing the popup loses the box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxController.h"
#include "economy/LootBoxesManager.h"
#include "economy/LootboxPopupManager.h"
#include "economy/LotteryReward.h"
#include "economy/MenuScene.h"
#include "economy/SlotsFullPopUpManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Find.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "flow/FlowFixture.h"
#include "publisher/RewardedButtonOpenNowLootbox.h"
#include "shop/PurchaseValidationController.h"

namespace {

using game::LootBoxController;
using game::LootBoxesManager;
using game::SlotsFullPopUpManager;

// Follows a briefcase that did not fit from the stored title to its opening or loss.
// MenuWithWaitingBox fills the slots, stores the title and then loads the menu, whose popup picks
// it up; the tests then pay, watch a video or close, and check the wallet, the LootBoxesManager
// and the stored title. Ads are configured to complete without delay, and the destructor restores
// the defaults because that configuration is shared beyond the fixture. The last test builds the
// preview popup by hand instead of loading the menu.
class SlotsFullTest : public flowtest::FlowTest {
 protected:
  SlotsFullTest() {
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0, "outcome": "completed"}})"));
  }
  ~SlotsFullTest() override { engine::PublisherSdk::UseDefaults(); }

  // The menu after a run whose briefcase `title` found every slot taken.
  SlotsFullPopUpManager& MenuWithWaitingBox(const char* title) {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    for (int i = 0; i < LootBoxesManager::slotsCount; ++i)
      store.SetString(LootBoxesManager::SlotKey(i), "Big_Locked_0001");
    // Stored before the scene loads, because the popup looks for a waiting title as the menu comes
    // up.
    store.SetString(SlotsFullPopUpManager::kExtraLootBox, title);
    economytest::PastTheTutorial(2);
    world().LoadSceneNow(1);
    Frames(3);
    // Asks for an ad in advance and gives it a frame to arrive, so the video button has something
    // to show.
    engine::PublisherSdk::RequestAd("box_mfzs");
    Frames(1);
    // The argument includes inactive objects. It is needed for a title that matches no box, where
    // the popup does not stay open.
    SlotsFullPopUpManager* popup = engine::FindObjectOfType<SlotsFullPopUpManager>(true);
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // Reads the store rather than the popup, so it shows what the next menu would find. An empty
  // string means that no box is waiting.
  static std::string Waiting() {
    return engine::SettingsStore::Current().GetString(SlotsFullPopUpManager::kExtraLootBox);
  }
};

TEST_F(SlotsFullTest, TheWaitingBoxOpensAtOnceForItsGemPriceOrForAVideo) {
  const struct {
    const char* title;
    LootBoxController::Size size;
    bool byVideo;
  } cases[] = {{"GOLD BRIEFCASE", LootBoxController::Size::Medium, false},
               {"METAL BRIEFCASE", LootBoxController::Size::Small, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    SlotsFullPopUpManager& popup = MenuWithWaitingBox(c.title);
    LootBoxesManager& boxes = *LootBoxesManager::instance;
    ASSERT_TRUE(popup.object().activeSelf()) << "the menu opens it";
    ASSERT_EQ(popup.lootBox.get(), boxes.FindLootbox(c.size));
    // Dividing by 600.0 keeps the fraction until ceil sees it: 1800 seconds cost 3 gems and 1801
    // cost 4.
    const int price = static_cast<int>(std::ceil(popup.lootBox->unlockingDuration / 600.0));
    EXPECT_EQ(popup.gemsOpeningPrice, price);
    EXPECT_EQ(popup.gemsOpeningPriceText->text, std::to_string(price));
    EXPECT_EQ(popup.openNowButtonRewarded->object().activeSelf(), c.byVideo)
        << "a video only for the small box";

    game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
    game::PurchaseValidationController& confirmation = *game::PurchaseValidationController::Instance;
    if (c.byVideo) {
      // With no gems at all, an opening in this branch can come only from the video.
      wallet.totalHardCurrency = 0;
      popup.openNowButtonRewarded->ShowRewardedVideo("REWARDED_SPEED_LOOTBOX");
      Frames(3);
    } else {
      // One gem short must not reach the confirmation. With five more than the price the purchase
      // goes through and leaves exactly 5, which proves both the amount and the single charge.
      wallet.totalHardCurrency = price - 1;
      popup.TryOpenNowGems();
      EXPECT_FALSE(confirmation.HasPending()) << "too few gems: the gem offer instead of the confirmation";
      wallet.totalHardCurrency = price + 5;
      popup.TryOpenNowGems();
      EXPECT_FALSE(boxes.isUnboxing) << "nothing before the player confirms";
      confirmation.ValidatePurchase();
      EXPECT_EQ(wallet.totalHardCurrency, 5);
    }
    EXPECT_TRUE(boxes.isUnboxing) << "the box opens on the spot";
    EXPECT_EQ(boxes.lootboxUnboxing.get(), boxes.FindLootbox(c.size));
    EXPECT_EQ(Waiting(), "");
    // The index is kept per box size and moves from 0 to 1 with the first opening. The second
    // OpenNow below must leave it at 1, or the player would get a second box's content.
    const std::string opened = LootBoxesManager::ContenuIndexKey(c.size);
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(opened, 0), 1) << "with the size's first scripted content";
    popup.OpenNow();
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(opened, 0), 1) << "opened once";
    Frames(30);
    EXPECT_FALSE(popup.object().activeSelf());
    // Starts the next case from a new launch with the flow's statics reset. The references above
    // are fetched again in each pass and must not be carried over.
    Relaunch();
    flowtest::ResetFlowStatics();
  }
}

TEST_F(SlotsFullTest, ClosingWithoutOpeningLosesTheBoxAndAnUnknownTitleOffersNothing) {
  SlotsFullPopUpManager& popup = MenuWithWaitingBox("CARBON BRIEFCASE");
  ASSERT_TRUE(popup.object().activeSelf());
  // Closing is final: the stored title is erased, so the box is not offered again on the next
  // visit to the menu.
  popup.Close();
  Frames(30);
  EXPECT_FALSE(popup.object().activeSelf());
  EXPECT_EQ(Waiting(), "");
  EXPECT_FALSE(LootBoxesManager::instance->isUnboxing);

  Relaunch();
  flowtest::ResetFlowStatics();
  SlotsFullPopUpManager& again = MenuWithWaitingBox("NOT A BOX");
  Frames(30);
  EXPECT_FALSE(again.object().activeSelf());
  // A title that matches no box is erased as well; left in the store, it would come up again each
  // time the menu loads.
  EXPECT_EQ(Waiting(), "");
}

TEST_F(SlotsFullTest, ThePreviewOfAWonBriefcaseShowsItsRangesAndTakingItStoresItsTitle) {
  auto reward = std::make_unique<game::LotteryReward>();
  reward->title = "GOLD BRIEFCASE";
  reward->renderSprite = "lootbox_medium_closed";
  engine::Object* root = engine::Object::Create("Preview");
  // Kept inactive until the texts, the box and the reward are assigned, since the popup fills its
  // texts once it is active.
  root->SetActive(false);
  auto* box = engine::Object::Create("Box")->AddComponent<LootBoxController>();
  box->minSoftCurrency = 100, box->maxSoftCurrency = 200;
  box->minHardCurrency = 5, box->maxHardCurrency = 10;
  box->minCardsAmount = 6, box->maxCardsAmount = 9;
  auto* popup = root->AddComponent<game::LootboxPopupManager>();
  auto text = [root](const char* name) {
    return engine::Object::Create(name, root)->AddComponent<engine::Text>();
  };
  popup->title = text("Title");
  popup->goldContent = text("Gold");
  popup->gemsContent = text("Gems");
  popup->cardsContent = text("Cards");
  // The gold title and the medium sprite both belong to this size, so its ranges are the ones
  // expected in the texts, written as minimum-maximum.
  popup->mediumLootbox = box;
  popup->rewardLootbox = reward.get();
  root->SetActive(true);
  Frames(1);
  EXPECT_EQ(popup->title->text, "GOLD BRIEFCASE");
  EXPECT_EQ(popup->goldContent->text, "100-200");
  EXPECT_EQ(popup->gemsContent->text, "5-10");
  EXPECT_EQ(popup->cardsContent->text, "6-9");
  popup->OpenNow();
  // Taking the box from the preview records its title under the popup's own key, separate from the
  // extra-box key used above.
  EXPECT_EQ(engine::SettingsStore::Current().GetString(game::LootboxPopupManager::kLootboxToOpen), "GOLD BRIEFCASE");
}

}  // namespace
