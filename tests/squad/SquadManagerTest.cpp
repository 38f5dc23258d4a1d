// The card collection: look-ups by kind and by name, the random draws for the shop and the bubbles (never a
// premium card or one of a later world; owned first; the new-card chance), the VIP unit's grant and
// withdrawal, and the new-unit popup.
#include <gtest/gtest.h>

#include <set>

#include "CardsFixture.h"
#include "engine/math/Random.h"
#include "shop/VIPManager.h"
#include "engine/kernel/Find.h"
#include "squad/Popup_NewUnitUnlocked.h"

namespace {

using game::rareteCard;
using game::SquaddieCard;
using game::UnitType;

// Runs the card collection against a small fixed set of six cards, checking each rule on stored
// levels and copies. Each test calls MakeMixed first, then changes single cards through Store, and
// usually calls UpdateCardsInfos before the next draw so the collection works on the new values.
// The random draws are repeated many times, because one lucky draw would prove nothing. The later
// tests follow the VIP state into the stored preferences and check that a second new-unit popup
// gives way to the first.
class SquadManagerTest : public cardtest::CardsTest {
 protected:
  // Owned below the top: rifle, shotgun, grenade (the starters); not owned: sniper; premium: shock; of
  // world 3: minigun, owned or not.
  void MakeMixed() {
    rifle = MakeCard(UnitType::Rifle, "RIFLE");
    shotgun = MakeCard(UnitType::Shotgun, "SHOTGUN");
    grenade = MakeCard(UnitType::Grenade, "GRENADE");
    sniper = MakeCard(UnitType::Sniper, "SNIPER", rareteCard::Rare, 1);
    shock = MakeCard(UnitType::Shock, "SHOCK", rareteCard::Premium);
    minigun = MakeCard(UnitType::Minigun, "MINIGUN", rareteCard::Epic, 3);
    // With world 1 current, the sniper of world 1 can be drawn and the minigun of world 3 can't.
    // The test on top levels stores 3 here to let the minigun in.
    game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 1);
    squad = MakeCollection({rifle, shotgun, grenade, sniper, shock, minigun});
    squad->UpdateCardsInfos();
  }

  SquaddieCard *rifle = nullptr, *shotgun = nullptr, *grenade = nullptr, *sniper = nullptr, *shock = nullptr,
               *minigun = nullptr;
  // Null until MakeMixed has run.
  game::SquadManager* squad = nullptr;
};

TEST_F(SquadManagerTest, CardsAreFoundByKindAndByTheKindsEnumeratorName) {
  MakeMixed();
  EXPECT_EQ(squad->GetCard(UnitType::Sniper), sniper);
  EXPECT_EQ(squad->GetCardByString("Rifle"), rifle);
  EXPECT_EQ(squad->GetCardByString("RIFLE"), nullptr) << "names of the enumeration, not titles";
  // A kind the collection lacks gives null and a log entry, and the run goes on.
  EXPECT_EQ(squad->GetCard(UnitType::Bow), nullptr);
  EXPECT_TRUE(log().Contains("Pas de Bow dans la liste ! "));
  EXPECT_EQ(game::SquadManager::Instance.get(), squad);
}

TEST_F(SquadManagerTest, ThreeOwnedCardsAndALastOneSwappedForANewCardAboutAsOftenAsAsked) {
  MakeMixed();
  // A fixed seed makes the measured share the same on each run.
  engine::Random::InitState(7);
  int swapped = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    auto drawn = squad->GetRandomCards(3, 0.2f);
    ASSERT_TRUE(drawn.has_value());
    ASSERT_EQ(drawn->size(), 3u);
    // A set drops repeats, so a size of 3 proves three different cards.
    EXPECT_EQ(std::set<SquaddieCard*>(drawn->begin(), drawn->end()).size(), 3u) << "distinct";
    for (int k = 0; k < 2; ++k) EXPECT_GT((*drawn)[k]->exp, 0) << "owned first";
    for (SquaddieCard* card : *drawn) {
      EXPECT_NE(card, shock) << "premium cards are never drawn";
      EXPECT_NE(card, minigun) << "nor cards of later worlds";
    }
    // The sniper is the one reachable card not yet owned, so finding it in last place means a swap
    // took place; the comparison adds 1 or 0.
    swapped += drawn->back() == sniper;
  }
  // A chance of 0.2 over 2000 draws should give about 400 swaps; the tolerance accepts roughly 340
  // to 460.
  EXPECT_NEAR(swapped / static_cast<double>(kDraws), 0.2, 0.03);

  // One copy makes the sniper owned, so even a chance of 1.0 finds no new card to swap in.
  Store(*sniper, 0, 1);
  squad->UpdateCardsInfos();
  for (int i = 0; i < 50; ++i) {
    // The result needs a name: looping straight over value() of a temporary optional could leave
    // the loop reading a destroyed vector.
    const auto drawn = squad->GetRandomCards(3, 1.0f);
    for (SquaddieCard* card : drawn.value()) EXPECT_GT(card->exp, 0) << "nothing new to offer";
  }
}

TEST_F(SquadManagerTest, CardsAtTheirTopLevelAreLeftOutAndSpentExperienceCountsAsUnowned) {
  MakeMixed();
  // Five reachable cards: three at the top with copies left, the sniper and one more below it.
  for (SquaddieCard* top : {rifle, shotgun, grenade}) Store(*top, 3, 4);
  Store(*sniper, 1, 2);
  // World 3 brings the minigun within reach and makes five reachable cards.
  game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 3);
  Store(*minigun, 0, 1);
  squad->UpdateCardsInfos();
  for (int i = 0; i < 20; ++i) {
    auto drawn = squad->GetRandomCards(3, 0.0f);
    ASSERT_TRUE(drawn.has_value());
    // Asking for three still succeeds with only two cards below the top, so the refusal doesn't
    // count just those. Comparing sets checks which cards came, not how many entries the draw
    // held.
    EXPECT_EQ(std::set<SquaddieCard*>(drawn->begin(), drawn->end()), (std::set<SquaddieCard*>{sniper, minigun}));
  }

  // A card at level 3 with no copies left is offered even at its top level, as a new card.
  Store(*rifle, 3, 0);
  squad->UpdateCardsInfos();
  std::set<SquaddieCard*> seen;
  for (int i = 0; i < 50; ++i) {
    const auto drawn = squad->GetRandomCards(3, 0.0f);
    seen.insert(drawn.value().begin(), drawn.value().end());
  }
  // One appearance in fifty draws is enough here.
  EXPECT_TRUE(seen.count(rifle));
  // ...but it counts as owned when a shop slot asks for a new card.
  Store(*minigun, 0, 0);
  squad->UpdateCardsInfos();
  // Rifle and minigun both hold no copies, but the rifle's level 3 marks it as owned; only the
  // minigun at level 0 is new.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(squad->GetUnlockableCardNewOrOld(true), minigun);
}

TEST_F(SquadManagerTest, AskingForMoreCardsThanReachableIsRefusedWithTheThreeLogs) {
  MakeMixed();
  // Of six cards, the premium shock and the minigun of world 3 don't count, which leaves 4.
  EXPECT_FALSE(squad->GetRandomCards(5, 0.2f).has_value()) << "four reachable non-premium cards";
  EXPECT_TRUE(log().Contains("You are asking for too much cards !"));
  EXPECT_TRUE(log().Contains("Cards Ask : 5"));
  EXPECT_TRUE(log().Contains("Cards Availables : 4"));
  // Asking for exactly the number available is still granted.
  EXPECT_TRUE(squad->GetRandomCards(4, 0.2f).has_value());
}

TEST_F(SquadManagerTest, AShopSlotGetsANewCardWhenThereIsOneElseAnOwnedOne) {
  MakeMixed();
  for (int i = 0; i < 30; ++i) EXPECT_EQ(squad->GetUnlockableCardNewOrOld(true), sniper);
  for (int i = 0; i < 30; ++i) {
    SquaddieCard* old = squad->GetUnlockableCardNewOrOld(false);
    EXPECT_TRUE(old == rifle || old == shotgun || old == grenade);
  }
  // Level 1 without copies counts as owned, so no new card is left and the request falls back to
  // an owned one.
  Store(*sniper, 1, 0);
  squad->UpdateCardsInfos();
  for (int i = 0; i < 30; ++i) {
    SquaddieCard* card = squad->GetUnlockableCardNewOrOld(true);
    EXPECT_TRUE(card != shock && card != minigun && card != nullptr) << "every reachable card owned";
  }
}

TEST_F(SquadManagerTest, TheCountOfUpgradableCardsLooksAtExperienceAndGold) {
  MakeMixed();
  SetGold(100);
  EXPECT_EQ(squad->GetAllUpgradableUnits(), 0) << "one copy each, two needed";
  Store(*rifle, 0, 2);
  Store(*sniper, 0, 3);
  // Each card is weighed against the whole purse: at 99 gold neither is affordable, so 100 pays
  // for one upgrade only, yet both are counted.
  EXPECT_EQ(squad->GetAllUpgradableUnits(), 2);
  SetGold(99);
  EXPECT_EQ(squad->GetAllUpgradableUnits(), 0);
}

TEST_F(SquadManagerTest, TheVIPStateGrantsAndWithdrawsTheShockUnit) {
  MakeMixed();
  auto* vip = engine::Object::Create("VIP")->AddComponent<game::VIPManager>();
  Frames(1);
  vip->SetVIP(true);
  // The default of -1 tells a key that was never written from a stored 0. After the withdrawal
  // below, the 0 therefore means the value was written, not that the key is missing.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SHOCKExperience", -1), 1);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("ShocksAmount", -1), 1);
  squad->UnlockVIPUnit(true);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SHOCKExperience", -1), 1) << "the card holds its copy already";

  vip->SetVIP(false);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("SHOCKExperience", -1), 0);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("ShocksAmount", -1), 0);
}

TEST_F(SquadManagerTest, TheNewUnitPopupIsOneForTheRunAndShowsTheUnit) {
  MakeMixed();
  auto make = [this] {
    engine::Object* root = engine::Object::Create("NewUnit");
    root->AddComponent<engine::Canvas>();
    auto* popup = root->AddComponent<game::Popup_NewUnitUnlocked>();
    popup->placeholder = uitest::Element("Picture", root)->object().AddComponent<engine::Image>();
    popup->unitName = Text("Name", root);
    return root;
  };
  engine::Object* first = make();
  // No frame has run yet, so the popup is already hidden once its component has been added.
  EXPECT_FALSE(first->activeSelf()) << "hidden until a grant shows it";
  engine::Object* second = make();
  Frames(1);
  EXPECT_EQ(&game::Popup_NewUnitUnlocked::Instance->object(), first);
  (void)second;
  // The surviving popup is hidden, so the search has to include inactive objects.
  EXPECT_EQ(engine::FindObjectsOfType<game::Popup_NewUnitUnlocked>(true).size(), 1u) << "the later one is gone";

  game::Popup_NewUnitUnlocked::Instance->Setup(*sniper);
  first->SetActive(true);
  EXPECT_EQ(game::Popup_NewUnitUnlocked::Instance->placeholder->sprite, "unit_SNIPER");
  EXPECT_EQ(game::Popup_NewUnitUnlocked::Instance->unitName->text, "SNIPER");
}

}  // namespace
