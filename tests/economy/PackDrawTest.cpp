// Pack contents: the grade odds over many seeded draws, the cap on distinct units, the filters of the pool
// (later worlds, top level, premium units, never-obtained units) and the scripted first openings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/Blister.h"
#include "economy/LootBoxController.h"
#include "economy/LootBoxesManager.h"
#include "engine/math/Random.h"
#include "flow/FlowFixture.h"
#include "flow/LevelManager.h"
#include "squad/SquadManager.h"

namespace {

using game::Blister;
using game::CardList;
using game::LootBoxController;
using game::rareteCard;
using game::SquaddieCard;
using game::UnitType;
using game::ZqPlayerPrefs;

// Builds cards, packs and boxes in code, so each test controls exactly which grades, worlds,
// levels and stored copies the draw sees. Card writes a unit's progress to the player prefs, Pack
// and Box wrap a pool with its odds and limits, and DrawContent fills the cards that the tests
// count. Blister and LootBoxController are both exercised because their pools are filtered
// differently: a card pack keeps units at top level, a loot box does not.
class PackDrawTest : public flowtest::FlowTest {
 protected:
  // Three thresholds make level 3 the top level.
  PackDrawTest() { table_.expThresholds = {1, 2, 4}; }

  // A card of its own unit ("U<n>"), unlocked in `world`, at `level` with `exp` copies stored.
  SquaddieCard* Card(rareteCard grade, int world = 0, int level = 0, int exp = 1) {
    // The title takes the list size before the insertion and the unit type takes it after, so the
    // first card is "U0" with type 1. Both stay unique within a test, which keeps the stored keys
    // and the distinct count apart.
    auto& stats = stats_.emplace_back(std::make_unique<game::UnitStats>("U" + std::to_string(stats_.size())));
    stats->worldUnlocked = world;
    auto* card = engine::Object::Create("Card")->AddComponent<SquaddieCard>();
    card->unitStats = stats.get();
    card->unitsUpgradeTable = &table_;
    card->cardRarete = grade;
    card->typeUnit = static_cast<UnitType>(stats_.size());
    // Written after the stats and type are set, since the keys belong to the card's unit. An
    // experience of 0 marks a unit never obtained; the default of 1 marks one already seen.
    ZqPlayerPrefs::SetInt(card->LevelKey(), level);
    ZqPlayerPrefs::SetInt(card->ExperienceKey(), exp);
    return card;
  }
  Blister& Pack(const CardList& pool, std::vector<int> odds, int cardsAmount, int cap) {
    auto* pack = engine::Object::Create("Pack")->AddComponent<Blister>();
    pack->potentialCards = pool;
    pack->cardOdds = std::move(odds);
    pack->cardsAmount = cardsAmount;
    pack->cardTypesCap = cap;
    return *pack;
  }
  LootBoxController& Box(const CardList& pool, int cards, int cap) {
    auto* box = engine::Object::Create("Box")->AddComponent<LootBoxController>();
    box->potentialCards = pool;
    box->cardOdds = {100, 30, 8, 1};
    box->minCardsAmount = cards;
    // The upper bound is exclusive: 6 and 7 always give 6 cards.
    box->maxCardsAmount = cards + 1;
    box->cardTypesCap = cap;
    return *box;
  }
  static int Distinct(const CardList& cards) { return game::LootBoxesManager::CardTypesAmount(cards); }

 private:
  game::UnitsUpgradeTable table_;
  // Cards keep raw pointers to these stats. Holding each one by unique_ptr keeps its address fixed
  // while the vector grows.
  std::vector<std::unique_ptr<game::UnitStats>> stats_;
};

struct OddsCase {
  const char* name;
  std::vector<rareteCard> pool;
  std::vector<int> cardOdds;
};

TEST_F(PackDrawTest, TenThousandSeededDrawsFollowTheGradeWeightsWithinOnePercent) {
  const std::vector<OddsCase> cases = {
      {"one card per grade", {rareteCard::Common, rareteCard::Rare, rareteCard::Epic, rareteCard::Legendary},
       {100, 30, 8, 1}},
      {"even odds", {rareteCard::Common, rareteCard::Rare, rareteCard::Epic}, {10, 10, 10, 10}},
      {"grades shared by several cards",
       {rareteCard::Common, rareteCard::Common, rareteCard::Epic, rareteCard::Legendary, rareteCard::Legendary},
       {60, 40, 20, 10}},
      {"a grade weighted 0", {rareteCard::Common, rareteCard::Rare, rareteCard::Legendary}, {50, 0, 20, 30}},
  };
  // A fixed seed makes the counts repeatable; a change in how many random numbers a draw takes
  // changes them.
  engine::Random::InitState(20261226);
  for (const OddsCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardList pool;
    double total = 0;
    for (rareteCard grade : c.pool) {
      pool.emplace_back(Card(grade));
      // Weights are summed per card, not per grade, so each card of a shared grade carries the
      // full weight. In the third case 60 + 60 + 20 + 10 + 10 = 160, and each common card is
      // expected in 60 / 160 = 37.5% of draws.
      total += c.cardOdds[static_cast<size_t>(grade)];
    }
    // A cap of 1000 is far above the 10 cards of an opening and so cannot skew the odds.
    Blister& pack = Pack(pool, c.cardOdds, 10, 1000);
    std::map<const SquaddieCard*, int> drawn;
    for (int opening = 0; opening < 1000; ++opening) {
      pack.DrawContent();
      ASSERT_EQ(pack.cards.size(), 10u);
      for (const auto& card : pack.cards) ++drawn[card.get()];
    }
    for (const auto& ref : pool) {
      const double expected = c.cardOdds[static_cast<size_t>(ref->cardRarete)] / total;
      // Indexing the map gives 0 for a card never drawn, which is what the grade weighted 0
      // expects.
      EXPECT_NEAR(drawn[ref.get()] / 10000.0, expected, 0.01) << ref->unitStats->title;
    }
  }
}

TEST_F(PackDrawTest, TheCapKeepsTheFirstNewUnitsDrawnBesideTheAssuredOnes) {
  CardList pool = {Card(rareteCard::Common), Card(rareteCard::Common), Card(rareteCard::Rare)};
  LootBoxController& box = Box(pool, 6, 1);
  box.DrawContent();
  ASSERT_EQ(box.cards.size(), 6u);
  EXPECT_EQ(Distinct(box.cards), 1) << "six copies of the first unit drawn";

  box.assuredCards = {pool[0]};
  // Repeated because the one new unit is picked at random. It may also be the assured unit itself,
  // so 1 or 2 distinct units are both valid.
  for (int i = 0; i < 50; ++i) {
    box.DrawContent();
    ASSERT_EQ(box.cards.size(), 6u) << "the assured card is one of the six";
    EXPECT_EQ(box.cards[0].get(), pool[0].get());
    EXPECT_LE(Distinct(box.cards), 2) << "the assured unit and one new unit at most";
  }
}

TEST_F(PackDrawTest, FilteredPoolsPayForMissingCardsAndNeverDrawPremiumOrLaterUnits) {
  // With world 2 current, the unit of world 3 is still out of reach.
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 2);
  SquaddieCard* later = Card(rareteCard::Common, 3);
  SquaddieCard* topLevel = Card(rareteCard::Common, 0, 3);
  SquaddieCard* premium = Card(rareteCard::Premium);
  LootBoxController& box = Box({later, topLevel, premium}, 5, 3);
  // Equal bounds fix the box's own gold at 10, so anything above that is compensation. The
  // division is whole: 5 / 2 = 2, times 20 gives 40.
  box.minSoftCurrency = box.maxSoftCurrency = 10;
  box.DrawContent();
  EXPECT_TRUE(box.cards.empty());
  EXPECT_EQ(box.softCurrency, 10 + 40) << "5 cards left: (5 / 2) x 20 gold";
  EXPECT_EQ(box.hardCurrency, 4);

  SquaddieCard* common = Card(rareteCard::Common);
  // The cap of 4 is above the two drawable units, so only the filters limit what comes out.
  Blister& pack = Pack({premium, later, common, topLevel}, {100, 30, 8, 1}, 20, 4);
  pack.DrawContent();
  ASSERT_EQ(pack.cards.size(), 20u);
  for (const auto& card : pack.cards) {
    EXPECT_NE(card.get(), premium);
    EXPECT_NE(card.get(), later);
  }
  EXPECT_EQ(Distinct(pack.cards), 2) << "card packs keep units at their top level";

  Blister& empty = Pack({premium, later}, {100, 30, 8, 1}, 5, 2);
  empty.DrawContent();
  EXPECT_TRUE(empty.cards.empty()) << "nothing drawable: no card, and no out-of-range pick";
}

TEST_F(PackDrawTest, ANewUnitPackDrawsOnlyUnseenUnitsWhileAnyRemain) {
  SquaddieCard* owned = Card(rareteCard::Common);
  SquaddieCard* unseen = Card(rareteCard::Legendary, 0, 0, 0);
  // The unseen unit weighs 1 against 100, so eight copies of it in a row can only be expected if
  // the seen unit is left out of the pool.
  Blister& pack = Pack({owned, unseen}, {100, 30, 8, 1}, 8, 2);
  pack.newUnitOdds = 1.0f;
  pack.DrawContent();
  for (const auto& card : pack.cards) EXPECT_EQ(card.get(), unseen);
  // One stored copy makes this unit seen too. With no unseen unit left, the draw goes back to the
  // whole pool instead of coming out empty.
  ZqPlayerPrefs::SetInt(unseen->ExperienceKey(), 1);
  for (int i = 0; i < 20 && Distinct(pack.cards) < 2; ++i) pack.DrawContent();
  EXPECT_EQ(Distinct(pack.cards), 2) << "every unit seen: the whole pool again";
}

TEST_F(PackDrawTest, TheFirstOpeningsOfASizeTakeTheScriptedContentsInOrder) {
  auto* squad = engine::Object::Create("Squad")->AddComponent<game::SquadManager>();
  SquaddieCard* card = Card(rareteCard::Rare);
  // The script names a unit type, not a card; the squad's list provides the card for it.
  squad->cards = {card};
  auto* manager = engine::Object::Create("Boxes")->AddComponent<game::LootBoxesManager>();
  using Part = game::ContenuLootBox;
  // Two scripted openings: three copies and 5 gems, then 70 gold alone.
  manager->contenuControlGold = {{{{Part::ContenuType::Cards, card->typeUnit, 3}, {Part::ContenuType::Gem, UnitType::None, 5}}},
                                 {{{Part::ContenuType::Gold, UnitType::None, 70}}}};
  LootBoxController& box = Box({card}, 2, 1);
  box.size = LootBoxController::Size::Medium;
  manager->SetContenuLootBox(box);
  EXPECT_EQ(box.cards.size(), 3u);
  EXPECT_EQ(box.cardsAmount, 3);
  EXPECT_EQ(box.hardCurrency, 5);
  // The second content replaces the first: the three cards are gone, not added to.
  manager->SetContenuLootBox(box);
  EXPECT_TRUE(box.cards.empty());
  EXPECT_EQ(box.softCurrency, 70);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Key_Contenu_Index_lootBOX_Medium", 0), 2);
  // The stored index is now 2, past the last of two entries, so the box falls back to its own pool
  // and its amount of 2 cards.
  manager->SetContenuLootBox(box);
  EXPECT_EQ(box.cards.size(), 2u) << "scripted list used up: a random draw";
}

}  // namespace
