// Unit cards: what a card shows from its two keys, the gold upgrade that consumes experience, the copies a
// card takes (one only for a premium card) and their fly-in, the refusals and their toasts.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "engine/kernel/Find.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTestDriver.h"
#include "ui/HintPanel.h"
#include "ui/TabController.h"
#include "ui/TabsManager.h"
#include "ui/UIController.h"

namespace {

using game::rareteCard;
using game::SquaddieCard;
using game::UnitType;

// Drives squad cards through their stored level and experience keys, the wallet and the shared
// threshold table, then reads back the texts, toasts, reported counts and keys. Stored levels
// count from 0 while the label counts from 1, so a stored 1 shows as "LVL 2". Upgrades and added
// copies change the keys and the wallet at once, whereas the labels are read after a further frame
// or an explicit refresh. The tests therefore store values, run a frame, act, check the data, and
// run another frame before checking what is shown.
class UnitCardTest : public cardtest::CardsTest {
 protected:
  static std::string Shown(const engine::Ref<engine::TextBase>& text) { return text ? text->text : "<none>"; }
  static bool Visible(const engine::Object* o) { return o && o->activeInHierarchy(); }
  // Gives an empty string when there is no hint panel or it has no text, so comparing with ""
  // means that no message was shown.
  static std::string Toast() {
    const game::HintPanel* hint = engine::FindObjectOfType<game::HintPanel>();
    return hint && hint->text ? hint->text->text : "";
  }
};

TEST_F(UnitCardTest, AFreshInstallShowsTheStartersOwnedAndTheOthersLockedByWorld) {
  // With world 1 as the current one, the Sniper of world 1 counts as reached and the Minigun of
  // world 2 does not. Both stay locked, but the filter is lighter for the first (0.5) than for the
  // second (0.75).
  game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 1);
  SquaddieCard* rifle = MakeCard(UnitType::Rifle, "RIFLE");
  SquaddieCard* shotgun = MakeCard(UnitType::Shotgun, "SHOTGUN");
  SquaddieCard* grenade = MakeCard(UnitType::Grenade, "GRENADE");
  SquaddieCard* reached = MakeCard(UnitType::Sniper, "SNIPER", rareteCard::Rare, 1);
  SquaddieCard* later = MakeCard(UnitType::Minigun, "MINIGUN", rareteCard::Epic, 2);
  SquaddieCard* premium = MakeCard(UnitType::Shock, "SHOCK", rareteCard::Premium, 0);
  Frames(1);

  // Nothing was stored for these three, yet each holds one copy, shown against the first threshold
  // of 2.
  for (SquaddieCard* starter : {rifle, shotgun, grenade}) {
    EXPECT_EQ(starter->exp, 1) << starter->name;
    EXPECT_EQ(Shown(starter->level), "LVL 1") << starter->name;
    EXPECT_FALSE(Visible(starter->lockedFilter.get())) << starter->name;
    EXPECT_EQ(Shown(starter->experience), "1/2");
  }
  for (auto [card, alpha] : {std::pair{reached, 0.5f}, std::pair{later, 0.75f}}) {
    EXPECT_EQ(Shown(card->level), "LOCKED") << card->name;
    ASSERT_TRUE(Visible(card->lockedFilter.get())) << card->name;
    EXPECT_FLOAT_EQ(card->lockedFilter->GetComponent<engine::Image>()->color.a, alpha) << card->name;
  }
  EXPECT_EQ(Shown(premium->level), "MAX");
  EXPECT_EQ(Shown(premium->unlockPrice), "1000");
  EXPECT_FALSE(Visible(premium->lockedFilter.get()));

  // Level 0 with a single copy is enough to own a premium unit, and the price label then gives way
  // to the quality text.
  Store(*premium, 0, 1);
  Frames(1);
  EXPECT_EQ(Shown(premium->unlockPrice), "高品质") << "an owned premium unit";
}

TEST_F(UnitCardTest, AnUpgradeSpendsTheGoldAndTheThresholdAndKeepsTheRestOfTheExperience) {
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  // Stored level 1 has a threshold of 5 and a price of 250, so the gold fits exactly and 7 - 5 = 2
  // copies are left over.
  Store(*card, 1, 7);
  SetGold(250);
  Frames(1);
  ASSERT_TRUE(card->IsUpgradable());
  ASSERT_TRUE(Visible(card->upgradeButton ? &card->upgradeButton->object() : nullptr));
  EXPECT_EQ(Shown(card->upgradePrice), "<size=34>UPGRADE</size> 250");

  ASSERT_TRUE(engine::UiTestDriver::Press(card->upgradeButton->object()));
  EXPECT_EQ(wallet->totalCurrency, 0);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SNIPERLevel", -1), 2);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SNIPERExperience", -1), 2) << "7 copies at a threshold of 5";
  EXPECT_EQ(Reported("UNITS_UPGRADED"), 1);
  EXPECT_EQ(Reported("UNITS_UPGRADED_ALLTIME"), 1);
  // The upgrade ends at stored level 2, one below the top, so the maximum must not be reported
  // yet.
  EXPECT_EQ(Reported("LEVEL_MAX_UNITS_REACHED_ALLTIME"), 0);
  Frames(1);
  EXPECT_EQ(Shown(card->level), "LVL 3");
  EXPECT_EQ(Shown(card->experience), "2/10");
  EXPECT_FALSE(Visible(&card->upgradeButton->object())) << "2 of 10 copies: nothing to upgrade";
}

TEST_F(UnitCardTest, TooLittleGoldHidesTheControlAndAClickChangesNothing) {
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  // Two copies meet the first threshold exactly, which leaves the gold, one short of the price of
  // 100, as the only reason for the refusal.
  Store(*card, 0, 2);
  SetGold(99);
  Frames(1);
  EXPECT_FALSE(card->IsUpgradable());
  EXPECT_FALSE(Visible(&card->upgradeButton->object()));

  // The handler is called directly because the button is hidden and can't be pressed. The refusal
  // has to come from the handler itself, before it touches the wallet or the keys.
  card->OnUpgradeButtonClicked();
  EXPECT_EQ(Toast(), "金币不足");
  EXPECT_EQ(wallet->totalCurrency, 99);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SNIPERLevel", -1), 0);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SNIPERExperience", -1), 2);
  EXPECT_EQ(Reported("UNITS_UPGRADED"), 0);

  SetGold(100);
  Frames(1);
  EXPECT_TRUE(Visible(&card->upgradeButton->object())) << "the control comes back with the gold";
}

TEST_F(UnitCardTest, TheLastLevelIsReportedOnceAndShowsMaxWithAFullBarAndNoControl) {
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  // Ten copies just meet the last threshold, so this upgrade goes from stored level 2 to 3, the
  // top.
  Store(*card, 2, 10);
  SetGold(500);
  Frames(1);
  ASSERT_TRUE(engine::UiTestDriver::Press(card->upgradeButton->object()));
  EXPECT_EQ(Reported("LEVEL_MAX_UNITS_REACHED_ALLTIME"), 1);
  Frames(1);
  EXPECT_EQ(Shown(card->experience), "MAX");
  EXPECT_EQ(card->levelCard, "MAX");
  // The upgrade uses up the ten copies, yet the bar is full: at the top level it no longer
  // measures copies.
  EXPECT_FLOAT_EQ(card->expSlider->value(), 1.0f);
  EXPECT_FALSE(Visible(&card->upgradeButton->object()));
  EXPECT_FALSE(card->upgradeButton->interactable);
  EXPECT_FALSE(card->IsUpgradable());
}

TEST_F(UnitCardTest, EveryUpgradePlaysTheWholeAnimationAndEndsIt) {
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  card->damage = Text("Damage", &card->object());
  // Seven copies pay for exactly two upgrades, 2 for the first and 5 for the second, which is why
  // the loop runs twice and ends at stored level 2.
  Store(*card, 0, 7);
  SetGold(1000);
  Frames(1);
  for (int round = 0; round < 2; ++round) {
    card->OnUpgradeButtonClicked();
    EXPECT_TRUE(card->isUpgrading) << "round " << round;
    Frames(12);  // 0.2 s: the card has grown
    EXPECT_GT(card->transform().localScale().x, 1.05f) << "round " << round;
    // Together with the 12 frames before, this is 52 frames or about 0.87 s. By then the flag and
    // the scale must be back, or the next round would start from a card that is still animating.
    Frames(40);
    EXPECT_FALSE(card->isUpgrading) << "round " << round;
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f) << "round " << round;
  }
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SNIPERLevel", -1), 2);
}

TEST_F(UnitCardTest, APremiumCardTakesOnlyItsFirstCopy) {
  SquaddieCard* premium = MakeCard(UnitType::Shock, "SHOCK", rareteCard::Premium);
  premium->UpdateCardInfos();
  premium->AddExp(1, nullptr);
  premium->UpdateCardInfos();
  // The card already holds its one copy here. Neither a single further copy nor a batch of five
  // may raise the stored count above 1.
  premium->AddExp(1, nullptr);
  premium->AddExp(5, nullptr);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SHOCKExperience", -1), 1);
  EXPECT_EQ(Reported("UNITS_UNLOCKED_ALLTIME"), 0) << "premium copies are not counted as unlocks";
}

TEST_F(UnitCardTest, CopiesFlyToTheSquadTabAndAFirstCopyCountsAsAnUnlockWhateverTheLevel) {
  canvas->AddComponent<game::UIController>();  // the copies fly over the interface root
  auto* bar = uitest::Element("Tabs", canvas, {0, -900}, {1080, 140})->object().AddComponent<game::TabsManager>();
  for (int i = 0; i < 4; ++i)
    bar->tabs.emplace_back(
        uitest::Element("Tab" + std::to_string(i), &bar->object(), {-400.0f + 250 * i, 0}, {200, 130})
            ->object()
            .AddComponent<game::TabController>());
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  engine::Object* copy = &uitest::Element("FlyingCopy", canvas)->object();
  copy->AddComponent<engine::Image>();
  // The model stays inactive and keeps its plain name. Only its clones carry the "(Clone)" suffix,
  // so the counts below leave the model out.
  copy->SetActive(false);
  card->flyingCopy = copy;
  engine::Object* origin = &uitest::Element("Origin", canvas, {0, 300})->object();
  // A high level with no experience separates the two keys: the unlock is counted because the
  // experience is 0, and the level has no say in it.
  Store(*card, 3, 0);
  card->UpdateCardInfos();

  card->AddExp(3, origin);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SNIPERExperience", -1), 3);
  EXPECT_EQ(Reported("UNITS_UNLOCKED_ALLTIME"), 1) << "the experience was 0, whatever the level";
  auto flying = [&] {
    int n = 0;
    for (engine::Object* o : canvas->children()) n += o->name() == "FlyingCopy(Clone)";
    return n;
  };
  // One clone exists for each copy added, before any frame has run.
  EXPECT_EQ(flying(), 3);
  for (engine::Object* o : canvas->children()) {
    if (o->name() == "FlyingCopy(Clone)") {
      EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, card->previewSprite);
    }
  }
  // The longest flight adds up to 1.4 s, or 84 frames, so 90 frames outlast it.
  Frames(90);  // at most 0.2 + 0.3 + 0.3 + 0.6 s
  EXPECT_EQ(flying(), 0) << "each copy is gone once it arrives";

  card->AddExp(1, origin);
  EXPECT_EQ(Reported("UNITS_UNLOCKED_ALLTIME"), 1) << "a card already holding copies";
}

TEST_F(UnitCardTest, TheNextThresholdIsClampedToTheTableAnd999WithoutOne) {
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  // The thresholds are 2 at level 0 and 10 at level 2, the last entry. Levels 3 and 7 lie past the
  // end and get that last entry again.
  for (auto [level, expected] : {std::pair{0, 2}, std::pair{2, 10}, std::pair{3, 10}, std::pair{7, 10}}) {
    Store(*card, level, 0);
    EXPECT_EQ(card->GetMaxEXP(), expected) << "level " << level;
    // The loop runs no frame of its own, so the card's level must already follow the stored key by
    // the time the threshold has been asked for.
    EXPECT_EQ(card->lvl, level);
  }
  // With no entries there is nothing to clamp to, so 999 stands in as the threshold, and the label
  // shows the top level instead of a count.
  table->expThresholds.clear();
  EXPECT_EQ(card->GetMaxEXP(), 999);
  Frames(1);
  EXPECT_EQ(Shown(card->experience), "MAX") << "an empty table is a card at its top level";
}

TEST_F(UnitCardTest, ALockedCardShakesAndALockedPremiumCardWantsTheGems) {
  SquaddieCard* locked = MakeCard(UnitType::Sniper, "SNIPER");
  SquaddieCard* premium = MakeCard(UnitType::Shock, "SHOCK", rareteCard::Premium);
  Frames(1);
  locked->OpenPopUp(true);
  EXPECT_TRUE(engine::Tweens::IsTweening(locked->transform())) << "the shake";
  EXPECT_EQ(Toast(), "");

  // One gem less than the price of 1000. The refusal must leave the balance as it was.
  SetGems(999);
  premium->OpenPopUp(true);
  EXPECT_EQ(Toast(), "钻石不足");
  EXPECT_EQ(wallet->totalHardCurrency, 999);
}

TEST_F(UnitCardTest, ABlankedCopyDrawsNothingUntilItIsPointedAtAKindAgain) {
  SquaddieCard* card = MakeCard(UnitType::Sniper, "SNIPER");
  Store(*card, 1, 3);
  Frames(1);
  ASSERT_EQ(Shown(card->level), "LVL 2");
  // The pointer is kept because clearing the card drops its stats, and putting them back is what
  // revives it.
  const auto* stats = card->unitStats.get();
  card->ClearCardInfos();
  // Frames run after the clearing to show that the card's own refresh does not fill the labels in
  // again.
  Frames(2);
  EXPECT_EQ(Shown(card->level), "");
  EXPECT_EQ(Shown(card->experience), "");
  EXPECT_FALSE(Visible(&card->expSlider->object()));
  EXPECT_FALSE(card->upgradeButton->interactable);
  // Only the stats are restored. The level comes back as "LVL 2" because clearing left the stored
  // keys alone. The cast is needed since the pointer was kept as const.
  card->unitStats = const_cast<game::UnitStats*>(stats);
  Frames(1);
  EXPECT_EQ(Shown(card->level), "LVL 2");
}

}  // namespace
