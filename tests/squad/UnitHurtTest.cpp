// What a touch does to a unit: enemies' bodies, bullets and shields hurt the squad unless the window after a
// hit is open, the unit dodges or the shield takes the hit; the hero takes pickups and shows what it got.
#include <memory>
#include <vector>

#include "../combat/CombatFixture.h"
#include "combat/BulletController.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/SceneManager.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "squad/CollectibleController.h"
#include "squad/HeroManager.h"

using namespace game;
using combattest::CombatTest;

namespace {

// Feeds contacts straight into a unit's handler and checks what they do to the squad's health,
// shield and hit window, and to the wallet and saved keys. SetUp gives the squad 100 health and a
// window of 0.5 s. Because a hit opens that window, the tests run Wait before the next touch that
// should count. Hurting touches come from an enemy's body, a bullet or a shield, while pickups are
// told apart by their kind and taken by the hero alone.
class UnitHurtTest : public CombatTest {
 protected:
  void SetUp() override {
    MakeFight();
    squad->invulnerabilityDuration = 0.5f;
    squad->SetHealthPoints(100.0f);
  }
  // Builds a contact that carries only the other collider and calls the handler itself. No physics
  // step is involved, so it doesn't matter where the two objects stand.
  void Touch(UnitController& unit, engine::Collider& other) {
    engine::Contact contact;
    contact.collider = &other;
    unit.OnContactEnter(contact);
  }
  // Lets the window after a hit close.
  void Wait() { Frames(60); }
  // Makes a bare object with a tag and a sphere collider. The caller adds the component that gives
  // it a meaning, or leaves it bare to test the tag alone.
  engine::Collider* Tagged(const char* tag) {
    engine::Object* thing = engine::Object::Create(tag);
    thing->SetTag(tag);
    return thing->AddComponent<engine::SphereCollider>();
  }
  // The hero's perks with the dodge perk at `level` (1.5 % a level).
  void DodgePerk(int level) {
    auto* heroes = engine::Object::Create("Heroes")->AddComponent<HeroManager>();
    // The fixture owns the perk and the manager only lists it. Growing the vector moves the
    // pointers but not the perks, so listed ones stay valid.
    PerksStats* dodge = perks_.emplace_back(std::make_unique<PerksStats>()).get();
    dodge->typePerks = perksType::Dodge;
    dodge->lvlPerks = level;
    heroes->listPerks = {dodge};
  }
  std::vector<std::unique_ptr<PerksStats>> perks_;  // the perk assets the hero's manager lists
};

TEST_F(UnitHurtTest, BodiesBulletsAndShieldsHurtTheSquadOnceAWindowAfterAHit) {
  // A hit from this enemy costs 15, from its body or its shield. Health goes 100, 85, then 78
  // after the bullet's 7, then 63.
  EnemyController* enemy = Soldier("Normal", glm::vec3(0, 0, 20), {{"damagePerLevel", {15}}});
  Frames(1);
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 85.0f);
  EXPECT_TRUE(hero->isInvunerable) << "the window after a hit";
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 85.0f) << "no hit inside the window";
  Wait();
  ASSERT_FALSE(hero->isInvunerable);

  engine::Collider* bullet = Tagged("Bullet");
  auto* shot = bullet->object().AddComponent<BulletController>();
  shot->bulletDamage = 7.0f;
  // An exploding bullet must neither cost health nor open the window on touch. The second touch
  // can follow without a wait for that reason.
  shot->isExploding = true;
  Touch(*hero, *bullet);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 85.0f) << "a blast hurts only through its explosion";
  EXPECT_FALSE(hero->isInvunerable);
  shot->isExploding = false;
  Touch(*hero, *bullet);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 78.0f);
  Wait();

  engine::Collider* prop = Tagged("Shield");
  // The prop has no damage of its own. Being a child of the enemy is what links it to a carrier,
  // whose damage and state then decide.
  prop->object().SetParent(&enemy->object());
  Touch(*hero, *prop);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 63.0f) << "an enemy's shield hurts like its carrier";
  Wait();
  enemy->SetCurrentState(EnemyController::State::Dead);
  Touch(*hero, *prop);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 63.0f) << "not once its carrier is dead";
  EXPECT_FALSE(hero->isInvunerable);

  Touch(*hero, *Tagged("Enemy"));
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 63.0f) << "a bare enemy body costs nothing";
  EXPECT_TRUE(hero->isInvunerable) << "but opens the window";
}

TEST_F(UnitHurtTest, AHurtShakesTheCameraByHalf) {
  CameraController* camera = CameraRig(glm::vec3(0, 12, -8));
  // Without recovery the trauma does not fade during the wait, so two hits of 0.5 add up to
  // exactly 1.
  camera->cameraShake->recoverySpeed = 0.0f;
  EnemyController* enemy = Soldier("Normal", glm::vec3(0, 0, 20));
  Frames(1);
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(camera->cameraShake->trauma, 0.5f);
  Wait();
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(camera->cameraShake->trauma, 1.0f);
}

TEST_F(UnitHurtTest, WithTheShieldUpATouchCostsNoHealthButDropsTheShieldAndOpensTheWindow) {
  EnemyController* enemy = Soldier("Normal", glm::vec3(0, 0, 20));
  Frames(1);
  // This raises the shield. The first touch uses it up, and after the wait the same enemy costs
  // its usual 10.
  squad->GetShield(false);
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 100.0f);
  EXPECT_FALSE(squad->hasShield);
  EXPECT_TRUE(hero->isInvunerable);
  Wait();
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 90.0f) << "the shield takes one hit only";
}

TEST_F(UnitHurtTest, DodgingFollowsTheHerosPerkAndNeverHappensWithoutIt) {
  EnemyController* enemy = Soldier("Normal", glm::vec3(0, 0, 20));
  Template("T_DODGE", {{"name", "Dodged"}, {"components", {{{"type", "Feedback_Effect"}}}}});
  squad->effectDodge = world().templates()["T_DODGE"];
  Frames(1);
  for (int roll = 0; roll < 200; ++roll) ASSERT_FALSE(hero->Dodge()) << "no hero perks: never";
  DodgePerk(0);
  for (int roll = 0; roll < 200; ++roll) ASSERT_FALSE(hero->Dodge()) << "0 %";
  // The manager with the level 0 perk has to be gone before another is created, as the perks are
  // reached through a single instance. Destroying it immediately ensures that.
  engine::DestroyImmediate(&HeroManager::instance->object());
  // At 1.5 % a level, 67 is the first level above 100 %, since 66 gives only 99 %. The single
  // touch below is therefore certain to be dodged and needs no repeated rolls.
  DodgePerk(67);  // 100.5 %
  Touch(*hero, *enemy->capsuleCollider);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 100.0f);
  EXPECT_FALSE(hero->isInvunerable) << "a dodged touch opens no window";
  int shown = 0;
  // The feedback is spawned as a root object, not under the unit, so the scene's roots are
  // searched for the clone's name.
  for (engine::Object* root : engine::SceneManager::GetActiveScene().GetRootObjects())
    shown += root->name() == "Dodged(Clone)";
  EXPECT_EQ(shown, 1) << "the squad's dodge feedback where the unit stands";
  Frames(90);
  shown = 0;
  for (engine::Object* root : engine::SceneManager::GetActiveScene().GetRootObjects())
    shown += root->name() == "Dodged(Clone)";
  EXPECT_EQ(shown, 0) << "the dodge text plays and removes itself";
}

TEST_F(UnitHurtTest, TheHeroTakesEachPickupOnceByItsKind) {
  auto* wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
  wallet->seasonalCurrencyName = "Candy";
  UnitController* rifle = engine::InstantiateComponent(*UnitTemplate("Rifle"), glm::vec3(0), engine::Quat::Identity());
  squad->AddUnit(rifle, false);
  auto pickup = [&](CollectibleType kind, int value = 5) {
    CollectibleController* made = Tagged("Collectible")->object().AddComponent<CollectibleController>();
    made->type = kind;
    made->value = value;
    return made;
  };
  // The balances are noted first because the checks on the wallet compare against its starting
  // values.
  const int gold = wallet->totalCurrency, gems = wallet->totalHardCurrency;

  CollectibleController* coin = pickup(CollectibleType::Coin);
  Touch(*rifle, *coin->GetComponent<engine::Collider>());
  EXPECT_FALSE(coin->hasBeenPickedUp) << "only the hero takes pickups";
  Touch(*hero, *coin->GetComponent<engine::Collider>());
  // The repeated touch must add nothing: the coin is marked as picked up by the first one, and the
  // run gold stays at 5.
  Touch(*hero, *coin->GetComponent<engine::Collider>());
  EXPECT_EQ(wallet->TMPCurrency, 5) << "to the run gold, once";
  CollectibleController* earned = pickup(CollectibleType::Coin);
  earned->isFromPerks = true;
  Touch(*hero, *earned->GetComponent<engine::Collider>());
  EXPECT_EQ(wallet->totalCurrency, gold + 5) << "a perk's coins go to the wallet";

  CollectibleController* heal = pickup(CollectibleType::Heal, 30);
  Touch(*hero, *heal->GetComponent<engine::Collider>());
  EXPECT_FALSE(heal->hasBeenPickedUp) << "refused at full health and left for later";
  // With health missing, the same pickup is accepted: 50 + 30 = 80. The refusal before must not
  // have used it up.
  squad->SetHealthPoints(50.0f);
  Touch(*hero, *heal->GetComponent<engine::Collider>());
  EXPECT_TRUE(heal->hasBeenPickedUp);
  EXPECT_FLOAT_EQ(squad->HealthPoints(), 80.0f);

  // The pickup carries a value of 5, but a gem counts as one whatever its value. The seasonal
  // currency below behaves the same way.
  Touch(*hero, *pickup(CollectibleType::gem)->GetComponent<engine::Collider>());
  EXPECT_EQ(wallet->totalHardCurrency, gems + 1);

  CollectibleController* perk = pickup(CollectibleType::Perk);
  perk->perk = CollectiblePerk::Damage;
  Touch(*hero, *perk->GetComponent<engine::Collider>());
  EXPECT_EQ(squad->damageLevel, 1);
  EXPECT_EQ(Int("DamageLevel"), 1) << "saved outside solo runs";

  // Starting at the limit shows the cap: another key leaves the saved count at 3.
  SetInt("KEY_GoldRoomKeys", 3);
  CollectibleController* key = pickup(CollectibleType::Key);
  Touch(*hero, *key->GetComponent<engine::Collider>());
  EXPECT_EQ(Int("KEY_GoldRoomKeys"), 3) << "at most 3 keys";
  EXPECT_FALSE(key->hasBeenPickedUp) << "a key takes itself away";

  const int candies = wallet->totalSeasonalCurrency;
  Touch(*hero, *pickup(CollectibleType::SeasonalCurrency)->GetComponent<engine::Collider>());
  EXPECT_EQ(wallet->totalSeasonalCurrency, candies + 1);

  CollectibleController* box = pickup(CollectibleType::Lootbox);
  Touch(*hero, *box->GetComponent<engine::Collider>());
  EXPECT_FALSE(box->hasBeenPickedUp) << "no pickup behaviour";
}

TEST_F(UnitHurtTest, TheHerosInfoTextsStackAndFadeAway) {
  engine::Object* anchor = engine::Object::Create("InfoAnchor", &hero->object());
  Template("T_INFO", {{"name", "Info"},
                      {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}});
  hero->infoPopupTransform = anchor;
  hero->infoPopupPrefab = world().templates()["T_INFO"];
  // Both texts are made before any frame runs, so the first is still there when the second is
  // placed. Each goes 0.4 above the one before, at 0.4 and 0.8.
  hero->PlayUpgradeEffect(CollectiblePerk::FireRate);
  hero->PlayUpgradeEffect(CollectiblePerk::Shield);
  ASSERT_EQ(anchor->childCount(), 2);
  EXPECT_FLOAT_EQ(anchor->child(0)->transform().localPosition().y, 0.4f);
  EXPECT_FLOAT_EQ(anchor->child(1)->transform().localPosition().y, 0.8f) << "the second one 0.4 higher";
  EXPECT_EQ(anchor->child(1)->GetComponentInChildren<engine::Text>()->text, "+Shield!");
  Frames(60);
  // The text rises 0.5 over 1.6 s, or 96 frames, so after 60 it should be about 0.31 above its
  // start. Multiplying by the float first keeps 60 / 96 from being an integer division that gives
  // 0.
  EXPECT_NEAR(anchor->child(0)->transform().localPosition().y, 0.4f + 0.5f * 60 / 96, 0.2f) << "rising";
  // This makes 110 frames in all, past the 96 a text lasts, so both must have removed themselves
  // from the anchor.
  Frames(50);
  EXPECT_EQ(anchor->childCount(), 0) << "gone after 1.6 s";
}

}  // namespace
