// The hero's skins and perks: ownership and the worn skin in the store, perk levels and values, the life
// perk's stored health, the daily shop's outfit picks and the skin tiles.
#include <algorithm>
#include <set>

#include "HeroFixture.h"
#include "engine/ui/Image.h"
#include "shop/VIPManager.h"
#include "squad/Costume_Selector.h"
#include "squad/UIPanel_Hero.h"

using namespace game;
using squadtest::HeroTest;

namespace {

// Adds nothing to HeroTest; it gives these tests a suite name of their own.
class HeroManagerTest : public HeroTest {};

TEST_F(HeroManagerTest, AFreshInstallWearsNormalWithEveryPerkAtZero) {
  MakeDefaultHeroes();
  EXPECT_EQ(heroes->GetCurrentSkin(), normal);
  EXPECT_TRUE(normal->isEquiped);
  EXPECT_EQ(heroes->TotalLVLPerks(), 0);
  // True while some perk is below its maximum; a later test sees it turn false once the sole perk
  // is full.
  EXPECT_TRUE(heroes->PerksAvailable());
  EXPECT_FLOAT_EQ(heroes->GetPerks(perksType::lifeMax)->GetValue(), 100.0f);
  EXPECT_FALSE(banana->ownIt);
}

TEST_F(HeroManagerTest, BuyGetAndLoseKeepOwnershipAndTheWornSkinInTheStore) {
  MakeDefaultHeroes();
  // Buy does three things checked below: it sets the flag, stores the ownership under the skin's
  // number, and wears the skin in place of the old one.
  banana->Buy();
  EXPECT_TRUE(banana->ownIt);
  EXPECT_EQ(Int("1_OwnIt"), 1);
  EXPECT_EQ(WornKey(), "Banana");
  EXPECT_TRUE(banana->isEquiped);
  EXPECT_FALSE(normal->isEquiped);

  // The VIP state grants its skin and takes it back, whichever skin was worn meanwhile.
  heroes->SetVIPSkin(true);
  // The key starts with the skin's number: 1 for Banana above, 22 for VIP here.
  EXPECT_EQ(Int("22_OwnIt"), 1);
  EXPECT_EQ(WornKey(), "VIP");
  heroes->SetCurrentSkin(skinType::Banana);
  // Banana is worn at this point and is still owned, but taking the VIP skin back puts Normal on
  // all the same.
  heroes->SetVIPSkin(false);
  EXPECT_FALSE(vip->ownIt);
  EXPECT_EQ(Int("22_OwnIt"), 0);
  EXPECT_EQ(WornKey(), "Normal");
  EXPECT_EQ(heroes->currentSkin.get(), normal);

  // A relaunch reads ownership back from the keys.
  banana->ownIt = false;
  // Buy left "1_OwnIt" at 1, so Init turns the cleared flag back on.
  banana->Init();
  EXPECT_TRUE(banana->ownIt);
}

TEST_F(HeroManagerTest, ASkinBoughtForRealMoneyKeepsNoKeyButAGrantedOneDoes) {
  SkinScript_Hero* pack = Skin("StarterPack", "IAP");
  MakeHeroes({Skin("Normal"), pack}, {});
  pack->Buy();
  EXPECT_TRUE(pack->ownIt);
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(Int("21_OwnIt", -1), -1);
  pack->Get();
  EXPECT_EQ(Int("21_OwnIt", -1), 1);
  // Init leaves a real-money skin's flag alone.
  pack->ownIt = true;
  // The stored 0 contradicts the flag on purpose: if Init read the key for this skin, ownIt would
  // turn false.
  SetInt("21_OwnIt", 0);
  pack->Init();
  EXPECT_TRUE(pack->ownIt);
}

TEST_F(HeroManagerTest, TheVIPStateChangeWearsAndTakesBackTheVIPSkin) {
  auto* state = engine::Object::Create("VIP")->AddComponent<VIPManager>();
  MakeDefaultHeroes();
  // The VIP manager and the hero manager both exist by now, and one frame lets them start before
  // the state changes.
  Frames(1);
  state->SetVIP(true);
  EXPECT_TRUE(vip->ownIt);
  EXPECT_EQ(WornKey(), "VIP");
  state->SetVIP(false);
  EXPECT_FALSE(vip->ownIt);
  EXPECT_EQ(WornKey(), "Normal");
}

TEST_F(HeroManagerTest, AnUnknownStoredSkinOrAMissingKindGivesTheNormalSkin) {
  // No skin kind has this name, so the manager must fall back to Normal instead of failing on the
  // text it reads.
  engine::SettingsStore::Current().SetString(HeroManager::skin_KEY, "NoSuchSkin\x01");
  MakeDefaultHeroes();
  EXPECT_EQ(heroes->currentSkin.get(), normal);
  // Reaper is a valid kind that the default set does not hold, so GetSkin answers with Normal and
  // logs it.
  EXPECT_EQ(heroes->GetSkin(skinType::Reaper), normal);
  EXPECT_TRUE(log().Contains("No skin of type Reaper (return normal one)"));
  EXPECT_EQ(heroes->GetPerks(perksType::Dodge)->typePerks, perksType::Dodge);
  // A manager with empty lists has no Normal skin to fall back on; reaching the end of the test is
  // the check.
  MakeHeroes({}, {});
}

TEST_F(HeroManagerTest, TheFirstEntryOfAKindWinsAndALaterManagerRemovesItself) {
  SkinScript_Hero* first = Skin("Banana");
  SkinScript_Hero* second = Skin("Banana");
  PerksStats* perk = Perk(perksType::Damage);
  HeroManager* made = MakeHeroes({Skin("Normal"), first, second}, {perk, Perk(perksType::Damage)});
  EXPECT_TRUE(log().Contains("Key Skin already in dico : Banana"));
  // The perk list logs the same words as the skin list, "Key Skin", followed by the perk's name.
  EXPECT_TRUE(log().Contains("Key Skin already in dico : Damage"));
  // Three skins went in, but the second Banana is dropped, which leaves Normal and the first
  // Banana.
  EXPECT_EQ(made->GetSkins().size(), 2u);
  EXPECT_EQ(made->GetSkin(skinType::Banana), first);
  EXPECT_EQ(made->GetPerks(perksType::Damage), perk);
  // Perks have no fallback as skins do: a missing kind gives null, so a caller has to check the
  // result.
  EXPECT_EQ(made->GetPerks(perksType::Dodge), nullptr);
  EXPECT_TRUE(log().Contains("No perks of ID : Dodge"));
  // The later manager destroys itself within the next frame, so it is held through a reference
  // that can be tested afterwards.
  const engine::Ref<HeroManager> later(MakeHeroes({}, {}));
  Frames(1);
  EXPECT_EQ(HeroManager::instance.get(), made);
  EXPECT_FALSE(later);
}

TEST_F(HeroManagerTest, ALevelUpRaisesTheValueAndStopsAtTheMaximum) {
  // A maximum of 2 lets three calls cover both a normal step and a refused one.
  PerksStats* dodge = Perk(perksType::Dodge, 2);
  MakeHeroes({}, {dodge});
  dodge->LevelUP();
  EXPECT_EQ(dodge->lvlPerks, 1);
  EXPECT_EQ(Int("IDPerks_Dodge_LVL"), 1);
  EXPECT_FLOAT_EQ(dodge->GetValue(), 1.5f);
  dodge->LevelUP();
  // The third call finds the perk at its maximum and leaves both the level and the stored key at
  // 2.
  dodge->LevelUP();
  EXPECT_EQ(dodge->lvlPerks, 2);
  EXPECT_EQ(Int("IDPerks_Dodge_LVL"), 2);
  EXPECT_FALSE(HeroManager::instance->PerksAvailable());
  EXPECT_FALSE(Stored(UnitsManager::kMaxHealthKey)) << "only the life perk touches the squad's health";
}

TEST_F(HeroManagerTest, TheLifePerkRaisesTheStoredHealthAndTheNextSquadsPool) {
  PerksStats* life = Perk(perksType::lifeMax);
  MakeHeroes({}, {life});
  life->LevelUP();
  // With no maximum stored: the value at the new level (120) and the step on top.
  EXPECT_FLOAT_EQ(StoredFloat(UnitsManager::kMaxHealthKey), 140.0f);
  // The current health was not stored either, so it takes the same path: 120 + 20.
  EXPECT_FLOAT_EQ(StoredFloat(UnitsManager::kHealthKey), 140.0f);
  // With values stored, the step of 20 is added to them: 150.5 + 20 = 170.5, kept as 170, and 60 +
  // 20 = 80. The odd half is there to show the fraction being dropped.
  engine::SettingsStore::Current().SetFloat(UnitsManager::kMaxHealthKey, 150.5f);
  engine::SettingsStore::Current().SetFloat(UnitsManager::kHealthKey, 60.0f);
  life->LevelUP();
  EXPECT_FLOAT_EQ(StoredFloat(UnitsManager::kMaxHealthKey), 170.0f) << "stored without its fraction";
  EXPECT_FLOAT_EQ(StoredFloat(UnitsManager::kHealthKey), 80.0f);
  // The next Normal squad takes the pool from the store, and a reset takes it from the perk.
  MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}));
  EXPECT_FLOAT_EQ(squad->maxHealthPoints, 170.0f);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 80.0f);
  // The reset ignores the stored 170 and goes by the perk, now at level 2: 100 + 2 x 20 = 140.
  squad->ResetSquad();
  EXPECT_FLOAT_EQ(StoredFloat(UnitsManager::kMaxHealthKey), 140.0f);
}

// One row of the daily shop test. The numbers in shownBefore are skin numbers, with -1 for a slot
// that showed nothing. When allowed has fewer entries than there are slots, its last entry serves
// the remaining ones.
struct OutfitCase {
  const char* name;
  std::vector<std::pair<const char*, bool>> skins;  // kind, owned
  std::vector<int> shownBefore;                      // slot keys 0, 1, ...
  std::vector<std::vector<const char*>> allowed;     // per slot, the kinds it may hold (any order)
  bool writesSlots;
};

// In the first case the shown numbers 1 and 2 are Banana and DarkLord, so the three outfits left
// exactly fill the three slots. In the second, one unowned outfit cannot fill them, so owned ones
// join the draw and the slot keys stay as they were. In the third, the two shown outfits return,
// but after the new one.
TEST_F(HeroManagerTest, TheDailyShopPrefersOutfitsNeitherOwnedNorShownLastTime) {
  const OutfitCase cases[] = {
      {"five not owned, two shown last time",
       {{"Banana", false}, {"DarkLord", false}, {"Astronaut", false}, {"Panther", false}, {"Spy", false}},
       {1, 2},
       {{"Astronaut", "Panther", "Spy"}},
       true},
      {"one not owned: the rest drawn from the owned ones",
       {{"Banana", false}, {"DarkLord", true}, {"Astronaut", true}, {"Panther", true}},
       {-1, -1, -1},
       {{"Banana", "DarkLord", "Astronaut", "Panther"}},
       false},
      {"three not owned, two of them shown: the new one first, then both shown ones",
       {{"Banana", false}, {"DarkLord", false}, {"Astronaut", false}, {"Panther", true}},
       {1, 2, -1},
       {{"Astronaut"}, {"Banana", "DarkLord"}, {"Banana", "DarkLord"}},
       true},
  };
  for (const OutfitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The store and the caches are both emptied, otherwise the ownership and slot keys of the case
    // before would leak into this one.
    engine::SettingsStore::Current().DeleteAll();
    ZqPlayerPrefs::ClearCaches();
    for (size_t i = 0; i < c.shownBefore.size(); ++i)
      SetInt(HeroManager::kOutfitSlotKey + std::to_string(i), c.shownBefore[i]);
    // Normal and VIP are in every list but in no allowed set, so picking either fails the case.
    std::vector<SkinScript_Hero*> skins{Skin("Normal"), Skin("VIP", "None")};
    for (auto [kind, owned] : c.skins) {
      skins.push_back(Skin(kind));
      // Ownership has to be in the store before MakeHeroes, since the manager takes it from there
      // when it starts.
      if (owned) SetInt(skins.back()->OwnKey(), 1);
    }
    // A later manager removes itself while an earlier one lives, so the last case's manager must
    // be gone at once, not at the end of a frame.
    if (HeroManager* live = HeroManager::instance.get()) engine::DestroyImmediate(&live->object());
    HeroManager* made = MakeHeroes(skins, {});
    std::vector<SkinScript_Hero*> picked = made->GetCostumeNotOwn(3);
    ASSERT_EQ(picked.size(), 3u);
    std::set<skinType> distinct;
    for (size_t slot = 0; slot < picked.size(); ++slot) {
      // The index is held to the last entry: with one allowed set, slots 0, 1 and 2 all read entry
      // 0.
      const auto& allowed = c.allowed[std::min(slot, c.allowed.size() - 1)];
      const std::string kind(SkinTypeName(picked[slot]->type));
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), kind), allowed.end()) << "slot " << slot << ": " << kind;
      distinct.insert(picked[slot]->type);
      // The default of -5 is neither a skin number used here nor the -1 of an empty slot, so a
      // missing key cannot pass for either.
      const int stored = Int(HeroManager::kOutfitSlotKey + std::to_string(slot), -5);
      if (c.writesSlots)
        EXPECT_EQ(stored, picked[slot]->ID_CloudSave());
      else
        EXPECT_EQ(stored, c.shownBefore[slot]) << "no slot key is written";
    }
    // The slot checks alone would accept the same outfit twice, because several slots share an
    // allowed set.
    EXPECT_EQ(distinct.size(), 3u);
  }
}

TEST_F(HeroManagerTest, ASkinTileShowsItsStateAndPuttingAnOwnedSkinOnMovesTheFrame) {
  MakeDefaultHeroes();
  banana->Buy();
  // Buying put Banana on, so Normal is worn again here. That gives the three tiles three different
  // states: worn, owned and locked.
  heroes->SetCurrentSkin(skinType::Normal);
  auto* panelObject = engine::Object::Create("HeroPanel");
  auto* panel = panelObject->AddComponent<UIPanel_Hero>();
  // Each call makes a fresh tile under the panel with its own frame and lock objects, so one
  // tile's state cannot show on another.
  auto tile = [&] {
    engine::Object* node = engine::Object::Create("Tile", panelObject);
    auto* made = node->AddComponent<Costume_Selector>();
    made->selected_OBJ = engine::Object::Create("Selected", node);
    made->lock_OBJ = engine::Object::Create("Lock", node);
    made->imageSkin = node->AddComponent<engine::Image>();
    return made;
  };
  // The sprite name is set before InitCard, which copies it to the tile's image.
  normal->spriteSkin = "skin_normal";
  Costume_Selector* normalTile = tile();
  Costume_Selector* bananaTile = tile();
  Costume_Selector* vipTile = tile();
  // InitCard returns true just for the worn skin; an owned one that is not worn gives false, as a
  // locked one does.
  EXPECT_TRUE(normalTile->InitCard(panel, normal));
  EXPECT_FALSE(bananaTile->InitCard(panel, banana));
  EXPECT_FALSE(vipTile->InitCard(panel, vip));
  // The panel needs the full list, so that when one tile is chosen the tile worn before can lose
  // its frame.
  panel->listCostumeUI = {normalTile, bananaTile, vipTile};
  EXPECT_EQ(normalTile->imageSkin->sprite, "skin_normal");
  EXPECT_EQ(bananaTile->state, stateSkin::isHas);
  EXPECT_TRUE(vipTile->lock_OBJ->activeSelf());
  EXPECT_FALSE(vipTile->selected_OBJ->activeSelf());

  // VIP is not owned, so the click has to stop before the worn skin or the frame changes.
  vipTile->SelectCostume();
  EXPECT_EQ(WornKey(), "Normal") << "a locked tile changes nothing";
  bananaTile->SelectCostume();
  EXPECT_EQ(WornKey(), "Banana");
  EXPECT_EQ(panel->currentCostume.get(), bananaTile);
  EXPECT_EQ(bananaTile->state, stateSkin::isSelect);
  EXPECT_TRUE(bananaTile->selected_OBJ->activeSelf());
  // The old tile drops back to owned without being touched itself; selecting Banana's tile updates
  // it through the panel.
  EXPECT_EQ(normalTile->state, stateSkin::isHas);
  EXPECT_FALSE(normalTile->selected_OBJ->activeSelf());
}

}  // namespace
