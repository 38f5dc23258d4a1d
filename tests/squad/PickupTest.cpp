// Pickups and level objects: a floating pickup lands before it can be taken, flies only to the hero, waits
// on the ground when it is a heal and the squad is whole, and vanishes soon after the hero takes it; the
// level objects recruit, grant bonuses and add, multiply, subtract or divide the squad.
#include "HeroFixture.h"
#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "economy/SeasonalEventManager.h"
#include "engine/media/TrailRenderer.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "squad/CollectibleController.h"
#include "squad/HeroController.h"
#include "squad/Player_Collectable.h"

using namespace game;
using squadtest::HeroTest;

namespace {

// Puts a squad of the hero alone at the origin and drops pickups around it. Counting 60 frames to
// the second, the frame counts below fall on one side or the other of the bounce, the landing
// delays and the removal.
class PickupTest : public HeroTest {
 protected:
  void SetUp() override {
    MakeScene();
    Skin("Normal");
    hero = static_cast<HeroController*>(Squad(HeroTemplate(lastSkinTemplate), {}).front());
  }
  // The flag is static and would otherwise carry over into the tests that follow.
  void TearDown() override { RUZURE::DevicePerformanceDetecter::IsLowQuality = false; }

  // Builds a template from JSON and instantiates it at the given point. The defaults give a bounce
  // of 0.2 s with radius 0, so a pickup lands where it was put; fields are merged over them, so a
  // test can add a flag or replace a value.
  CollectibleController* Pickup(const char* kind, const glm::vec3& at, engine::Json fields = engine::Json::object()) {
    engine::Json pickup = {{"type", "CollectibleController"}, {"collectibleType", kind},
                           {"bounceDuration", 0.2},           {"bounceRadius", 0.0},
                           {"attractionSpeed", 6.0},          {"value", 20}};
    pickup.update(fields);
    engine::Json node = {
        {"name", std::string("Pickup_") + kind},
        {"tag", "Collectible"},
        {"layer", 12},
        {"components", {pickup, {{"type", "SphereCollider"}, {"center", {0, 0.3, 0}}, {"radius", 0.3}}}},
        {"children", {{{"name", "Trail"}, {"components", {{{"type", "TrailRenderer"}}}}}}}};
    // The counter gives each template its own name, so a second pickup in the same test does not
    // share one with the first.
    engine::Object* made =
        engine::Instantiate(*Template("T_PICKUP" + std::to_string(pickups_++), node), at, engine::Quat::Identity());
    return made->GetComponent<CollectibleController>();
  }
  HeroController* hero = nullptr;
  int pickups_ = 0;
};

TEST_F(PickupTest, APickupLandsBeforeItCanBeTakenAndVanishesSoonAfter) {
  // A chest's coin lands 1.1 s after it appears; this one appears on the hero.
  CollectibleController* coin = Pickup("Coin", glm::vec3(0, 0, 0), {{"isFromChest", true}});
  // A Ref turns false once its object is destroyed, while the raw pointer would dangle, so the end
  // is read through ref.
  engine::Ref<CollectibleController> ref(coin);
  // The touch is delivered by hand because the pickup's own collider is still off before landing.
  engine::Contact touch;
  touch.collider = hero->capsuleCollider.get();
  coin->OnContactEnter(touch);
  EXPECT_FALSE(coin->isCollect) << "a touch before landing takes nothing";
  // 60 frames are 1.0 s, short of the 1.1 s; the 10 after them reach about 1.17 s, past it, with a
  // few frames left over for the touch.
  Frames(60);
  EXPECT_FALSE(coin->hasLanded);
  EXPECT_FALSE(coin->isCollect) << "not taken before it has landed";
  EXPECT_FALSE(coin->sphereCollider->enabled());
  Frames(10);
  EXPECT_TRUE(coin->hasLanded);
  EXPECT_TRUE(coin->isCollect);
  EXPECT_FALSE(coin->sphereCollider->enabled());
  // Nine more frames are 0.15 s, longer than the 0.125 s between touch and removal.
  Frames(9);
  EXPECT_FALSE(ref) << "gone 0.125 s after the touch";
}

TEST_F(PickupTest, APickupFliesToTheHeroAloneAndIsTakenOnTouch) {
  // A unit that is not the hero, tagged like one, with its own pickup sphere.
  engine::Object* other = engine::Object::Create("OtherUnit");
  other->SetTag("Player");
  other->SetLayer(squadtest::kUnits);
  other->transform().SetPosition(glm::vec3(6, 0, 0));
  auto* reach = other->AddComponent<engine::SphereCollider>();
  reach->isTrigger = true;
  reach->radius = 1.0f;
  other->AddComponent<UnitController>();
  // Within 1 of the other unit, inside its pickup sphere, and 6 away from the hero, so only the
  // wrong unit could draw it.
  CollectibleController* gem = Pickup("gem", glm::vec3(6, 0, 0.5f));
  Frames(30);
  EXPECT_TRUE(gem->hasLanded);
  EXPECT_FALSE(gem->targetUnit) << "only the hero draws pickups";
  // Nor does such a unit take one by touching it.
  auto* body = other->AddComponent<engine::CapsuleCollider>();
  body->center = glm::vec3(0, 0.9f, 0);
  other->AddComponent<engine::Rigidbody>();
  gem->transform().SetPosition(glm::vec3(6, 0, 0));
  Frames(3);
  EXPECT_FALSE(gem->isCollect);
  gem->transform().SetPosition(glm::vec3(0, 0, 1.2f));
  Frames(2);
  EXPECT_EQ(gem->targetUnit.get(), hero);
  const engine::Ref<CollectibleController> flying(gem);
  // 30 frames are 0.5 s; at the speed of 6 that covers 3 units, more than the 1.2 to go.
  Frames(30);
  // Only a taken pickup is destroyed.
  EXPECT_FALSE(flying) << "the hero took it";
}

TEST_F(PickupTest, AHealWaitsOnTheGroundWhileTheSquadIsWhole) {
  CollectibleController* heal = Pickup("Heal", glm::vec3(0, 0, 4));
  Frames(30);
  heal->transform().SetPosition(glm::vec3(0, 0, 1.2f));
  Frames(30);
  EXPECT_FALSE(heal->targetUnit);
  EXPECT_FALSE(heal->isCollect);
  // Taken out of reach and brought back after the wound, so the hero's reach is entered anew with
  // the squad no longer whole.
  heal->transform().SetPosition(glm::vec3(0, 0, 4));
  Frames(2);
  squad->SetHealthPoints(50.0f);
  heal->transform().SetPosition(glm::vec3(0, 0, 1.2f));
  Frames(2);
  EXPECT_EQ(heal->targetUnit.get(), hero);
  // The hero walks off before it arrives: a heal drops the hero, other kinds keep flying.
  heal->transform().SetPosition(glm::vec3(0, 0, 4));
  Frames(2);
  EXPECT_FALSE(heal->targetUnit);
}

TEST_F(PickupTest, OnALowQualityDeviceAPickupShowsNoTrail) {
  RUZURE::DevicePerformanceDetecter::IsLowQuality = true;
  CollectibleController* coin = Pickup("Coin", glm::vec3(0, 0, 4));
  // The argument true includes inactive children; without it a hidden trail would not be found. No
  // frame has run here, so the trail must already be hidden when Pickup returns.
  EXPECT_FALSE(coin->object().GetComponentInChildren<engine::TrailRenderer>(true)->object().activeSelf());
  RUZURE::DevicePerformanceDetecter::IsLowQuality = false;
  CollectibleController* other = Pickup("Coin", glm::vec3(0, 0, 4));
  EXPECT_TRUE(other->object().GetComponentInChildren<engine::TrailRenderer>(true)->object().activeSelf());
}

TEST_F(PickupTest, APerkPickupShowsThePerkItCarries) {
  CollectibleController* perk = Pickup("Perk", glm::vec3(0, 0, 4));
  perk->perk_drone = engine::Object::Create("Drone", &perk->object());
  perk->perk_shield = engine::Object::Create("Shield", &perk->object());
  perk->SetPerk(CollectiblePerk::Shield);
  EXPECT_EQ(perk->perk, CollectiblePerk::Shield);
  EXPECT_TRUE(perk->perk_shield->activeSelf());
  EXPECT_FALSE(perk->perk_drone->activeSelf());
  // SetPerk on another kind is ignored: perk stays at its default, Drone.
  CollectibleController* coin = Pickup("Coin", glm::vec3(0, 0, 4));
  coin->SetPerk(CollectiblePerk::Damage);
  EXPECT_EQ(coin->perk, CollectiblePerk::Drone) << "only perk pickups carry a perk";
}

TEST_F(PickupTest, SeasonalCurrencyWearsTheRunningEventsLookAndAPerkCoinLandsLater) {
  auto* events = engine::Object::Create("Events")->AddComponent<SeasonalEventManager>();
  events->currentSeasonalEventType = SeasonalEventType::Christmas;
  CollectibleController* candy = Pickup("SeasonalCurrency", glm::vec3(0, 0, 4));
  // The order matters: the look is picked by event, Halloween at index 0 and Christmas at 1, so
  // the running Christmas event must show the second.
  for (const char* event : {"Halloween", "Christmas"}) {
    engine::Object* look = engine::Object::Create(event, &candy->object());
    for (int i = 0; i < 3; ++i) engine::Object::Create("Look", look);
    candy->visualVariants.emplace_back(look);
  }
  CollectibleController* earned = Pickup("Coin", glm::vec3(0, 0, 4), {{"isFromPerks", true}});
  // The looks are attached after Pickup returns, so the choice among them cannot be checked before
  // a frame has run.
  Frames(1);
  EXPECT_FALSE(candy->visualVariants[0]->activeSelf());
  EXPECT_TRUE(candy->visualVariants[1]->activeSelf());
  int shown = 0;
  for (engine::Object* look : candy->visualVariants[1]->children()) shown += look->activeSelf();
  EXPECT_EQ(shown, 1) << "one look of the event, drawn at random";
  Frames(14);  // the bounce is over
  EXPECT_TRUE(candy->hasLanded);
  EXPECT_FALSE(earned->hasLanded) << "a coin of the wallet lands 0.6 to 0.8 s after its bounce";
  // 65 frames in all, about 1.08 s, lie past the latest landing at 0.2 + 0.8 = 1.0 s; the 15
  // before, 0.25 s, lie past the bounce alone.
  Frames(50);
  EXPECT_TRUE(earned->hasLanded);
}

class LevelObjectTest : public HeroTest {
 protected:
  void SetUp() override {
    MakeScene();
    rifle = UnitTemplate("Rifle");
    shotgun = UnitTemplate("Shotgun");
  }
  // The hero and the given members (H R S S R by default), started.
  void MakeSquadOf(std::vector<UnitController*> members) {
    MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}), {rifle, shotgun});
    squad->Initialize();
    for (UnitController* prefab : members)
      squad->AddUnit(engine::InstantiateComponent(*prefab, glm::vec3(0), engine::Quat::Identity()), false);
    Frames(1);
  }
  Player_Collectable* Object(Player_Collectable::CollectableType type) {
    auto* made = engine::Object::Create("LevelObject")->AddComponent<Player_Collectable>();
    made->type = type;
    return made;
  }
  UnitController *rifle = nullptr, *shotgun = nullptr;
};

struct OperationCase {
  const char* name;
  Player_Collectable::OperationType operation;
  int value;
  bool punitive;
  int squadOf;  // 5: the hero and R S S R; 1: the hero alone
  size_t expected;
};

// Dividing 5 by 2 gives 2.5: punitive keeps 2, otherwise 3 remain. Subtracting 9 from 5 and
// halving the hero alone both stop at 1, and a divisor of 0 leaves all 5.
TEST_F(LevelObjectTest, ArithmeticObjectsChangeTheSquadSizeAndNeverRemoveTheHero) {
  using Op = Player_Collectable::OperationType;
  const OperationCase cases[] = {
      {"add 2: the hero's kind, then the next unit's", Op::ADD, 2, false, 5, 7},
      {"add 7 walks a growing list", Op::ADD, 7, false, 1, 8},
      {"multiply by 2: every kind doubles, the hero a rifle", Op::MULT, 2, false, 5, 10},
      {"subtract 2", Op::SUB, 2, false, 5, 3},
      {"subtract more than there is: the hero stays", Op::SUB, 9, false, 5, 1},
      {"divide 5 by 2, punitive", Op::DIV, 2, true, 5, 2},
      {"divide 5 by 2", Op::DIV, 2, false, 5, 3},
      {"divide the hero alone", Op::DIV, 2, true, 1, 1},
      {"divide by 0 is refused", Op::DIV, 0, true, 5, 5},
      {"none", Op::NONE, 3, false, 5, 5},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSquadOf(c.squadOf == 5 ? std::vector<UnitController*>{rifle, shotgun, shotgun, rifle}
                               : std::vector<UnitController*>{});
    Player_Collectable* gate = Object(Player_Collectable::CollectableType::MATH_OPERATION);
    gate->operationType = c.operation;
    gate->operationValue = c.value;
    gate->isDivsionPunitive = c.punitive;
    gate->Apply();
    EXPECT_EQ(squad->units.size(), c.expected);
    ASSERT_FALSE(squad->units.empty());
    EXPECT_TRUE(squad->units.front()->isHero);
    // Each case builds a new squad, so the old one is destroyed at once and not left for a later
    // frame. The units in deadUnits need the same, with empty entries skipped; the squad goes last
    // because both loops read its lists.
    for (auto& unit : squad->units) engine::DestroyImmediate(&unit->object());
    for (auto& unit : squad->deadUnits)
      if (unit) engine::DestroyImmediate(&unit->object());
    engine::DestroyImmediate(&squad->object());
  }
}

TEST_F(LevelObjectTest, MultiplyingDoublesEachKindAndRecruitsOnlyForThisLevel) {
  MakeSquadOf({rifle, shotgun});
  Player_Collectable* gate = Object(Player_Collectable::CollectableType::MATH_OPERATION);
  gate->operationType = Player_Collectable::OperationType::MULT;
  gate->operationValue = 3;
  gate->Apply();
  // The hero is a rifle too: 2 rifles times 3 make 6 and 1 shotgun makes 3.
  int rifles = 0, shotguns = 0;
  for (auto& unit : squad->units) (unit->type == UnitType::Rifle ? rifles : shotguns)++;
  EXPECT_EQ(rifles, 6);
  EXPECT_EQ(shotguns, 3);
  EXPECT_EQ(Int("RiflesAmount"), 0) << "recruits for this level only";
}

TEST_F(LevelObjectTest, AUnitsBodyUsesTheObjectOnceAndItsBonusShowsOnTheBar) {
  MakeSquadOf({});
  squad->SetHealthPoints(40.0f);
  // MAXHP raises the maximum and the current health alike by 25: 100 to 125 and 40 to 65.
  Player_Collectable* bonus = Object(Player_Collectable::CollectableType::BONUS);
  bonus->bonusTypeToCollect = Player_Collectable::BonusType::MAXHP;
  auto* zone = bonus->object().AddComponent<engine::BoxCollider>();
  zone->isTrigger = true;
  zone->size = glm::vec3(2.0f);
  bonus->transform().SetPosition(glm::vec3(0, 0, 5));
  engine::Ref<Player_Collectable> ref(bonus);

  // A pickup sphere on the units' layer does not count; a body on another layer neither.
  engine::Object* reach = engine::Object::Create("Reach");
  reach->SetLayer(squadtest::kUnits);
  auto* sphere = reach->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  reach->transform().SetPosition(glm::vec3(0, 0, 5));
  engine::Object* stranger = engine::Object::Create("Stranger");
  stranger->AddComponent<engine::CapsuleCollider>();
  stranger->AddComponent<engine::Rigidbody>();
  stranger->transform().SetPosition(glm::vec3(0, 0, 5));
  Frames(2);
  EXPECT_FALSE(bonus->hasColid);

  engine::Object* body = engine::Object::Create("Body");
  body->SetLayer(squadtest::kUnits);
  body->AddComponent<engine::CapsuleCollider>();
  body->AddComponent<engine::Rigidbody>();
  body->transform().SetPosition(glm::vec3(0, 0, 5));
  Frames(2);
  EXPECT_TRUE(bonus->hasColid);
  EXPECT_FLOAT_EQ(squad->maxHealthPoints, 125.0f);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 65.0f);
  // Leaves the zone and enters it again, so that a second contact takes place and must not count.
  body->transform().SetPosition(glm::vec3(0, 0, -5));
  Frames(2);
  body->transform().SetPosition(glm::vec3(0, 0, 5));
  Frames(2);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 65.0f) << "the object works once";
  // Apply does not stop at hasColid, so calling it directly adds another 25, 65 to 90. The
  // once-only rule lies in the contact path, and code that calls Apply itself has to keep count.
  bonus->Apply();  // what a second touch would do, had the object not been used
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 90.0f);
  Frames(20);
  EXPECT_FALSE(ref) << "the used object shrinks away";
}

TEST_F(LevelObjectTest, ARecruitObjectLendsOneUnitOfItsKindForTheLevel) {
  // With two shotgun templates in the list, a recruit of each would give 3 units; 2 shows that one
  // was taken.
  UnitController* secondShotgun = UnitTemplate("Shotgun");
  MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}), {rifle, shotgun, secondShotgun});
  squad->Initialize();
  Player_Collectable* recruit = Object(Player_Collectable::CollectableType::UNIT);
  recruit->unitTypeToCollect = UnitType::Shotgun;
  recruit->Apply();
  ASSERT_EQ(squad->units.size(), 2u) << "the first template of the kind only";
  EXPECT_EQ(squad->units.back()->type, UnitType::Shotgun);
  EXPECT_EQ(Int("ShotgunsAmount"), 0);
}

}  // namespace
