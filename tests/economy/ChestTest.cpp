// Room chests from the shipped templates: opened by the hero's fourth bullet only, bursting into what they
// hold, and placed again in a room only while none of its chests was opened in that world.
#include <gtest/gtest.h>

#include <string>

#include "combat/BulletController.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/Chest.h"
#include "economy/ChestManager.h"
#include "economy/ChestReward.h"
#include "economy/ChestSpawner.h"
#include "economy/GoldRoomKeys.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "squad/CollectibleController.h"

namespace {

using game::Chest;
using game::ChestLevel;
using game::ChestManager;
using game::CollectibleType;
using game::ZqPlayerPrefs;

// Checks chests at two levels: a single chest that is hit, filled and burst, and a room whose
// ChestManager decides how many to place. The helpers instantiate a template by name, run a frame
// and hand back the component; the tests then set its public fields and call OnContactEnter,
// Burst, Fill, Open or OnStart directly. Held keys, the current world and level and the opened
// flag travel through ZqPlayerPrefs, so they have to be written before the call that depends on
// them. Results are mostly counts of live objects, which is why leftovers are destroyed before the
// next count.
class ChestTest : public flowtest::FlowTest {
 protected:
  Chest& NewChest() {
    engine::Object* chest = engine::Instantiate(*engine::Resources::LoadTemplate("CHEST"));
    // The frame passes before the chest is handed out, so what a test sets on it comes after its
    // first frame.
    Frames(1);
    return *chest->GetComponent<Chest>();
  }
  // A contact from a bullet of the given template.
  void Hit(Chest& chest, const char* bulletTemplate) {
    // The contact is delivered by hand, with no physics step; the bullet's collider is the one
    // thing the chest gets to judge the hit by.
    engine::Object* bullet = engine::Instantiate(*engine::Resources::LoadTemplate(bulletTemplate));
    engine::Contact contact;
    contact.collider = bullet->GetComponent<engine::Collider>();
    // A fatal gtest assert returns from Hit alone, so the calling test runs on after a failure
    // here.
    ASSERT_NE(contact.collider, nullptr) << bulletTemplate;
    chest.OnContactEnter(contact);
    engine::Destroy(bullet);
  }
  static float Scale(const Chest& chest) { return chest.model->transform().localScale().y; }
  static int Pickups(CollectibleType type) {
    int n = 0;
    // The comparison adds 1 or 0. The search covers the whole scene, not one chest, so pickups
    // left from an earlier burst would be counted too.
    for (auto* pickup : engine::FindObjectsOfType<game::CollectibleController>()) n += pickup->type == type;
    return n;
  }
  // The room template `name` as a level would place it, in world `world`, level `level`.
  ChestManager& Room(const char* name, int world, int level) {
    // World and level are stored before the room exists, so a manager that starts during the frame
    // below already finds them. The template must hold a ChestManager, since the result is
    // dereferenced unchecked.
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, world);
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentLevel, level);
    engine::Object* room = engine::Instantiate(*engine::Resources::LoadTemplate(name));
    Frames(1);
    return *room->GetComponentInChildren<ChestManager>();
  }
  static int ChestsIn(const ChestManager& room) {
    return static_cast<int>(room.object().GetComponentsInChildren<Chest>().size());
  }
};

TEST_F(ChestTest, OnlyTheHerosBulletsCountAndTheFourthOpensIt) {
  Chest& chest = NewChest();
  // The squad bullets come first: with the counter still at 0 after them, the three hero hits
  // below are numbers 1 to 3 and the next one is the fourth.
  Hit(chest, "BULLET_RIFLE");
  Hit(chest, "BULLET_SNIPER");
  EXPECT_EQ(chest.hitsTaken, 0) << "squad bullets do nothing";
  for (int hit = 1; hit <= 3; ++hit) Hit(chest, "BULLET_HERO");
  Frames(30);
  EXPECT_FALSE(chest.isOpen);
  EXPECT_FLOAT_EQ(Scale(chest), 1.15f);
  Hit(chest, "BULLET_HERO");
  EXPECT_TRUE(chest.isOpen);
  // The lid and the model move over several frames, so isOpen is true at once while the angle and
  // the size are read only after 90 more.
  Frames(90);
  EXPECT_NEAR(Scale(chest), 1.0f, 1e-4f) << "back to its size once the lid is open";
  EXPECT_NEAR(chest.top->transform().localEulerAngles().z, 110.0f, 0.5f);
  Hit(chest, "BULLET_HERO");
  EXPECT_EQ(chest.hitsTaken, 4) << "an open chest counts no more hits";
}

TEST_F(ChestTest, TheBurstThrowsOnePickupPerTenGoldEachGemItsPerksAndMaybeAKey) {
  // The gold rows show the rounding down: 25 gives 2 coins, 10 gives 1 and 9 gives none. With a
  // key chance of 1, a player holding 0 or 2 keys gets one and a player holding 3 gets none.
  // Chances of exactly 1 and 0 keep luck out of the result.
  const struct {
    int gold, gems, keysHeld;
    float keyChance;
    int coins, keys;
  } cases[] = {{25, 0, 0, 1.0f, 2, 1}, {9, 2, 2, 1.0f, 0, 1}, {10, 1, 3, 1.0f, 1, 0}, {0, 0, 0, 0.0f, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.keysHeld) + " keys");
    // No frame runs between the cases, so the old pickups have to go immediately or they would be
    // added to this case's counts.
    for (auto* pickup : engine::FindObjectsOfType<game::CollectibleController>())
      engine::DestroyImmediate(&pickup->object());
    ZqPlayerPrefs::SetInt(game::GoldRoomKeys::kKey, c.keysHeld);
    Chest& chest = NewChest();
    chest.softCurrency = c.gold;
    chest.hardCurrency = c.gems;
    chest.keyProbabilty = c.keyChance;
    chest.perks = {game::CollectiblePerk::Shield};
    chest.Burst();
    EXPECT_EQ(Pickups(CollectibleType::Coin), c.coins);
    EXPECT_EQ(Pickups(CollectibleType::gem), c.gems);
    EXPECT_EQ(Pickups(CollectibleType::Key), c.keys);
    // Stops the test unless there is exactly one perk, so the loop below surely has one to check.
    // The row with no gold, gems or key expects it as well.
    ASSERT_EQ(Pickups(CollectibleType::Perk), 1);
    for (auto* pickup : engine::FindObjectsOfType<game::CollectibleController>())
      if (pickup->type == CollectibleType::Perk) {
        EXPECT_EQ(pickup->perk, game::CollectiblePerk::Shield);
      }
    engine::DestroyImmediate(&chest.object());
  }
}

TEST_F(ChestTest, APackageTakesItsKeyChanceFromTheKeysHeldAndFillsWithinItsBounds) {
  game::ChestReward rewards;
  game::ChestReward::ChestPackage low;
  low.chestLevel = ChestLevel::low;
  // Equal bounds make the gold a fixed 30, while the gems keep a range to draw from.
  low.minSoft = low.maxSoft = 30;
  low.minHard = 1;
  low.maxHard = 3;
  low.minSeasonal = low.maxSeasonal = 7;
  low.perks = {game::CollectiblePerk::Drone, game::CollectiblePerk::Speed, game::CollectiblePerk::Damage};
  low.perkNumber = 2;
  // Indexed by the keys held: 0 keys give 0.5, 1 key gives 0.25, and counts past the end of the
  // list give 0.
  low.probaKey = {0.5f, 0.25f};
  game::ChestReward::ChestPackage big = low;
  big.chestLevel = ChestLevel::big;
  rewards.packages = {low, big};
  const struct {
    int keys;
    float chance;
  } keys[] = {{0, 0.5f}, {1, 0.25f}, {2, 0.0f}, {3, 0.0f}};
  for (const auto& k : keys) {
    ZqPlayerPrefs::SetInt(game::GoldRoomKeys::kKey, k.keys);
    EXPECT_FLOAT_EQ(rewards.GetPackageFromRarity(ChestLevel::big).keyProbabilty, k.chance) << k.keys;
  }
  // Neither package has the soloRun level, so the lookup falls back to the front of the list.
  EXPECT_EQ(rewards.GetPackageFromRarity(ChestLevel::soloRun).chestLevel, ChestLevel::low) << "the first one";

  Chest& chest = NewChest();
  // Gems are drawn at random, hence the repeats: bounds of 1 and 3 give 1 or 2, the upper bound
  // being excluded. Refilling one chest also shows that Fill replaces the perks, as the count
  // stays at 2 instead of growing to 4.
  for (int i = 0; i < 20; ++i) {
    chest.Fill(rewards.GetPackageFromRarity(ChestLevel::low));
    EXPECT_EQ(chest.softCurrency, 30);
    EXPECT_TRUE(chest.hardCurrency == 1 || chest.hardCurrency == 2) << chest.hardCurrency;
    EXPECT_EQ(chest.seasonalCurrency, 0) << "no seasonal event runs";
    EXPECT_EQ(chest.perks.size(), 2u);
  }
}

TEST_F(ChestTest, AnOpenedChestKeepsItsRoomEmptyInThatWorldOnly) {
  ChestManager& room = Room("ROOM_NORMAL_A", 1, 0);
  room.probability = 2.0f;  // always, so that only the opened flag decides
  // The room may have placed chests while Room ran its frame, before the probability was raised;
  // they are removed so that the count covers this OnStart alone.
  for (Chest* c : room.object().GetComponentsInChildren<Chest>()) engine::DestroyImmediate(&c->object());
  room.OnStart();
  ASSERT_EQ(ChestsIn(room), 1);
  room.object().GetComponentsInChildren<Chest>().front()->Open();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("ChestOpened_1_0x0", 0), 1);

  // The flag stored by Open empties the room for world 1, level 0. World 2 or level 1 gives a
  // chest again, and so does dontSaveOpenedState in the same place. With multipleChestsAllowed the
  // room places 2 in spite of the flag.
  const struct {
    int world, level;
    bool dontSave, multiple;
    int chests;
  } cases[] = {
      {1, 0, false, false, 0}, {2, 0, false, false, 1}, {1, 1, false, false, 1},
      {1, 0, true, false, 1},  {1, 0, false, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " level " + std::to_string(c.level));
    // The same room object serves all cases, so OnStart has to read world and level afresh on each
    // call.
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, c.world);
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentLevel, c.level);
    for (Chest* c2 : room.object().GetComponentsInChildren<Chest>()) engine::DestroyImmediate(&c2->object());
    room.dontSaveOpenedState = c.dontSave;
    room.multipleChestsAllowed = c.multiple;
    room.OnStart();
    EXPECT_EQ(ChestsIn(room), c.chests);
  }
}

TEST_F(ChestTest, ASoloRunAlwaysPlacesOneChest) {
  game::GameManager::gameMode = game::GameMode::SoloRun;
  ChestManager& room = Room("ROOM_SOLO_A", 0, 0);
  // The opposite of the certain 2.0 used above: no chance is left for a chest, so the one that
  // appears is owed to the solo run mode.
  room.probability = -1.0f;
  for (int i = 0; i < 5; ++i) {
    for (Chest* c : room.object().GetComponentsInChildren<Chest>()) engine::DestroyImmediate(&c->object());
    room.OnStart();
    EXPECT_EQ(ChestsIn(room), 1);
  }
}

}  // namespace
