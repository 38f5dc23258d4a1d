// The world pieces that react to the squad: zones that count it, the end zone, the portal, the shop stands,
// the gold room's clock and the room edges.
#include <string>

#include "FlowFixture.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Resources.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "flow/EdgesManager.h"
#include "flow/EndZoneController.h"
#include "flow/GoldRoomController.h"
#include "flow/PortalController.h"
#include "flow/StandController.h"
#include "flow/TransitionZoneController.h"
#include "flow/ZoneController.h"
#include "squad/RallyPointController.h"

using namespace game;

namespace {

// Checks the level pieces that react to the squad or its rally point. The constructor builds a
// run, puts it in play and keeps the game and squad managers for the tests. Most tests hand
// colliders straight to OnTriggerEnter and OnTriggerExit instead of moving bodies through physics,
// then step frames so the piece can act on what it was told. Results are read from the piece's
// public fields and from the game state, which several of these pieces change themselves.
class ZonesTest : public flowtest::FlowTest {
 protected:
  ZonesTest() {
    gm = MakeRun();
    gm->CurrentGameState = GameState::IN_GAME;
    squad = UnitsManager::Instance.get();
  }
  // A unit of the squad with its body (a capsule) and its pickup sphere.
  UnitController* Unit(const char* name) {
    engine::Object* o = engine::Object::Create(name);
    o->SetTag("Player");
    auto* unit = o->AddComponent<UnitController>();
    o->AddComponent<engine::CapsuleCollider>();
    // The second collider lets tests check that one unit touching a zone twice is counted through
    // its capsule alone.
    o->AddComponent<engine::SphereCollider>()->isTrigger = true;
    squad->AddUnit(unit, false);
    return unit;
  }
  static engine::Collider& Body(UnitController* unit) {
    return *unit->GetComponent<engine::CapsuleCollider>();
  }
  static engine::Collider& Sphere(UnitController* unit) {
    return *unit->GetComponent<engine::SphereCollider>();
  }

  GameManager* gm = nullptr;
  UnitsManager* squad = nullptr;
};

TEST_F(ZonesTest, AZoneCountsTheBodiesOfLivingUnitsAndLightsUpWhileTheWholeSquadIsIn) {
  // Left in the squad, a hero that can never enter would keep everybodyIn false for the whole
  // test.
  squad->RemoveUnit(squad->units[0].get(), false);  // the fixture's hero has no body
  UnitController* a = Unit("A");
  UnitController* b = Unit("B");
  engine::Object* floor = engine::Object::Create("Zone");
  auto* look = floor->AddComponent<engine::MeshRenderer>();
  auto* zone = floor->AddComponent<ZoneController>();
  zone->zoneRenderers.emplace_back(look);
  zone->baseMaterial = engine::Resources::Load<engine::Material>("MAT_ZONE");
  zone->inMaterial = engine::Resources::Load<engine::Material>("MAT_ZONE_IN");
  // A first frame with nobody inside sets the base look that the later material checks compare
  // against.
  Frames(1);
  EXPECT_EQ(look->sharedMaterial(), zone->baseMaterial.get());

  zone->OnTriggerEnter(Body(a));
  zone->OnTriggerEnter(Sphere(b));
  Frames(1);
  EXPECT_EQ(zone->inUnits, 1) << "a pickup sphere is not a body";
  EXPECT_FALSE(zone->everybodyIn);

  zone->OnTriggerEnter(Body(b));
  Frames(1);
  EXPECT_TRUE(zone->everybodyIn);
  EXPECT_EQ(look->sharedMaterial(), zone->inMaterial.get());

  zone->OnTriggerExit(Body(b));
  Frames(1);
  EXPECT_FALSE(zone->everybodyIn);
  EXPECT_EQ(look->sharedMaterial(), zone->baseMaterial.get());

  // Unit b dies inside: it is never reported leaving, yet it no longer holds the count up.
  zone->OnTriggerEnter(Body(b));
  // Both bodies are inside at this point, so the count must drop from 2 to 1 through the squad's
  // own list, with no exit call for b.
  squad->RemoveUnit(b, false);
  Frames(1);
  EXPECT_EQ(zone->inUnits, 1);
  EXPECT_TRUE(zone->everybodyIn) << "a is the whole squad now";

  // The flag keeps its value outside play.
  zone->OnTriggerExit(Body(a));
  // The pause comes before the next frame, so the zone learns that a left but does not refresh the
  // flag, which stays true with nobody inside.
  gm->CurrentGameState = GameState::PAUSED;
  Frames(1);
  EXPECT_TRUE(zone->everybodyIn);
}

TEST_F(ZonesTest, TheEndZoneAndThePortalEndTheLevelOnceEveryLivingUnitIsThrough) {
  squad->RemoveUnit(squad->units[0].get(), false);
  // A revived run is a separate state that also counts as play, so the end zone has to finish the
  // level from either one.
  for (GameState state : {GameState::IN_GAME, GameState::IN_GAME_REVIVED}) {
    SCOPED_TRACE(static_cast<int>(state));
    gm->CurrentGameState = state;
    UnitController* a = Unit("A");
    auto* end = engine::Object::Create("End")->AddComponent<EndZoneController>();
    Frames(1);
    end->OnTriggerEnter(Body(a));
    Frames(1);
    EXPECT_EQ(gm->CurrentGameState, GameState::LEVEL_SUCCESS);
    // Unit and zone both go before the next pass, so neither a leftover unit nor an old zone can
    // affect its result.
    squad->RemoveUnit(a, false);
    engine::Destroy(&end->object());
  }

  gm->CurrentGameState = GameState::IN_GAME;
  UnitController* a = Unit("A");
  UnitController* b = Unit("B");
  UnitController* c = Unit("C");
  auto* portal = engine::Object::Create("Portal")->AddComponent<PortalController>();
  Frames(1);
  portal->OnTriggerEnter(Body(a));
  // The same unit reports twice here, yet inUnits must end at 2 for a and b, not 3.
  portal->OnTriggerEnter(Sphere(a));  // its second collider, while it shrinks
  portal->OnTriggerEnter(Body(b));
  // Gives the swallowed units time to finish shrinking and be switched off.
  Frames(70);
  EXPECT_EQ(portal->inUnits, 2);
  EXPECT_FALSE(a->object().activeSelf()) << "swallowed units are switched off";
  EXPECT_EQ(gm->CurrentGameState, GameState::IN_GAME) << "c is still outside";
  // Nothing enters the portal after this; the squad shrinks to a and b, both already through, so
  // the portal must compare again on its own during the next frame.
  squad->RemoveUnit(c, false);  // c dies outside
  Frames(1);
  EXPECT_EQ(gm->CurrentGameState, GameState::LEVEL_SUCCESS);
}

TEST_F(ZonesTest, ATransitionZoneTeleportsTheWholeSquadOnceAndCountsARoomInMemoryOnly) {
  squad->RemoveUnit(squad->units[0].get(), false);
  UnitController* a = Unit("A");
  engine::Object* rally = engine::Object::Create("RallyPoint");
  rally->AddComponent<RallyPointController>();
  engine::Object* level = engine::Object::Create("Level");
  auto* levelController = level->AddComponent<LevelController>();
  auto* zone = engine::Object::Create("Transition")->AddComponent<TransitionZoneController>();
  // At 60 steps a second this is about 30 frames, so the zone is still teleporting after the first
  // 2 and finished after the 40 that follow.
  zone->teleportDelay = 0.5f;
  zone->respawn = engine::Object::Create("Far");
  zone->respawn->transform().SetPosition({40.0f, 0.0f, 100.0f});
  Frames(1);
  const int index = levelController->currentRoomIndex;
  // Saves the starting index, so that a write to the store by the zone would show up as a
  // difference below.
  SetInt("CurrentRoomIndex", index);

  zone->OnTriggerEnter(Body(a));
  Frames(2);
  EXPECT_TRUE(zone->teleporting());
  // Leaving during the delay must neither cancel the teleport nor start another one.
  zone->OnTriggerExit(Body(a));  // the squad is carried off the zone
  Frames(40);
  EXPECT_FALSE(zone->teleporting());
  // A rise of exactly one shows that the single entry moved the squad one room on.
  EXPECT_EQ(levelController->currentRoomIndex, index + 1);
  EXPECT_EQ(Int("CurrentRoomIndex"), index) << "the saved index stays";
  // Put at the far point; it then glides back toward this unit, which has no navigation agent to warp.
  EXPECT_GT(rally->transform().position().z, 30.0f);
  EXPECT_EQ(gm->CurrentGameState, GameState::IN_GAME) << "the run goes on";
}

TEST_F(ZonesTest, AStandOpensOncePerApproachAndPausesTheRun) {
  MakeUI();
  engine::Object* rally = engine::Object::Create("RallyPoint");
  rally->AddComponent<RallyPointController>();
  auto* stand = engine::Object::Create("Stand")->AddComponent<StandController>();
  // The stand opens within 2 and is ready again only beyond 2 + 1 = 3. So 1.5 opens it, 2.5 and
  // 1.5 keep it quiet, 3.5 releases it and 1.0 opens it again.
  stand->triggerDistance = 2.0f;
  stand->margin = 1.0f;
  // Moves the rally point, which is what the stand measures its distance to, and steps one frame
  // so the stand sees the new position.
  auto at = [&](float x) {
    rally->transform().SetPosition({x, 0.0f, 0.0f});
    Frames(1);
  };
  at(10.0f);
  EXPECT_FALSE(stand->isNear);
  at(1.5f);
  EXPECT_TRUE(stand->isNear);
  EXPECT_EQ(gm->CurrentGameState, GameState::PAUSED);

  // Without resuming, the state would still be PAUSED from the first opening and could not show
  // whether the stand opened again.
  gm->Resume();
  at(2.5f);  // out of reach, but within the margin
  at(1.5f);
  EXPECT_TRUE(gm->IsPlaying()) << "not opened again without leaving past the margin";
  at(3.5f);
  EXPECT_FALSE(stand->isNear);
  at(1.0f);
  EXPECT_EQ(gm->CurrentGameState, GameState::PAUSED);
}

TEST_F(ZonesTest, TheGoldRoomClockOffersOneExtensionThenEndsTheRoomWithAFifthOfTheGold) {
  auto* wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
  engine::Object* room = engine::Object::Create("GoldRoom");
  auto* clock = room->AddComponent<GoldRoomController>();
  clock->chronoText = engine::Object::Create("Chrono")->AddComponent<engine::Text>();
  clock->timerUI = engine::Object::Create("Timer");
  clock->retryUI = engine::Object::Create("Retry");
  clock->popUp = engine::Object::Create("End");
  clock->softCountText = engine::Object::Create("Soft")->AddComponent<engine::Text>();
  // Everything starts hidden, so a part found active later was switched on by the clock.
  for (const auto& part : {clock->timerUI, clock->retryUI, clock->popUp}) part->SetActive(false);
  engine::Object* rally = engine::Object::Create("RallyPoint");
  // The clock is started by the rally point's collider, not by a unit's, so the body passed in
  // below carries this tag.
  rally->SetTag("RallyPoint");
  auto* rallyBody = rally->AddComponent<engine::CapsuleCollider>();
  Frames(1);

  clock->OnTriggerEnter(*rallyBody);
  Frames(2);
  EXPECT_TRUE(clock->timerStarted);
  EXPECT_TRUE(clock->timerUI->activeSelf());
  EXPECT_EQ(clock->chronoText->text.size(), 5u) << clock->chronoText->text;  // "29.97"
  // Seconds are padded to two digits with two decimals, so 5.4 reads 05.40, and a step that
  // overshoots to -0.01 is held at 00.00.
  for (auto [seconds, text] :
       {std::pair{29.98f, "29.98"}, {5.4f, "05.40"}, {0.02f, "00.02"}, {-0.01f, "00.00"}})
    EXPECT_EQ(GoldRoomController::ClockText(seconds), text);
  gm->Pause();  // a panel: the clock runs on
  // Thirty seconds at 60 steps a second, on top of the 2 frames already run, takes the clock just
  // past zero.
  Frames(60 * 30);
  EXPECT_FALSE(clock->timerStarted);
  EXPECT_TRUE(clock->retryUI->activeSelf()) << "the first expiry offers the extension";
  EXPECT_EQ(gm->CurrentGameState, GameState::PAUSED);
  EXPECT_EQ(clock->chronoText->text, "00.00");

  clock->OnTriggerEnter(*rallyBody);
  Frames(1);
  EXPECT_FALSE(clock->timerStarted) << "walking in again starts nothing";
  // Extending both hides the offer and resumes the run, which the expiry had left paused.
  clock->ExtendTimer();
  Frames(1);
  EXPECT_TRUE(gm->IsPlaying());
  EXPECT_FALSE(clock->retryUI->activeSelf());
  // Set before the second expiry, because the cut is taken from the gold held when the room ends:
  // a fifth of 57 is 11.4, kept as 11.
  wallet->TMPCurrency = 57;
  Frames(60 * 30 + 5);
  // The extension is spent, so this expiry goes to the end panel instead of the retry one.
  EXPECT_FALSE(clock->retryUI->activeSelf()) << "no second offer";
  EXPECT_TRUE(clock->popUp->activeSelf());
  EXPECT_EQ(wallet->TMPCurrency, 11);
  EXPECT_EQ(clock->softCountText->text, "11");
  EXPECT_EQ(gm->CurrentGameState, GameState::PAUSED);
}

TEST_F(ZonesTest, RoomEdgesGoOnTheLayerThatStopsShotsOrOnTheOneThatLetsThemThrough) {
  for (bool block : {true, false}) {
    engine::Object* edges = engine::Object::Create("Edges");
    auto* manager = edges->AddComponent<EdgesManager>();
    manager->blockShootings = block;
    engine::Object* wall = engine::Object::Create("Wall", edges);
    wall->AddComponent<engine::BoxCollider>();
    engine::Object* marker = engine::Object::Create("Marker", edges);
    // The wall is added after the manager but before this frame, so the manager has to collect its
    // colliders during the frame.
    Frames(1);
    // Still one on the second pass, although the first pass left its own wall in the world, so a
    // manager gathers only what lies under its own object.
    EXPECT_EQ(manager->edgeColliders.size(), 1u);
    EXPECT_EQ(wall->layer(), block ? 9 : 10);
    // The marker has no collider, so it keeps layer 0 in both modes.
    EXPECT_EQ(marker->layer(), 0);
  }
}

}  // namespace
