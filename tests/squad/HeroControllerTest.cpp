// The hero unit: its body from the worn skin, its fire rate from the squad level and the FireRate perk, the
// inert enemies it wakes, and its own target search that falls back on unopened chests.
#include "HeroFixture.h"
#include "economy/Chest.h"
#include "squad/HeroController.h"

using namespace game;
using squadtest::HeroTest;

namespace {

// The set-up makes just the scene, because each test must choose its manager, skins and game mode
// before the hero starts and reads them.
class HeroControllerTest : public HeroTest {
 protected:
  void SetUp() override { MakeScene(); }
  // The squad of the hero alone, started.
  HeroController* Hero(UnitController* heroTemplate) {
    // With no other units in the list the hero is the first entry. The cast is unchecked, so the
    // template has to hold a HeroController.
    std::vector<UnitController*> all = Squad(heroTemplate, {});
    return static_cast<HeroController*>(all.front());
  }
  engine::Object* ChestAt(const glm::vec3& at) {
    engine::Object* box = engine::Object::Create("Chest");
    box->SetTag("Chest");
    // The chest shares the enemies' layer, so the hero's one target mask finds both, and the tag
    // tells them apart.
    box->SetLayer(squadtest::kEnemies);
    box->transform().SetPosition(at);
    auto* shape = box->AddComponent<engine::BoxCollider>();
    // A centre at 0.4 with sides of 0.8 rests the box on the ground.
    shape->center = glm::vec3(0, 0.4f, 0);
    shape->size = glm::vec3(0.8f);
    box->AddComponent<Chest>();
    return box;
  }
};

TEST_F(HeroControllerTest, WithoutAManagerTheHeroWearsItsDefaultSkinAndFiresAsAtPerkLevelOne) {
  SkinScript_Hero* fallback = Skin("Explorer");
  // Skin records the name of the template it made last, so it has to run before this line.
  HeroController* hero = Hero(HeroTemplate(lastSkinTemplate));
  ASSERT_TRUE(hero->currentSkin);
  EXPECT_EQ(hero->currentSkin->type, skinType::Explorer);
  EXPECT_NE(hero->currentSkin.get(), fallback) << "a copy of the template, built for this level";
  engine::Object* body = &hero->currentSkin->object();
  EXPECT_EQ(body->parent(), hero->parentModel.get());
  // The template's mount holds a placeholder child, so a count of one proves that it was removed
  // as well as that the skin was added.
  EXPECT_EQ(hero->parentModel->childCount(), 1) << "the mount's old children are gone";
  EXPECT_EQ(hero->model.get(), body);
  EXPECT_EQ(hero->weaponObj->parent(), hero->currentSkin->posWeapon.get());
  EXPECT_EQ(hero->weaponObj->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(hero->head.get(), hero->currentSkin->HeadBones.get());
  EXPECT_EQ(hero->rootBone.get(), hero->currentSkin->RootBones.get());
  // The template asks for a Shotgun, so Rifle here can only come from the start step; a later
  // SwitchType is still obeyed.
  EXPECT_EQ(hero->Type(), UnitType::Rifle) << "the start step makes the hero a rifle unit";
  hero->SwitchType(UnitType::Sniper);
  EXPECT_EQ(hero->Type(), UnitType::Sniper);

  hero->initialShootRate = 2.0f;
  hero->shootRateInflation = 0.5f;
  squad->shootRateLevel = 2;
  Frames(1);
  // 2 + 0.5 x 3 = 3.5. The 1 is what the perk counts for when no manager exists.
  EXPECT_FLOAT_EQ(hero->shootRate, 2.0f + 0.5f * (2 + 1));
}

TEST_F(HeroControllerTest, TheManagersWornSkinAndFireRatePerkShapeTheHero) {
  MakeDefaultHeroes();
  // Buying also wears the skin, so the hero should come up as Banana although its template names
  // Explorer as the default.
  banana->Buy();
  heroes->GetPerks(perksType::FireRate)->SetLvlPerks(3);
  Skin("Explorer");
  HeroController* hero = Hero(HeroTemplate(lastSkinTemplate));
  EXPECT_EQ(hero->currentSkin->type, skinType::Banana);
  hero->initialShootRate = 2.0f;
  hero->shootRateInflation = 0.5f;
  squad->shootRateLevel = 2;
  Frames(1);
  EXPECT_FLOAT_EQ(hero->shootRate, 2.0f + 0.5f * (2 + 3));
  heroes->GetPerks(perksType::FireRate)->SetLvlPerks(0);
  Frames(1);
  // A perk at level 0 adds nothing: 2 + 0.5 x 2 = 3. This is lower than without a manager, and it
  // shows that the rate is worked out again after the hero has started.
  EXPECT_FLOAT_EQ(hero->shootRate, 3.0f);
}

TEST_F(HeroControllerTest, InertEnemiesWakeWithinTenOfTheHeroAndFortyInEndless) {
  struct Case {
    GameMode mode;
    float woken, left;
  };
  // Each pair of distances lies on either side of its radius: 9 and 12 around 10, 38 and 42 around
  // 40.
  for (Case c : {Case{GameMode::Normal, 9.0f, 12.0f}, Case{GameMode::Endless, 38.0f, 42.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The mode is static and must be set before the hero is made, as its activation radius is
    // checked straight after.
    GameManager::gameMode = c.mode;
    Skin("Normal");
    HeroController* hero = Hero(HeroTemplate(lastSkinTemplate));
    EXPECT_FLOAT_EQ(hero->enemyActivationRadius, c.mode == GameMode::Endless ? 40.0f : 10.0f);
    EnemyController* near = Enemy(glm::vec3(c.woken, 0, 0));
    EnemyController* far = Enemy(glm::vec3(0, 0, c.left));
    near->isEnabled = far->isEnabled = false;
    Frames(1);
    EXPECT_TRUE(near->isEnabled);
    EXPECT_FALSE(far->isEnabled);
    // Everything is destroyed at once, so the second round does not find the first round's hero or
    // enemies in range.
    engine::DestroyImmediate(&squad->object());
    engine::DestroyImmediate(&hero->object());
    engine::DestroyImmediate(&near->object());
    engine::DestroyImmediate(&far->object());
  }
}

TEST_F(HeroControllerTest, AnUnopenedChestIsTheTargetOnlyWhileNoEnemyIsInView) {
  Skin("Normal");
  HeroController* hero = Hero(HeroTemplate(lastSkinTemplate));
  engine::Object* chest = ChestAt(glm::vec3(0, 0, 2));
  engine::Object* farChest = ChestAt(glm::vec3(1.5f, 0, 3));
  // The index counts by distance: the first chest is 2 away, the other about 3.35, and an index
  // past the last target gives null.
  EXPECT_EQ(hero->GetNearestVisibleTarget(0), chest);
  EXPECT_EQ(hero->GetNearestVisibleTarget(1), farChest);
  EXPECT_EQ(hero->GetNearestVisibleTarget(2), nullptr);

  // Found after both chests, farther than them: the enemy still drops every chest from the list.
  EnemyController* enemy = Enemy(glm::vec3(0, 0, 4));
  EXPECT_EQ(hero->GetNearestVisibleTarget(0), &enemy->object());
  EXPECT_EQ(hero->GetNearestVisibleTarget(1), nullptr);
  engine::DestroyImmediate(&enemy->object());

  chest->GetComponent<Chest>()->isOpen = true;
  EXPECT_EQ(hero->GetNearestVisibleTarget(0), farChest) << "an open chest is never aimed at";
  // The line from the hero to the far chest passes z = 2.4 at x = 1.2, inside the wall's span from
  // 0.5 to 2.5. The nearer chest is already open, so no target remains.
  Wall(glm::vec3(1.5f, 1, 2.4f), glm::vec3(2, 2, 0.2f));
  Frames(1);
  EXPECT_EQ(hero->GetNearestVisibleTarget(0), nullptr) << "a chest behind a wall is not seen";
  EXPECT_FALSE(HeroController::hasEnemyInTargets(nullptr));
}

}  // namespace
