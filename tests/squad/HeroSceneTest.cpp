// The shipped game scene's hero: the manager's worn skin on the squad's first unit, the health bar over the
// pool, and the level objects of the sample rooms.
#include "../flow/FlowFixture.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/ui/TextBase.h"
#include "squad/Feedback_Effect.h"
#include "squad/HealthBarController.h"
#include "squad/HeroController.h"
#include "squad/HeroManager.h"
#include "squad/Player_Collectable.h"

using namespace game;

namespace {

class HeroSceneTest : public flowtest::FlowTest {
 protected:
  HeroController* LoadGame() {
    world().LoadSceneNow(2);
    Frames(2);
    UnitsManager* squad = UnitsManager::Instance.get();
    if (!squad || squad->units.empty()) return nullptr;
    return dynamic_cast<HeroController*>(squad->units.front().get());
  }
};

TEST_F(HeroSceneTest, TheHeroLeadsTheSquadInTheWornSkinUnderItsHealthBar) {
  HeroController* hero = LoadGame();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(HeroManager::instance);
  ASSERT_TRUE(hero->currentSkin);
  EXPECT_EQ(hero->currentSkin->type, skinType::Normal);
  EXPECT_EQ(hero->currentSkin->object().parent(), hero->parentModel.get());
  EXPECT_EQ(hero->weaponCanons.front()->parent()->parent(), hero->currentSkin->posWeapon.get());
  ASSERT_TRUE(HealthBarController::Instance);
  EXPECT_EQ(HealthBarController::Instance->text->text, "100");
  EXPECT_TRUE(UnitsManager::Instance->effectDodge->GetComponent<Feedback_Effect>());

  // The manager survives the return to the menu; the next level's hero wears what was bought meanwhile.
  HeroManager::instance->GetSkin(skinType::Banana)->Buy();
  world().LoadSceneNow(1);
  Frames(2);
  ASSERT_TRUE(HeroManager::instance);
  EXPECT_EQ(engine::FindObjectsOfType<HeroManager>().size(), 1u);
  hero = LoadGame();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->currentSkin->type, skinType::Banana);
}

TEST_F(HeroSceneTest, TheSampleLevelObjectsNeverDivideByLessThanOne) {
  for (const char* name : {"LEVEL_OBJECT_ADD", "LEVEL_OBJECT_MULT", "LEVEL_OBJECT_SUB", "LEVEL_OBJECT_DIV",
                           "LEVEL_OBJECT_RECRUIT", "LEVEL_OBJECT_HEAL", "LEVEL_OBJECT_MAXHP"}) {
    SCOPED_TRACE(name);
    engine::Object* found = engine::Resources::LoadTemplate(name);
    ASSERT_NE(found, nullptr);
    const Player_Collectable* object = found->GetComponent<Player_Collectable>();
    ASSERT_NE(object, nullptr);
    if (object->operationType == Player_Collectable::OperationType::DIV) {
      EXPECT_GE(object->operationValue, 1);
    }
  }
}

}  // namespace
