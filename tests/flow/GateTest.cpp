// The arithmetic gates of the split endless rooms, applied to the shipped game scene's squad: plus and times
// recruit rifles, minus and divide take gate units away, and the hero always stays.
#include <tuple>
#include <vector>

#include "FlowFixture.h"
#include "engine/kernel/Find.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/TextMesh.h"
#include "flow/Gate.h"
#include "flow/GateDate.h"
#include "flow/GateManager.h"

using namespace game;

namespace {

constexpr int kGameScene = 2;

// Applies gates to the squad of the real game scene through a GateManager of its own, without gate
// objects or contacts. The arithmetic starts from the squad of one that SetUp asserts.
class GateTest : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    world().LoadSceneNow(kGameScene);
    Frames(1);
    ASSERT_TRUE(UnitsManager::Instance);
    ASSERT_EQ(SquadSize(), 1) << "a new player's squad is the hero alone";
    gates = engine::Object::Create("Gates")->AddComponent<GateManager>();
    Frames(1);
  }
  static int SquadSize() { return static_cast<int>(UnitsManager::Instance->units.size()); }
  void Apply(GateType type, int value) {
    // Hands the operation straight to the manager, then plays a frame before the squad is counted.
    gates->CreateUnit(GateSerialize{type, value});
    Frames(1);
  }
  GateManager* gates = nullptr;
};

// The chain runs 1 + 3 = 4, 4 * 2 = 8, 8 - 5 = 3, and 3 / 2 rounded down to 1.
TEST_F(GateTest, EachOperationOnTheSquadSizeNeverGoesBelowTheHero) {
  // From the hero alone, one gate after the other.
  Apply(GateType::PLUS, 3);
  EXPECT_EQ(SquadSize(), 4);
  Apply(GateType::MULTIPLY, 2);
  EXPECT_EQ(SquadSize(), 8);
  Apply(GateType::SUBTRACT, 5);
  EXPECT_EQ(SquadSize(), 3);
  Apply(GateType::DIVIDE, 2);
  EXPECT_EQ(SquadSize(), 1);
  EXPECT_TRUE(gates->unitObj.empty());
  EXPECT_TRUE(UnitsManager::Instance->units[0]->isHero);
  EXPECT_TRUE(UnitsManager::Instance->depopUnits) << "units taken by gates leave the scene";

  // Each case from a squad of `from` (hero included).
  for (auto [from, type, value, expected] : std::vector<std::tuple<int, GateType, int, int>>{
           {6, GateType::DIVIDE, 2, 3},
           {6, GateType::DIVIDE, 3, 2},
           {6, GateType::DIVIDE, 5, 1},
           {6, GateType::SUBTRACT, 4, 2},
           {6, GateType::SUBTRACT, 5, 1},
           {6, GateType::SUBTRACT, 9, 1},
           {2, GateType::DIVIDE, 1, 1},
           {3, GateType::MULTIPLY, 1, 3},
       }) {
    const GateSerialize gate{type, value};
    SCOPED_TRACE(std::to_string(from) + " " + gate.Des() + std::to_string(value));
    // Fills the squad up to the case's size: for 6 it adds 5 to the hero. This relies on the
    // previous pass having ended with the hero alone.
    Apply(GateType::PLUS, from - SquadSize());
    ASSERT_EQ(SquadSize(), from);
    gates->CreateUnit(gate);
    Frames(1);
    // Taking 9 from 6 has to end at 1 and not at -3, as the hero is not taken.
    EXPECT_EQ(SquadSize(), expected);
    Apply(GateType::SUBTRACT, 99);  // back to the hero
  }
}

// Calls the trigger handler by hand, with no physics step. The unit is refused at 3.5 from the
// trigger's centre and accepted at 1.0, so the limit lies between the two. The trigger is a child
// of the gate because acting hides the parent object.
TEST_F(GateTest, AGateActsOnceForAUnitWithinReachOfItsTrigger) {
  engine::Object* gateObject = engine::Object::Create("Gate");
  engine::Object* triggerObject = engine::Object::Create("Trigger", gateObject);
  auto* trigger = triggerObject->AddComponent<GateCollider>();
  int runs = 0;
  trigger->action = [&runs] { ++runs; };
  engine::Object* unit = engine::Object::Create("Unit");
  unit->SetTag("Player");
  auto* body = unit->AddComponent<engine::CapsuleCollider>();

  unit->transform().SetPosition({3.5f, 0.0f, 0.0f});
  trigger->OnTriggerEnter(*body);
  EXPECT_EQ(runs, 0) << "a touch of a large trigger far from its centre";
  EXPECT_TRUE(gateObject->activeSelf());

  unit->transform().SetPosition({1.0f, 0.0f, 0.0f});
  trigger->OnTriggerEnter(*body);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(gateObject->activeSelf()) << "the gate is hidden, so it has no further contacts";
}

TEST_F(GateTest, TheSplitModeRoomPlacesEveryDrawnGateOnItsOwnPosition) {
  GameManager::gameMode = GameMode::Endless;
  GameManager::isDoubleMode = true;
  // SetUp has already loaded the scene in the default mode. The two flags take effect only with
  // this second load, and the checks then use GateManager::inst, not the gates made before it.
  world().LoadSceneNow(kGameScene);
  Frames(2);
  ASSERT_TRUE(GateManager::inst);
  GateDate* asset = GateDate::Instance();
  ASSERT_TRUE(asset);
  const std::vector<Gate*> placed = engine::FindObjectsOfType<Gate>();
  ASSERT_EQ(static_cast<int>(placed.size()), asset->gateSerializeCount());
  EXPECT_EQ(GateManager::inst->doublePosDic.size(), placed.size());
  int plus = 0;
  for (Gate* gate : placed) {
    EXPECT_EQ(gate->text->text, gate->gateSerialize.Des() + std::to_string(gate->gateSerialize.value));
    // The comparison adds 1 for a PLUS gate and 0 for another. The total must match the number the
    // asset asks for.
    plus += gate->gateSerialize.type == GateType::PLUS;
  }
  EXPECT_EQ(plus, asset->plusNum);
}

}  // namespace
