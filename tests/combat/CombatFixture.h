#pragma once
// A world for fights: the squad's world (run, rally point, squad manager) with soldiers made from a light
// template of any kind that thinks on the content's enemy animation graph.
#include <memory>
#include <string>
#include <vector>

#include "../squad/SquadFixture.h"
#include "combat/EnemyController.h"
#include "economy/AchievementsManager.h"
#include "flow/LevelManager.h"

namespace combattest {

class CombatTest : public squadtest::SquadTest {
 protected:
  // The run in play and a squad of one unarmed hero with a body, at the rally point at the origin.
  void MakeFight(game::GameMode mode = game::GameMode::Normal) {
    MakeScene(mode);
    hero = Squad(UnitTemplate("Rifle", {{"isHero", true}}), {}).front();
    auto* body = hero->object().AddComponent<engine::CapsuleCollider>();
    body->center = glm::vec3(0, 0.9f, 0);
    body->radius = 0.3f;
    body->height = 1.8f;
    hero->capsuleCollider = body;
    run->StartSession(1);
  }

  // An enemy bullet template: straight, 10 m/s, on the enemies' side.
  void EnemyShotTemplate(const std::string& name, engine::Json fields = engine::Json::object()) {
    engine::Json shot = {{"type", "BulletController"}, {"travelSpeed", 10.0}, {"bulletDamagePerLevel", {5}}};
    shot.update(fields);
    Template(name, {{"name", name},
                    {"tag", "Bullet"},
                    {"layer", 13},
                    {"components",
                     {shot, {{"type", "SphereCollider"}, {"radius", 0.1}}, {{"type", "Rigidbody"}}}}});
  }

  // A soldier of `kind` standing at `at`, awake, with a body, an agent and the content's animation graph.
  game::EnemyController* Soldier(const std::string& kind, const glm::vec3& at,
                                 engine::Json fields = engine::Json::object()) {
    engine::Json enemy = {{"type", "EnemyController"},
                          {"enemyType", kind},
                          {"isEnabled", true},
                          {"maxHealthPointsPerLevel", {30}},
                          {"damagePerLevel", {10}},
                          {"chaseRange", 5.0},
                          {"chaseSpeed", 3.0},
                          {"roamSpeed", 1.0},
                          {"canShoot", kind == "Gun" || kind == "Sniper" || kind == "Grenade"},
                          {"shootRange", 6.0},
                          {"shootRangeMargin", 1.0},
                          {"capsuleCollider", {{"ref", "body"}}},
                          {"agent", {{"ref", "body"}}},
                          {"animator", {{"ref", "model"}}},
                          {"weaponCanons", {{{"ref", "canon"}}}}};
    enemy.update(fields);
    engine::Json node = {
        {"name", "Soldier_" + kind},
        {"id", "body"},
        {"tag", "Enemy"},
        {"layer", squadtest::kEnemies},
        {"components",
         {enemy,
          {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.4}, {"height", 1.8}},
          {{"type", "NavMeshAgent"}, {"radius", 0.4}}}},
        {"children",
         {{{"name", "Model"},
           {"id", "model"},
           {"components", {{{"type", "Animator"}, {"controller", {{"asset", "EnemyAnimator"}}}}}},
           {"children", {{{"name", "Canon"}, {"id", "canon"}, {"position", {0, 1.2, 0.5}}}}}}}}};
    engine::Object* made = Template("T_SOLDIER_" + std::to_string(soldiers_++), node);
    return engine::InstantiateComponent(*made->GetComponent<game::EnemyController>(), at,
                                        engine::Quat::Identity());
  }

  // An achievements manager whose list holds the given all-time achievements, far from their goal.
  game::AchievementsManager* Achievements(const std::vector<std::string>& ids) {
    auto data = std::make_unique<game::AchievementData>();
    for (const std::string& id : ids) {
      game::AchievementData::Achievement a;
      a.ID = a.title = a.description = id;
      a.steps.front().goal = a.goalProgress = 1000;
      data->achievements.push_back(a);
    }
    game::AchievementData* asset = data.get();
    world().assets()["CombatAchievements" + std::to_string(world().assets().size())] = std::move(data);
    engine::Object* object = engine::Object::Create("AchievementsManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<game::AchievementsManager>();
    manager->achievementsData = asset;
    object->SetActive(true);
    return manager;
  }
  static int Progress(const game::AchievementsManager& manager, const std::string& id) {
    for (const auto& a : manager.achievements)
      if (a.ID == id) return a.currentProgress;
    return -1;
  }

  game::UnitController* hero = nullptr;

  static void SetLevel(int level) { SetInt(game::LevelManager::Key_CumulativeLevel, level); }

 private:
  int soldiers_ = 0;
};

}  // namespace combattest
