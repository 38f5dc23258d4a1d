// The squad's roster and shared pool: counts saved per kind, the wipe at 0, the run's outcome once the squad
// is empty, the squad levels, the shield and the revive.
#include <algorithm>

#include "SquadFixture.h"
#include "combat/DroneController.h"
#include "combat/ShieldController.h"
#include "engine/store/SettingsStore.h"
#include "shop/VIPManager.h"

using namespace game;
using squadtest::SquadTest;

namespace {

// Drives a squad in a small scene and checks what it leaves in its public fields, the saved
// settings, the run's state and the camera's targets. SetUp builds the scene and a hero template.
// MakeSquad gives a squad with no units until Initialize builds them from the saved counts, so
// those counts must be written before that call. Squad returns a squad's units with the hero at
// index 0. Effects of a state change are checked at once, and those that need time after Frames.
class UnitsManagerTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    hero = UnitTemplate("Rifle", {{"isHero", true}});
  }
  // A missing key reads as -1, which the pool cannot hold because it is clamped at 0, so a stored
  // 0 can be told from nothing stored.
  static float StoredHealth() { return engine::SettingsStore::Current().GetFloat("HealthPoints", -1.0f); }
  UnitController* hero = nullptr;
};

TEST_F(UnitsManagerTest, HealthIsClampedToThePoolAndEveryAssignmentIsAnnounced) {
  MakeSquad(hero);
  squad->maxHealthPoints = 40.0f;
  std::vector<float> announced;
  squad->OnHealthPointsChanged.Add([&](float value) { announced.push_back(value); });
  // With the cap at 40 the three calls announce 40, 40 and 12.5: the listener gets the clamped
  // value, not the 50 asked for, and the second 40 is announced although nothing changed.
  squad->SetHealthPoints(50.0f);
  squad->SetHealthPoints(40.0f);
  squad->SetHealthPoints(12.5f);
  EXPECT_EQ(announced, (std::vector<float>{40.0f, 40.0f, 12.5f}));
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 12.5f);
  squad->SetHealthPoints(-3.0f);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 0.0f);
}

TEST_F(UnitsManagerTest, AnEmptyPoolKillsTheSquadFromTheLastUnitToTheFirstUnlessTheRunIsOver) {
  UnitController* rifle = UnitTemplate("Rifle");
  UnitController* shotgun = UnitTemplate("Shotgun");
  for (GameState over : {GameState::LEVEL_SUCCESS, GameState::GAME_OVER}) {
    SCOPED_TRACE(static_cast<int>(over));
    std::vector<UnitController*> all = Squad(hero, {rifle});
    // The end state has to be set before the pool is emptied, because the squad looks at it within
    // that same call: no frame runs before the roster is checked.
    run->CurrentGameState = over;
    squad->SetHealthPoints(0.0f);
    EXPECT_EQ(squad->units.size(), 2u) << "nobody dies once the run is decided";
    // Removed at once, so that the next squad built does not stand beside this one.
    engine::DestroyImmediate(&squad->object());
  }
  // The loop leaves the run in GAME_OVER, where the wipe is held back, so a new session must start
  // before anyone can die.
  run->StartSession(1);
  std::vector<UnitController*> all = Squad(hero, {rifle, shotgun});
  squad->SetHealthPoints(0.0f);
  EXPECT_TRUE(squad->units.empty());
  ASSERT_EQ(squad->deadUnits.size(), 3u);
  // deadUnits keeps the order of dying. The hero, rifle and shotgun stand at 0, 1 and 2, so the
  // walk from the end puts the shotgun first in it and the hero last.
  EXPECT_EQ(squad->deadUnits[0].get(), all[2]);
  EXPECT_EQ(squad->deadUnits[2].get(), all[0]);
  for (UnitController* unit : all) EXPECT_EQ(unit->CurrentState(), UnitController::State::Dead);
  EXPECT_FLOAT_EQ(StoredHealth(), 0.0f) << "a Normal run carries its pool to the next room";
  EXPECT_EQ(Int("RiflesAmount"), 0) << "a wipe does not touch the saved counts";
}

// One row of the outcome table: the mode, whether the revive is used up and whether split mode is
// on, with the state the run must reach one frame after the squad is found empty.
struct OutcomeCase {
  GameMode mode;
  bool revived;
  bool split;
  GameState expected;
};

TEST_F(UnitsManagerTest, AnEmptySquadDecidesTheRunAfterTheFrameByModeAndRevive) {
  // Split mode outranks the revive offer: Endless without a revive pauses, yet the same row with
  // split on ends in LEVEL_SUCCESS. GoldRoom ends the same way with or without a revive.
  const OutcomeCase cases[] = {
      {GameMode::Endless, false, false, GameState::PAUSED},  // asks for the revive
      {GameMode::Endless, true, false, GameState::LEVEL_SUCCESS},
      {GameMode::SoloRun, false, false, GameState::PAUSED},
      {GameMode::SoloRun, true, false, GameState::GAME_OVER},
      {GameMode::Normal, false, false, GameState::ASK_REVIVE},  // the Normal game over offers the revive
      {GameMode::GoldRoom, false, false, GameState::GAME_OVER},
      {GameMode::GoldRoom, true, false, GameState::GAME_OVER},
      {GameMode::Endless, false, true, GameState::LEVEL_SUCCESS},
  };
  // Without Initialize the squad has no units, so the single frame of each row finds it empty.
  MakeSquad(hero);
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(std::string(GameModeName(c.mode)) + (c.revived ? " revived" : "") +
                 (c.split ? " split" : ""));
    GameManager::gameMode = c.mode;
    GameManager::isDoubleMode = c.split;
    // The used revive is told by the run's state here. The previous row left a decided state
    // behind, so a playing state is written again before each frame.
    run->CurrentGameState = c.revived ? GameState::IN_GAME_REVIVED : GameState::IN_GAME;
    Frames(1);
    EXPECT_EQ(run->CurrentGameState, c.expected);
  }
  // Both switches are static and still hold the last row's values, so they go back to a plain
  // Normal run before the check that a squad with its hero does not end it.
  GameManager::isDoubleMode = false;
  GameManager::gameMode = GameMode::Normal;
  run->CurrentGameState = GameState::IN_GAME;
  squad->Initialize();
  Frames(3);
  EXPECT_EQ(run->CurrentGameState, GameState::IN_GAME) << "a squad with a unit plays on";
}

TEST_F(UnitsManagerTest, TheBuildFollowsTheSavedCountsAndRecruitsAndKillsKeepThem) {
  SetInt("RiflesAmount", 2);
  SetInt("PaladinsAmount", 1);
  // The lent count is not added to the owned one: 1 and 2 give two paladins in the roster, not
  // three.
  SetInt("TempPaladinsAmount", 2);
  SetInt("BazookasAmount", 3);
  // A kind's place in this list picks its prefab: 0 is the rifle and 20 the paladin. The other
  // entries stay null, so only these two kinds can be built.
  std::vector<UnitController*> prefabs(38, nullptr);
  UnitController* rifle = prefabs[0] = UnitTemplate("Rifle");
  prefabs[20] = UnitTemplate("Paladin");
  MakeSquad(hero, prefabs);
  squad->Initialize();
  std::vector<UnitType> kinds;
  for (UnitController* unit : Units()) kinds.push_back(unit->type);
  EXPECT_EQ(kinds, (std::vector<UnitType>{UnitType::Rifle, UnitType::Rifle, UnitType::Rifle,
                                          UnitType::Paladin, UnitType::Paladin}))
      << "the hero, the rifles, then the lent paladins; bazookas are never built";
  EXPECT_EQ(Int("UnitsAmount"), 1) << "a fresh run counts the hero";

  // A recruit moves two counters: the kind's own, from 2 to 3, and the recruit total, from 1 to 2.
  squad->RecruitUnit(*rifle);
  EXPECT_EQ(Int("UnitsAmount"), 2);
  EXPECT_EQ(Int("RiflesAmount"), 3);
  Frames(1);                         // started units answer their state event
  squad->KillUnit(UnitType::Rifle);  // through the state event: no save
  EXPECT_EQ(Int("RiflesAmount"), 3);
  squad->KillUnitDebugMenu(UnitType::Rifle);  // Die(true): the count goes down
  EXPECT_EQ(Int("RiflesAmount"), 2);
  EXPECT_EQ(Int("UnitsAmount"), 2) << "deaths never lower the recruit count";
  // Five units were built and one recruited; two deaths leave 4.
  EXPECT_EQ(squad->units.size(), 4u);

  GameManager::isDoubleMode = true;  // the split mode's rifles come and go uncounted
  // In split mode the recruit total still rises, to 3, while the kind's count stays at 2. The
  // saving death must skip that count too, or it would lower a number the arrival had not raised.
  UnitController* gateRifle = squad->RecruitUnitRet(*rifle);
  EXPECT_EQ(Int("RiflesAmount"), 2);
  EXPECT_EQ(Int("UnitsAmount"), 3);
  gateRifle->Die(true);
  EXPECT_EQ(Int("RiflesAmount"), 2);
  GameManager::isDoubleMode = false;

  // The roster is now the hero, one rifle and two paladins. The first call takes that rifle; the
  // second finds no rifle but the hero, who has the same type, and must leave the size at 3.
  squad->KillUnit(UnitType::Rifle);
  const size_t left = squad->units.size();
  squad->KillUnit(UnitType::Rifle);
  EXPECT_EQ(squad->units.size(), left) << "the hero is never killed by kind";
  EXPECT_TRUE(squad->units.front()->isHero);
}

TEST_F(UnitsManagerTest, SquadLevelsAnnounceTheirRiseBeforeTheyAreSaved) {
  MakeSquad(hero);
  int storedWhenAnnounced = -1;
  // The listener reads the store from inside the event, so 0 there and 1 after the call prove the
  // order. A left-over -1 would mean that the event did not fire.
  squad->OnDamageUpgraded.Add([&] { storedWhenAnnounced = Int("DamageLevel"); });
  squad->UpgradeDamage(true);
  EXPECT_EQ(storedWhenAnnounced, 0);
  EXPECT_EQ(Int("DamageLevel"), 1);
  squad->UpgradeSpeed(false);
  EXPECT_EQ(squad->speedLevel, 1);
  EXPECT_EQ(Int("SpeedLevel"), 0) << "a level for this level only";
  int shootRateEvents = 0;
  squad->OnShootRateUpgraded.Add([&] { ++shootRateEvents; });
  // A jump straight to 4 counts as one change: one event, not four, and nothing saved.
  squad->SetShootRateLevel(4);
  EXPECT_EQ(shootRateEvents, 1);
  EXPECT_EQ(Int("ShootRateLevel"), 0);
}

TEST_F(UnitsManagerTest, TheShieldTakesExactlyOneHitAndIsSizedByTheSquadWhenGained) {
  auto* bubble = engine::Object::Create("Shield")->AddComponent<ShieldController>();
  // 7 differs from the 1 and the 0 that gaining and losing the shield save, so it shows whether
  // GetShield(false) wrote the setting.
  SetInt("HasShield", 7);
  run->StartSession(1);
  UnitController* rifle = UnitTemplate("Rifle");
  std::vector<UnitController*> all = Squad(hero, std::vector<UnitController*>(6, rifle));
  squad->GetShield(false);
  EXPECT_EQ(bubble->targetScale, glm::vec3(0.5f)) << "7 units";
  EXPECT_EQ(Int("HasShield"), 7) << "not saved";
  squad->AddUnit(engine::InstantiateComponent(*rifle, glm::vec3(0), engine::Quat::Identity()), false);
  squad->GetShield(true);
  EXPECT_EQ(bubble->targetScale, glm::vec3(0.625f)) << "8 units";
  EXPECT_EQ(Int("HasShield"), 1);

  squad->SetHealthPoints(100.0f);
  // The first 30 uses up the shield and its saved flag and leaves the pool at 100. The second
  // comes with no frame in between and takes it to 100 - 30 = 70.
  all[3]->GetHurt(30.0f);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 100.0f) << "absorbed whole";
  EXPECT_FALSE(squad->hasShield);
  EXPECT_EQ(Int("HasShield"), 0);
  all[3]->GetHurt(30.0f);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 70.0f);
}

TEST_F(UnitsManagerTest, OverlappingInvulnerabilityWindowsEndWithTheFirst) {
  run->StartSession(1);
  std::vector<UnitController*> all = Squad(hero, {UnitTemplate("Rifle")});
  squad->invulnerabilityDuration = 1.0f;
  // At 0.25 s a frame the first window covers 0 to 1.0 s. The second opens at 0.5 s and would last
  // until 1.5 s. The checks fall at 0.75 s, inside both, and at 1.25 s, where only the second is
  // left.
  world().SetFrameSeconds(0.25);
  all[1]->HurtEffect();
  EXPECT_TRUE(all[0]->isInvunerable) << "at once, for the whole squad";
  Frames(2);
  all[1]->HurtEffect();
  Frames(1);
  EXPECT_TRUE(all[0]->isInvunerable);
  Frames(2);
  EXPECT_FALSE(all[0]->isInvunerable) << "the first window's end clears it, the second still runs";
}

TEST_F(UnitsManagerTest,
       ARevivePutsTheHeroFirstThenTheOthersInTheOrderTheyDiedWithAFullPoolAndTheSavedDrones) {
  SetInt("DronesAmount", 2);
  Template("T_DRONE", {{"name", "Drone"}, {"components", {{{"type", "DroneController"}}}}});
  run->StartSession(1);
  UnitController* rifle = UnitTemplate("Rifle");
  UnitController* shotgun = UnitTemplate("Shotgun");
  std::vector<UnitController*> all = Squad(hero, {rifle, shotgun});
  squad->dronePrefab = world().templates()["T_DRONE"]->GetComponent<DroneController>();
  squad->maxHealthPoints = 80.0f;
  // deadUnits ends up as rifle, shotgun, hero. The revive moves the hero to the front and keeps
  // the other two in that order.
  all[1]->SetCurrentState(UnitController::State::Dead);  // the rifle falls first
  squad->SetHealthPoints(0.0f);                          // then the shotgun, then the hero
  // Drones may already be out from the build, so only the rise by the saved 2 is checked.
  const size_t drones = engine::FindObjectsOfType<DroneController>().size();

  // With a shock wave radius of 5, the enemy at 2 is inside it and the one at 20 is not.
  EnemyController* near = Enemy(glm::vec3(2, 0, 0), 500.0f);
  EnemyController* far = Enemy(glm::vec3(20, 0, 0), 500.0f);
  squad->reviveNovaRadius = 5.0f;
  squad->reviveNovaTargets = squadtest::kEnemyMask;
  Frames(1);
  squad->ResurrectUnits(true);
  EXPECT_EQ(Units(), (std::vector<UnitController*>{all[0], all[1], all[2]}));
  EXPECT_TRUE(squad->deadUnits.empty());
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 80.0f);
  EXPECT_EQ(engine::FindObjectsOfType<DroneController>().size(), drones + 2);
  for (UnitController* unit : all)
    EXPECT_FALSE(unit->isInvunerable) << "the window reached only the units alive when it opened";
  EXPECT_FLOAT_EQ(near->currentHealthPoints, 0.0f) << "the shock wave empties what it reaches";
  EXPECT_FLOAT_EQ(far->currentHealthPoints, 500.0f);
  EXPECT_EQ(engine::FindObjectsOfType<DroneController>().back()->droneOperator.get(), all[0]);
}

TEST_F(UnitsManagerTest, TheCameraStartsOverTheRallyPointAndFramesExactlyTheUnitsInTheSquad) {
  run->StartSession(1);
  // The camera keeps its rig's offset from the rally point: (3, 0, 4) plus (0, 12, -8) gives (3,
  // 12, -4).
  rally->transform().SetPosition(glm::vec3(3, 0, 4));
  CameraController* camera = CameraRig(glm::vec3(0, 12, -8));
  MakeSquad(hero);
  squad->Initialize();
  EXPECT_EQ(camera->transform().position(), glm::vec3(3, 12, -4));
  std::vector<UnitController*> all{squad->units.front().get()};
  for (UnitController* kind : {UnitTemplate("Rifle"), UnitTemplate("Shotgun")}) {
    all.push_back(engine::InstantiateComponent(*kind, glm::vec3(0), engine::Quat::Identity()));
    squad->AddUnit(all.back(), false);
  }
  // The shotgun is added a second time: a unit already in the squad must not become a second
  // camera target.
  squad->AddUnit(all.back(), false);
  Frames(1);
  auto framed = [&] {
    std::vector<engine::Object*> out;
    for (const auto& target : camera->targets) out.push_back(target.get());
    return out;
  };
  EXPECT_EQ(framed(), (std::vector<engine::Object*>{&all[0]->object(), &all[1]->object(), &all[2]->object()}));

  // No frame runs between the death and the check, so the target has to leave as part of the state
  // change.
  all[1]->SetCurrentState(UnitController::State::Dead);
  EXPECT_EQ(framed(), (std::vector<engine::Object*>{&all[0]->object(), &all[2]->object()}));
  squad->SetHealthPoints(0.0f);
  EXPECT_TRUE(framed().empty());

  squad->ResurrectUnits(true);
  std::vector<engine::Object*> back = framed();
  // The order of the targets after a revive is left open, so both lists are sorted. A unit framed
  // twice would still make them differ in length.
  std::sort(back.begin(), back.end());
  std::vector<engine::Object*> expected{&all[0]->object(), &all[1]->object(), &all[2]->object()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(back, expected) << "each risen unit framed once, the hero too";
  EXPECT_FLOAT_EQ(camera->cameraShake->trauma, 1.0f) << "the shock wave shakes it in full";
}

TEST_F(UnitsManagerTest, ANewRunClearsTheSquadButKeepsThePremiumUnitsAndTheVipUnit) {
  // Each key starts at 4, so a count that the reset misses stands out. The premium paladins keep
  // their 4, while the VIP unit is set to 1, not left at 4, and drops to 0 once the VIP state is
  // gone.
  for (const char* key : {"RiflesAmount", "PaladinsAmount", "ShocksAmount", "BazookasAmount", "DamageLevel",
                          "HasShield", "DronesAmount", "UnitsAmount"})
    SetInt(key, 4);
  auto* vip = engine::Object::Create("VIP")->AddComponent<VIPManager>();
  vip->isVIP = true;
  MakeSquad(hero)->ResetSquad();
  for (const char* key :
       {"RiflesAmount", "BazookasAmount", "DamageLevel", "HasShield", "DronesAmount", "UnitsAmount"})
    EXPECT_EQ(Int(key), 0) << key;
  EXPECT_EQ(Int("PaladinsAmount"), 4);
  EXPECT_EQ(Int("ShocksAmount"), 1) << "the VIP unit stays while the VIP state holds";
  EXPECT_FLOAT_EQ(StoredHealth(), 100.0f);
  vip->isVIP = false;
  squad->ResetSquad();
  EXPECT_EQ(Int("ShocksAmount"), 0);
}

TEST_F(UnitsManagerTest, ASoloRunStartsWithAFullPoolWhateverANormalRunLeft) {
  engine::SettingsStore::Current().SetFloat("HealthPoints", 0.0f);
  // The mode has to be set before the squad is built, because the full pool of 100 is already
  // there when MakeSquad returns, whatever was stored.
  GameManager::gameMode = GameMode::SoloRun;
  EXPECT_FLOAT_EQ(MakeSquad(hero)->HealthPoints(), 100.0f);
}

}  // namespace
