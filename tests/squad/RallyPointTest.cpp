// The rally point: the spots it hands out, the grid from 12 units, the stick's motion and the glide back to
// the squad.
#include "SquadFixture.h"
#include "engine/kernel/Time.h"
#include "engine/physics/Rigidbody.h"

using namespace game;
using squadtest::SquadTest;

namespace {

class RallyPointTest : public SquadTest {
 protected:
  void SetUp() override {
    MakeScene();
    hero = UnitTemplate("Rifle", {{"isHero", true}});
    inner = UnitTemplate("Shotgun");
    outer = UnitTemplate("Sniper", {{"preferredFormationZone", "Outer"}});
  }
  // The squad grown (or shrunk) to `count` units, outer-preferring ones after the hero.
  void SquadOf(int count) {
    if (!squad) {
      MakeSquad(hero);
      squad->Initialize();
    }
    while (static_cast<int>(squad->units.size()) < count)
      squad->AddUnit(engine::InstantiateComponent(*outer, glm::vec3(0), engine::Quat::Identity()), false);
    while (static_cast<int>(squad->units.size()) > count) squad->RemoveUnit(squad->units.back().get(), false);
  }
  engine::Object* Formation(int k) const { return rally->formations[static_cast<size_t>(k - 1)].get(); }
  static std::string SpotName(const UnitController* unit) {
    return unit->target ? unit->target->name() : "-";
  }
  UnitController *hero = nullptr, *inner = nullptr, *outer = nullptr;
};

TEST_F(RallyPointTest, DesignerFormationsGiveOuterSpotsToUnitsThatPreferThemWhileTheyLast) {
  SquadOf(1);
  EXPECT_TRUE(Formation(1)->activeSelf());
  EXPECT_EQ(SpotName(squad->units[0].get()), "Spot_0");

  // Formation 1 has only an inner spot: a lone unit that prefers the outer ring takes it.
  squad->RemoveUnit(squad->units[0].get(), false);
  squad->AddUnit(engine::InstantiateComponent(*outer, glm::vec3(0), engine::Quat::Identity()), false);
  EXPECT_EQ(SpotName(squad->units[0].get()), "Spot_0");
  squad->RemoveUnit(squad->units[0].get(), false);
  squad->AddUnit(engine::InstantiateComponent(*hero, glm::vec3(0), engine::Quat::Identity()), false);

  // Formation 3 (spots 0-1 inner, 2 outer): a third inner-preferring unit finds the inner spots taken.
  for (int i = 0; i < 2; ++i)
    squad->AddUnit(engine::InstantiateComponent(*inner, glm::vec3(0), engine::Quat::Identity()), false);
  EXPECT_EQ(SpotName(squad->units[2].get()), "Spot_2");
  for (int i = 0; i < 2; ++i) squad->RemoveUnit(squad->units.back().get(), false);

  // Formation 7: spots 0-3 inner, 4-6 outer. Hero (inner), then outer-preferring units; the fourth of
  // those finds the outer ring full and takes an inner spot; an inner-preferring unit last.
  SquadOf(6);
  squad->AddUnit(engine::InstantiateComponent(*inner, glm::vec3(0), engine::Quat::Identity()), false);
  std::vector<std::string> spots;
  for (UnitController* unit : Units()) spots.push_back(SpotName(unit));
  EXPECT_EQ(spots,
            (std::vector<std::string>{"Spot_0", "Spot_4", "Spot_5", "Spot_6", "Spot_1", "Spot_2", "Spot_3"}));
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(Formation(k)->activeSelf(), k == 7) << "formation " << k;

  SquadOf(11);
  EXPECT_TRUE(Formation(11)->activeSelf());
  EXPECT_EQ(SpotName(squad->units[10].get()), "Spot_5") << "the inner spots left over go last";
}

TEST_F(RallyPointTest, TwelveUnitsOrMoreStandInAGeneratedGridAndElevenGoBack) {
  SquadOf(12);
  engine::Object* grid = Formation(12);
  EXPECT_TRUE(grid->activeSelf());
  EXPECT_FALSE(Formation(11)->activeSelf());
  auto spot = [&](int i) {
    return squad->units[static_cast<size_t>(i)]->target->transform().localPosition();
  };
  EXPECT_NEAR(spot(0).x, -1.43f, 1e-5f);
  EXPECT_NEAR(spot(0).z, -0.5f, 1e-5f);
  EXPECT_NEAR(spot(3).x, 0.97f, 1e-5f);
  EXPECT_NEAR(spot(4).x, -1.43f, 1e-5f);
  EXPECT_NEAR(spot(4).z, 0.25f, 1e-5f);
  EXPECT_EQ(squad->units[0]->target->parent(), grid);

  SquadOf(30);  // 6 columns
  EXPECT_NEAR(spot(29).x, 5 * 0.8f + 0.17f - 6 * 0.8f * 0.5f, 1e-5f);
  EXPECT_NEAR(spot(29).z, 4 * 0.75f + 1.0f - 6 * 0.75f * 0.5f, 1e-5f);
  Frames(1);
  EXPECT_EQ(grid->childCount(), 30u) << "the spots of the last layout only";

  SquadOf(11);
  EXPECT_FALSE(grid->activeSelf());
  EXPECT_TRUE(Formation(11)->activeSelf());
  EXPECT_EQ(squad->units[0]->target->parent(), Formation(11));
}

TEST_F(RallyPointTest, TheStickMovesTheAnchorOnTheGroundOnlyInPlay) {
  SquadOf(1);
  rally->object().GetComponent<engine::Rigidbody>()->SetPosition(glm::vec3(0, 3, 0));
  joystick->input = glm::vec2(0.0f, 0.5f);
  run->Pause();
  Frames(5);
  EXPECT_FLOAT_EQ(rally->transform().position().z, 0.0f) << "no motion outside play";
  run->Resume();
  world().SetFrameSeconds(0.02);
  Frames(1);  // one physics step
  EXPECT_FLOAT_EQ(rally->transform().position().y, 0.0f) << "always at height 0";
  EXPECT_NEAR(rally->transform().position().z, 4.0f * 0.5f * 0.02f, 1e-5f);
  EXPECT_EQ(rally->moveVector, glm::vec3(0, 0, 2.0f));
  squad->SetSpeedLevel(2);
  Frames(2);
  EXPECT_FLOAT_EQ(rally->maxMoveSpeed, 4.0f + 0.5f * 2);
}

TEST_F(RallyPointTest, ReleasedTheAnchorGlidesBackToTheMiddleOfTheSquadAndStopsNearIt) {
  run->StartSession(1);
  SquadOf(3);
  Frames(1);
  squad->units[0]->transform().SetPosition(glm::vec3(0, 0, 10));
  squad->units[1]->transform().SetPosition(glm::vec3(2, 0, 10));
  squad->units[2]->transform().SetPosition(glm::vec3(1, 0, 14));  // the box's centre: (1, 0, 12)
  EXPECT_EQ(
      RallyPointController::GetCenterPoint({glm::vec3(0, 0, 10), glm::vec3(2, 0, 10), glm::vec3(1, 0, 14)}),
      glm::vec3(1, 0, 12));
  joystick->input = glm::vec2(0.0f);
  world().SetFrameSeconds(0.02);
  Frames(1);
  const float share = 4.0f * 0.02f;
  EXPECT_NEAR(rally->transform().position().z, 12.0f * share, 1e-4f);
  EXPECT_NEAR(rally->transform().position().x, 1.0f * share, 1e-4f);
  Frames(600);  // the units stand still: the anchor comes to rest near their middle
  const float left = glm::distance(rally->transform().position(), glm::vec3(1, 0, 12));
  EXPECT_LE(left, rally->stopDistance);
  EXPECT_GT(left, rally->stopDistance * 0.9f) << "it stops as soon as it is near enough";
}

}  // namespace
