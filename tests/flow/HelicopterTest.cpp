// The helicopter of the shipped game scene: called by a cleared room, it waits over the extraction zone
// until the squad stands in it, banks the room's gold once and carries the squad to the next room.
#include <glm/glm.hpp>

#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/HelicopterController.h"
#include "flow/ZoneController.h"
#include "squad/HealthBarController.h"
#include "squad/RallyPointController.h"
#include "ui/UIController.h"

using namespace game;

namespace {

constexpr int kGameScene = 2;

class HelicopterTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    world().LoadSceneNow(kGameScene);
    Frames(1);
    ASSERT_TRUE(LevelController::Instance);
    ASSERT_TRUE(HelicopterController::Instance);
    GameManager::Instance->StartSession(1);
  }
  LevelController& Level() { return *LevelController::Instance; }
  HelicopterController& Helicopter() { return *HelicopterController::Instance; }
  ZoneController& Zone() { return *Level().currentRoom->extractionPoint; }
  CurrencyManager& Wallet() { return *CurrencyManager::Instance; }

  // Plays frames until `done` holds; false when it never did within `limit` frames.
  template <typename F>
  bool Until(F done, int limit = 900) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // The squad steps into the current room's extraction zone (a released stick brings the rally point back to
  // the squad, so both move).
  void WalkIntoTheZone() {
    const glm::vec3 at = Zone().transform().position();
    HelicopterController::PlaceRallyPoint(at);
    for (const auto& unit : UnitsManager::Instance->units) unit->agent->Warp(at);
  }
};

TEST_F(HelicopterTest, TheSquadInTheZoneGetsTheGoldBankedOnceAndIsCarriedToTheNextRoom) {
  ASSERT_EQ(Level().currentRoom->roomType, RoomType::Tuto);
  ASSERT_TRUE(Until([&] { return Helicopter().isWaiting; }))
      << "the helicopter reaches the cleared room's zone";
  EXPECT_TRUE(Helicopter().isManeuvering);
  EXPECT_EQ(Level().currentRoomIndex, 0) << "nobody is in the zone yet";

  Wallet().TMPCurrency = 90;  // the room's gold, divided by 3 once banked
  const int before = Wallet().totalCurrency;
  WalkIntoTheZone();
  ASSERT_TRUE(Until([&] { return Level().currentRoomIndex == 1; }));
  ASSERT_TRUE(HealthBarController::Instance);
  const glm::vec3 landing = Level().currentRoom->respawn->transform().position();
  const glm::vec3 bar = HealthBarController::Instance->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(bar.x, bar.z), glm::vec2(landing.x, landing.z)), 0.1f)
      << "the squad's health bar is carried with it";
  ASSERT_TRUE(Until([&] { return Level().currentRoomIndex == 1 && GameManager::Instance->IsPlaying(); }));
  EXPECT_EQ(Int("GoldFound"), 30);
  EXPECT_EQ(Wallet().totalCurrency, before + 30);
  EXPECT_EQ(Wallet().TMPCurrency, 0);
  EXPECT_EQ(Int("HasAppliedDivision"), 0) << "the new room's gold is divided afresh";

  const glm::vec3 respawn = Level().currentRoom->respawn->transform().position();
  EXPECT_NEAR(Helicopter().transform().position().y, respawn.y + Helicopter().altitude, 1e-3f);
  for (const auto& unit : UnitsManager::Instance->units)
    EXPECT_LT(glm::distance(unit->transform().position(), respawn), 3.0f)
        << "the squad lands at the respawn point";
  EXPECT_EQ(Helicopter().currentTarget.get(), Helicopter().waitingPoint.get()) << "it flies back to wait";

  // Later frames bank nothing more, and the helicopter is free again once its sound has faded.
  Frames(300);
  EXPECT_EQ(Int("GoldFound"), 30);
  EXPECT_EQ(Wallet().totalCurrency, before + 30);
  EXPECT_FALSE(Helicopter().isManeuvering);
}

TEST_F(HelicopterTest, ASoftPauseWithTheSquadInTheZoneHoldsTheExtractionUntilPlayResumes) {
  // The squad waits in the zone before the helicopter is there; a popup pauses the run while the rope comes
  // down, so the helicopter starts waiting behind the popup.
  WalkIntoTheZone();
  ASSERT_TRUE(Until([&] { return Zone().everybodyIn && Helicopter().isManeuvering; }));
  Wallet().TMPCurrency = 90;
  GameManager::Instance->Pause();
  ASSERT_TRUE(Until([&] { return Helicopter().isWaiting; }, 180));
  Frames(60);
  EXPECT_EQ(Wallet().TMPCurrency, 90) << "nothing divided or banked behind the popup";
  EXPECT_EQ(Int("GoldFound"), 0);
  EXPECT_EQ(Level().currentRoomIndex, 0);

  GameManager::Instance->Resume();
  ASSERT_TRUE(Until([&] { return Level().currentRoomIndex == 1; }));
  EXPECT_EQ(Int("GoldFound"), 30);
}

TEST_F(HelicopterTest, ARoomWithTheGoldGameOpensItAndItsCollectBanksTheGoldAndCarriesTheSquadOn) {
  Level().currentRoom->shallTriggerMinigame = true;
  ASSERT_TRUE(Until([&] { return Helicopter().isWaiting; }));
  Wallet().TMPCurrency = 90;
  const int before = Wallet().totalCurrency;
  WalkIntoTheZone();
  engine::Object& game = *UIController::Instance->roomClearedMinigame;
  ASSERT_TRUE(Until([&] { return game.activeSelf(); }));
  Frames(60);
  EXPECT_EQ(Level().currentRoomIndex, 0) << "the squad waits for the game";
  EXPECT_EQ(Wallet().TMPCurrency, 30) << "divided once, not banked yet";
  EXPECT_EQ(GameManager::Instance->CurrentGameState, GameState::PAUSED);

  engine::Object* collect =
      engine::UiTestDriver::Find("UI/RoomClearedMinigame/MINI GAME Currency (2)/Collect");
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(engine::UiTestDriver::Press(*collect));
  ASSERT_TRUE(Until([&] { return Level().currentRoomIndex == 1 && GameManager::Instance->IsPlaying(); }));
  EXPECT_FALSE(game.activeSelf());
  EXPECT_EQ(Int("GoldFound"), 30);
  EXPECT_EQ(Wallet().totalCurrency, before + 30);
}

TEST_F(HelicopterTest, SixUnitsInTheZoneAreEnoughAndFiveAreNotUnlessTheyAreTheWholeSquad) {
  UnitsManager& squad = *UnitsManager::Instance;
  const UnitController* rifle = nullptr;
  for (const auto& kind : squad.unitPrefabs)
    if (kind && kind->type == UnitType::Rifle) rifle = kind.get();
  ASSERT_NE(rifle, nullptr);
  for (int i = 0; i < 7; ++i) squad.RecruitUnitRet(*rifle);
  ASSERT_EQ(squad.units.size(), 8u);
  ASSERT_TRUE(Until([&] { return Helicopter().isWaiting; }));
  // The squad stands back at the respawn point; units are reported stepping onto the zone one by one.
  for (size_t i = 0; i < 5; ++i) Zone().OnTriggerEnter(*squad.units[i]->capsuleCollider);
  Frames(30);
  EXPECT_EQ(Level().currentRoomIndex, 0) << "five of eight";
  Zone().OnTriggerEnter(*squad.units[5]->capsuleCollider);
  ASSERT_TRUE(Until([&] { return Level().currentRoomIndex == 1; }, 120)) << "six of eight";
}

TEST_F(HelicopterTest, TheStandardLookFliesForEveryoneAndNoLookInTheEndlessMode) {
  const auto& looks = Helicopter().skins;
  ASSERT_GE(looks.size(), 2u);
  EXPECT_TRUE(looks[0].visual->activeSelf());
  EXPECT_FALSE(looks[1].visual->activeSelf());
  EXPECT_EQ(Helicopter().currentSkin.visual.get(), looks[0].visual.get());

  GameManager::gameMode = GameMode::Endless;
  world().LoadSceneNow(kGameScene);
  Frames(1);
  for (const auto& look : HelicopterController::Instance->skins) EXPECT_FALSE(look.visual->activeSelf());
}

}  // namespace
