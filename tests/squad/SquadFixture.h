#pragma once
// A world for the squad: a run, the squad manager, a rally point with formations made here (so their zones
// are known), light unit templates of any kind, enemies and walls on the squad's layers.
#include <string>
#include <vector>

#include "../flow/FlowFixture.h"
#include "combat/EnemyController.h"
#include "engine/kernel/Find.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "flow/CameraController.h"
#include "flow/CameraShake.h"
#include "flow/VirtualJoystickController.h"
#include "squad/RallyPointController.h"
#include "squad/UnitController.h"

namespace squadtest {

// The layers of the sample content.
inline constexpr int kUnits = 8, kObstacles = 9, kEnemies = 11;
inline constexpr int kEnemyMask = 1 << kEnemies;
inline constexpr int kSightMask = (1 << kEnemies) | (1 << kObstacles);

class SquadTest : public flowtest::FlowTest {
 protected:
  // A template of a light unit: no agent, no animator, a head and one muzzle.
  game::UnitController* UnitTemplate(const std::string& kind, engine::Json fields = engine::Json::object()) {
    const std::string name = "T_UNIT_" + kind + std::to_string(templates_++);
    engine::Json unit = {{"type", "UnitController"},      {"fields", {{"type", kind}}},
                         {"visualObstacles", kSightMask}, {"targets", kEnemyMask},
                         {"head", {{"ref", "head"}}},     {"weaponCanons", {{{"ref", "canon"}}}}};
    unit.update(fields);
    engine::Json node = {{"name", kind},
                         {"layer", kUnits},
                         {"components", {unit}},
                         {"children",
                          {{{"name", "Head"}, {"id", "head"}, {"position", {0, 1.5, 0}}},
                           {{"name", "Canon"}, {"id", "canon"}, {"position", {0, 1.2, 0.5}}}}}};
    return Template(name, node)->GetComponent<game::UnitController>();
  }

  // The run, and a rally point whose formation k (1 ... 11) holds k spots, the first `inner(k)` inner.
  void MakeScene(game::GameMode mode = game::GameMode::Normal) {
    game::GameManager::gameMode = mode;
    run = engine::Object::Create("Run")->AddComponent<game::GameManager>();
    engine::Json formations = engine::Json::array();
    engine::Json refs = engine::Json::array();
    for (int k = 1; k <= 12; ++k) {
      engine::Json spots = engine::Json::array();
      for (int s = 0; k < 12 && s < k; ++s)
        spots.push_back(
            {{"name", "Spot_" + std::to_string(s)},
             {"position", {s * 0.8, 0, 0}},
             {"components",
              {{{"type", "FormationSpot"}, {"formationZone", s < InnerSpots(k) ? "Inner" : "Outer"}}}}});
      const std::string id = "f" + std::to_string(k);
      formations.push_back({{"name", "Formation_" + std::to_string(k)}, {"id", id}, {"children", spots}});
      refs.push_back({{"ref", id}});
    }
    engine::Json rallyNode = {{"name", "RallyPoint"},
                              {"components",
                               {{{"type", "RallyPointController"},
                                 {"initialMaxMoveSpeed", 4.0},
                                 {"maxMoveSpeedInflation", 0.5},
                                 {"stopDistance", 0.5},
                                 {"formations", refs}},
                                {{"type", "Rigidbody"}}}},
                              {"children", formations}};
    rally = engine::Instantiate(*Template("T_RALLY", rallyNode))->GetComponent<game::RallyPointController>();
    joystick = engine::Object::Create("Joystick")->AddComponent<game::VirtualJoystickController>();
    joystick->stick = engine::Object::Create("Stick", &joystick->object());
    rally->joystick = joystick;
  }
  static int InnerSpots(int k) { return (k + 1) / 2; }

  // The squad manager, created after the counts are stored (it reads them when it is created).
  game::UnitsManager* MakeSquad(game::UnitController* hero, std::vector<game::UnitController*> prefabs = {}) {
    squad = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
    squad->heroController = hero;
    squad->unitPrefabs.assign(38, nullptr);
    for (size_t i = 0; i < prefabs.size() && i < 38; ++i) squad->unitPrefabs[i] = prefabs[i];
    return squad;
  }

  // A squad of the hero and the given units, added without saving, started.
  std::vector<game::UnitController*> Squad(game::UnitController* hero,
                                           const std::vector<game::UnitController*>& members) {
    MakeSquad(hero);
    squad->Initialize();
    std::vector<game::UnitController*> all{squad->units.front().get()};
    for (game::UnitController* prefab : members) {
      auto* unit = engine::InstantiateComponent(*prefab, glm::vec3(0), engine::Quat::Identity());
      squad->AddUnit(unit, false);
      all.push_back(unit);
    }
    Frames(1);
    return all;
  }

  // A standing enemy on the enemies' layer with the given health.
  game::EnemyController* Enemy(const glm::vec3& at, float health = 30.0f) {
    engine::Object* body = engine::Object::Create("Enemy");
    body->SetTag("Enemy");
    body->SetLayer(kEnemies);
    body->transform().SetPosition(at);
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->center = glm::vec3(0, 0.9f, 0);
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    auto* enemy = body->AddComponent<game::EnemyController>();
    enemy->isEnabled = true;
    enemy->maxHealthPointsPerLevel = {health};
    enemy->capsuleCollider = capsule;
    return enemy;
  }

  // The squad camera's rig (rig, pivot, zoom holder, camera with its shake), the camera `offset` from what
  // it frames.
  game::CameraController* CameraRig(const glm::vec3& offset) {
    engine::Object* rig = engine::Object::Create("CameraRig");
    rig->SetActive(false);
    auto* controller = rig->AddComponent<game::CameraController>();
    engine::Object* pivot = engine::Object::Create("Pivot", rig);
    engine::Object* camera = engine::Object::Create("Camera", engine::Object::Create("Zoom", pivot));
    controller->cameraPivot = pivot;
    controller->cam = camera->AddComponent<engine::Camera>();
    controller->cameraShake = camera->AddComponent<game::CameraShake>();
    controller->offset = offset;
    rig->SetActive(true);
    return controller;
  }

  // A wall on the obstacles' layer.
  engine::Object* Wall(const glm::vec3& at, const glm::vec3& size) {
    engine::Object* wall = engine::Object::Create("Wall");
    wall->SetLayer(kObstacles);
    wall->transform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->size = size;
    return wall;
  }

  std::vector<game::UnitController*> Units() const {
    std::vector<game::UnitController*> out;
    for (auto& unit : squad->units) out.push_back(unit.get());
    return out;
  }

  game::GameManager* run = nullptr;
  game::RallyPointController* rally = nullptr;
  game::VirtualJoystickController* joystick = nullptr;
  game::UnitsManager* squad = nullptr;

 private:
  int templates_ = 0;
};

}  // namespace squadtest
