// The squad-upgrade popup and the gem revive: slots offer only owned kinds and perks, keep their saved
// draws across a relaunch, never share an offer, are bought once for gems through the gem confirmation
// (refused when short), redraw on a new run or a reroll; the revive for gems asks the same confirmation,
// refuses when short and changes nothing; the rewarded reroll shows once a video is there.
#include <gtest/gtest.h>

#include <set>

#include "CardsFixture.h"
#include "economy/RewardManager.h"
#include "engine/kernel/Find.h"
#include "engine/math/Random.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/GameManager.h"
#include "publisher/RewardedButtonRefreshUpgradeSquadPanel.h"
#include "shop/PurchaseValidationController.h"
#include "squad/BoostYourSquadFix.h"
#include "squad/Popup_UpgradeSquad.h"
#include "squad/RevivePopupController.h"
#include "ui/HintPanel.h"

namespace {

using game::CollectibleType;
using game::LotteryReward;
using game::Popup_UpgradeSquad;
using game::UpgradeSquadButton;
using game::ZqPlayerPrefs;

// Runs purchases against an upgrade popup and a revive panel assembled in code. The constructor
// stores a first cleared level and makes the rewards and the gem confirmation; MakePopup then
// builds four slots and switches the panel on, which draws their offers. A press goes from a slot
// to the confirmation, and only ValidatePurchase moves gems, marks the slot and raises the stored
// counts. Draws live in saved settings, so a relaunch must remake the canvas and rewards before
// the popup.
class UpgradeSquadTest : public cardtest::CardsTest {
 protected:
  UpgradeSquadTest() {
    // At level 0 the popup leaves its slots without offers and hides its open control, so the
    // tests need at least 1 stored before MakePopup runs.
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 1);
    MakeRewards();
    MakeConfirmation();
  }

  // The scene's gem confirmation, as both scenes hold it.
  void MakeConfirmation() {
    engine::Object* holder = engine::Object::Create("PURCHASE VALIDATION SYSTEM");
    confirmation = holder->AddComponent<game::PurchaseValidationController>();
    confirmation->popUp = engine::Object::Create("PopUp", holder);
    // Hidden at the start, because the tests read this object's active flag as the sign that a
    // confirmation is open.
    confirmation->popUp->SetActive(false);
    confirmation->price = engine::Object::Create("Price", holder)->AddComponent<engine::Text>();
  }

  // The player confirms twice in a row, as a double tap does.
  void DoubleTapConfirm() {
    // The first call must take the purchase off the pending slot. The second, in the same frame,
    // and the third, long after, then find nothing left to pay for.
    confirmation->ValidatePurchase();
    confirmation->ValidatePurchase();
    Frames(120);  // past the guard
    confirmation->ValidatePurchase();
  }

  // The designers' rewards, made again in a relaunched world.
  void MakeRewards() {
    // After a relaunch the old pointers belong to the former world, so the lists are emptied
    // before they are filled again.
    units.clear();
    perks.clear();
    for (const char* title : {"RIFLE", "SHOTGUN", "GRENADE", "SNIPER", "MINIGUN"})
      units.push_back(Reward(title, CollectibleType::None));
    for (const char* title : {"DAMAGE", "FIRE RATE", "SPEED"}) perks.push_back(Reward(title, CollectibleType::Perk));
    coins = Reward("COINS", CollectibleType::Coin);
  }

  // The title does more than label the card: the saved level is looked up by it, as in
  // SNIPERLevel, and the tests use it to find the count that a purchase raises.
  LotteryReward* Reward(const std::string& title, CollectibleType type) {
    auto* reward = Asset<LotteryReward>("REWARD_" + title);
    reward->title = title;
    reward->type = type;
    reward->cardSprite = "card_" + title;
    return reward;
  }

  UpgradeSquadButton* Slot(engine::Object* parent, const std::string& id, int price,
                           const std::vector<LotteryReward*>& offers) {
    // The children already present set the place. The open control is the first child, so the
    // first slot sits at -400 + 260 = -140 and the next at 120. At 240 wide they leave a gap of
    // 20, and a press reaches one slot.
    const float x = -400.0f + 260.0f * static_cast<float>(parent->childCount());
    engine::Object* o = &uitest::Element("Slot_" + id, parent, {x, 0}, {240, 300})->object();
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    auto* slot = o->AddComponent<UpgradeSquadButton>();
    // The raw pointer stays valid for as long as the handler can run, since slot and button sit on
    // the same object.
    button->onClick.Add([slot] { slot->OnClick(); });
    // The ID becomes part of the slot's saved keys, so it must differ between slots and stay the
    // same after a relaunch.
    slot->ID = id;
    slot->price = price;
    slot->priceText = Text("Price", o);
    slot->previewImage = uitest::Element("Preview", o, {0, 60}, {10, 10})->object().AddComponent<engine::Image>();
    // The preview lies over the button and would otherwise catch the press meant for it.
    slot->previewImage->raycastTarget = false;
    slot->boughtLayout = &uitest::Element("Bought", o, {0, -200}, {10, 10})->object();
    slot->boughtLayout->SetActive(false);
    for (LotteryReward* offer : offers) slot->potentialLotteryRewards.emplace_back(offer);
    return slot;
  }

  // Three unit slots and a perk slot, as the game scene holds them.
  Popup_UpgradeSquad* MakePopup() {
    engine::Object* root = &uitest::Element("UpgradeSquad", canvas, {0, 0}, {1080, 1920})->object();
    // Kept inactive while the slots are filled in and switched on after the last field is set, so
    // that the popup finds its slots complete when it draws.
    root->SetActive(false);
    popup = root->AddComponent<Popup_UpgradeSquad>();
    popup->openPanelButton = &uitest::Element("Open", root, {0, 800}, {200, 80})->object();
    // The coins are mixed in to give the filter something to refuse: the unit slots must not offer
    // them.
    std::vector<LotteryReward*> mixed = units;
    mixed.push_back(coins);
    for (int i = 0; i < 3; ++i)
      popup->buyUnitButtons.emplace_back(Slot(root, "Unit" + std::to_string(i), 10 * (i + 1), mixed));
    popup->buyPerksButton = Slot(root, "Perk", 15, perks);
    root->SetActive(true);
    Frames(1);
    return popup;
  }

  // Flattens the slots' offers into one list. Four slots with one offer each give 4 entries, and a
  // set of the same size proves that none is shared.
  std::vector<const LotteryReward*> Offers() const {
    std::vector<const LotteryReward*> out;
    for (UpgradeSquadButton* slot : popup->Slots())
      for (const auto& r : slot->rewards) out.push_back(r.get());
    return out;
  }

  // Without a hint panel or its text this gives an empty string, so a missing toast fails the
  // comparison instead of ending the test on a null pointer.
  static std::string Toast() {
    const game::HintPanel* hint = engine::FindObjectOfType<game::HintPanel>();
    return hint && hint->text ? hint->text->text : "";
  }

  std::vector<LotteryReward*> units, perks;
  LotteryReward* coins = nullptr;
  Popup_UpgradeSquad* popup = nullptr;
  game::PurchaseValidationController* confirmation = nullptr;
};

TEST_F(UpgradeSquadTest, APlayerWithTheStartersIsOfferedOnlyThoseKindsAndThePerks) {
  MakePopup();
  const std::set<std::string> starters = {"RIFLE", "SHOTGUN", "GRENADE"};
  for (const auto& slot : popup->buyUnitButtons) {
    ASSERT_EQ(slot->rewards.size(), 1u);
    EXPECT_TRUE(starters.count(slot->rewards[0]->title)) << slot->rewards[0]->title;
    EXPECT_EQ(slot->previewImage->sprite, slot->rewards[0]->cardSprite);
  }
  EXPECT_EQ(popup->buyPerksButton->rewards[0]->type, CollectibleType::Perk);
  EXPECT_EQ(popup->buyUnitButtons[1]->priceText->text, "20");
  // A sniper card with a level counts as owned.
  ZqPlayerPrefs::SetInt("SNIPERLevel", 2);
  // The filter is asked directly, with no new draw. The sniper has joined the three starters,
  // while the minigun, which has no saved level, stays out.
  std::set<std::string> listed;
  for (LotteryReward* r : popup->buyUnitButtons[0]->GetFilteredPotentialRewards()) listed.insert(r->title);
  EXPECT_EQ(listed, (std::set<std::string>{"RIFLE", "SHOTGUN", "GRENADE", "SNIPER"})) << "never the coins";
}

TEST_F(UpgradeSquadTest, DrawsSurviveARelaunchAndTwoSlotsNeverShareAnOfferAfterARefresh) {
  MakePopup();
  const auto before = Offers();
  EXPECT_EQ(std::set<const LotteryReward*>(before.begin(), before.end()).size(), before.size());
  // Titles are kept instead of pointers, because the relaunch makes new reward assets and the old
  // addresses could not be compared with them.
  const std::string ids = [&] {
    std::string s;
    for (const auto* r : before) s += r->title + ";";
    return s;
  }();

  Relaunch();
  // Drops the values held in memory, so that the popup has to read its draws from the store as a
  // fresh start would.
  ZqPlayerPrefs::ClearCaches();
  canvas = uitest::MakeCanvas();
  MakeRewards();
  MakePopup();
  std::string again;
  for (const auto* r : Offers()) again += r->title + ";";
  EXPECT_EQ(again, ids) << "the saved positions give the same offers";

  // The draw is random, so one round proves little. With three owned kinds for three unit slots,
  // each round must deal out every kind exactly once, and the perk slot adds the fourth offer.
  for (int round = 0; round < 20; ++round) {
    popup->Refresh();
    const auto now = Offers();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(std::set<const LotteryReward*>(now.begin(), now.end()).size(), 4u) << "round " << round;
  }
}

TEST_F(UpgradeSquadTest, ASlotIsBoughtOnceForItsGemsThroughTheConfirmationAndRefusedWhenShort) {
  MakePopup();
  auto* rewards = engine::Object::Create("Rewards")->AddComponent<game::RewardManager>();
  (void)rewards;
  UpgradeSquadButton* slot = popup->buyUnitButtons[0].get();
  const std::string title = slot->rewards[0]->title;
  // The offer is drawn at random, so the count to watch follows from its title. Only the three
  // starters can come up here, which leaves grenades for the last branch.
  const std::string countKey = title == "RIFLE"     ? "RiflesAmount"
                               : title == "SHOTGUN" ? "ShotgunsAmount"
                                                    : "GrenadesAmount";
  // One gem short of the price of 10: the slot refuses at the press, before any confirmation
  // opens.
  SetGems(9);
  ASSERT_TRUE(engine::UiTestDriver::Press(slot->object()));
  EXPECT_EQ(Toast(), "钻石不足");
  EXPECT_FALSE(confirmation->popUp->activeSelf()) << "no confirmation without the gems";
  EXPECT_EQ(wallet->totalHardCurrency, 9);
  EXPECT_FALSE(slot->HasBeenBought());
  EXPECT_EQ(ZqPlayerPrefs::GetInt(countKey, 0), 0);

  // 25 gems cover the price of 10 twice, so a purchase paid twice would show as 5 instead of 15.
  SetGems(25);
  ASSERT_TRUE(engine::UiTestDriver::Press(slot->object()));
  EXPECT_TRUE(confirmation->popUp->activeSelf());
  EXPECT_EQ(confirmation->price->text, "10");
  EXPECT_EQ(confirmation->PendingKind(), game::PurchaseValidationController::Kind::SquadUpgrade);
  EXPECT_EQ(wallet->totalHardCurrency, 25) << "nothing is paid before the confirmation";
  EXPECT_FALSE(slot->HasBeenBought());
  DoubleTapConfirm();
  EXPECT_EQ(wallet->totalHardCurrency, 15) << "paid once";
  EXPECT_TRUE(slot->HasBeenBought());
  EXPECT_TRUE(slot->boughtLayout->activeSelf());
  EXPECT_EQ(ZqPlayerPrefs::GetInt(countKey, 0), 1) << "granted once; outside a run the stored count grows";
  EXPECT_EQ(ZqPlayerPrefs::GetInt("UpgradesBought", 0), 1);
  ASSERT_TRUE(engine::UiTestDriver::Press(slot->object()));
  EXPECT_FALSE(confirmation->HasPending()) << "a bought slot ignores its control";

  popup->Reset();
  EXPECT_FALSE(slot->HasBeenBought()) << "a new run clears the mark";
  EXPECT_FALSE(slot->boughtLayout->activeSelf());

  // Gems spent elsewhere while the confirmation is open: the confirmation refuses and nothing is bought.
  ASSERT_TRUE(engine::UiTestDriver::Press(slot->object()));
  // The press was accepted with 15 gems; taking 10 away leaves 5, below the price. The
  // confirmation therefore has to look at the wallet again instead of relying on the slot's
  // earlier check.
  ASSERT_TRUE(wallet->RemoveCurrency(10, game::CurrencyType::Hard, false));
  confirmation->ValidatePurchase();
  EXPECT_EQ(Toast(), game::PurchaseValidationController::kNotEnoughGems);
  EXPECT_EQ(wallet->totalHardCurrency, 5);
  EXPECT_FALSE(slot->HasBeenBought());
}

TEST_F(UpgradeSquadTest, ASavedPositionPastTheListDrawsAfresh) {
  ZqPlayerPrefs::SetInt("HasBeenInitializedKeyUnit0", 1);
  // The key is built from the slot's ID, Unit0, and the offer's place in the slot, 0. The filtered
  // list holds the three starters at 0 to 2, so a saved 7 points past its end and a new position
  // below 3 is stored.
  ZqPlayerPrefs::SetInt("RewardIndexKeyUnit00", 7);
  MakePopup();
  ASSERT_EQ(popup->buyUnitButtons[0]->rewards.size(), 1u);
  EXPECT_LT(ZqPlayerPrefs::GetInt("RewardIndexKeyUnit00", -1), 3);
}

TEST_F(UpgradeSquadTest, TheOpenControlWaitsForAFirstLevelAndForANormalRun) {
  // Replaces the constructor's 1, and has to come before MakePopup, where the draw takes place.
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 0);
  MakePopup();
  EXPECT_FALSE(popup->openPanelButton->activeSelf());
  EXPECT_TRUE(popup->buyUnitButtons[0]->rewards.empty());
}

TEST_F(UpgradeSquadTest, TheGemReviveRefusesWhenShortAndRevivesOnceWithTheGemsOnceConfirmed) {
  auto* run = engine::Object::Create("Run")->AddComponent<game::GameManager>();
  engine::Object* panel = &uitest::Element("ASK_REVIVE", canvas, {0, 0}, {1080, 1920})->object();
  auto* revive = panel->AddComponent<game::RevivePopupController>();
  revive->price = 20;
  Frames(1);
  run->CurrentGameState = game::GameState::ASK_REVIVE;
  // One gem short of 20: the refusal leaves the panel, the wallet and the revive mark as they
  // were.
  SetGems(19);
  revive->OnGemsButtonClick();
  EXPECT_EQ(Toast(), "钻石不足");
  EXPECT_FALSE(confirmation->popUp->activeSelf());
  EXPECT_TRUE(panel->activeSelf()) << "the panel stays open";
  EXPECT_EQ(wallet->totalHardCurrency, 19);
  EXPECT_FALSE(run->hasRevived);

  // 45 gems would pay for two revives, so the 25 left after the double tap show that only one was
  // taken.
  SetGems(45);
  revive->OnGemsButtonClick();
  EXPECT_EQ(confirmation->PendingKind(), game::PurchaseValidationController::Kind::Revive);
  EXPECT_EQ(confirmation->price->text, "20");
  EXPECT_FALSE(run->hasRevived) << "nothing happens before the confirmation";
  EXPECT_EQ(wallet->totalHardCurrency, 45);
  DoubleTapConfirm();
  EXPECT_TRUE(run->hasRevived);
  EXPECT_EQ(wallet->totalHardCurrency, 25) << "paid once";
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UpgradeSquadTest, TheRerollShowsOnceAVideoIsThereAndItsVideoRedrawsEverySlot) {
  MakePopup();
  engine::Object* control = engine::Object::Create("RerollButton");
  control->SetActive(false);
  auto* reroll = control->AddComponent<game::RewardedButtonRefreshUpgradeSquadPanel>();
  reroll->upgradeSquadPanel = popup;
  auto* fix = engine::Object::Create("Fix")->AddComponent<game::BoostYourSquadFix>();
  // The delay runs out between the two checks, after the 20th frame and by the 40th.
  fix->refreshDelay = 0.5f;
  fix->go = control;
  Frames(20);
  EXPECT_FALSE(control->activeSelf());
  Frames(20);
  EXPECT_TRUE(control->activeSelf());

  UpgradeSquadButton* slot = popup->buyPerksButton.get();
  SetGems(15);
  // Buy is called directly, without the confirmation, and the 15 gems are exactly the perk slot's
  // price. This sets the bought mark that the reroll has to clear.
  slot->Buy();
  ASSERT_TRUE(slot->HasBeenBought());
  reroll->CollectReward();  // the video was watched
  EXPECT_FALSE(slot->HasBeenBought()) << "the reroll draws every slot afresh";
  EXPECT_EQ(Offers().size(), 4u);
}

}  // namespace
