#pragma once
// A spawner door of a room: its leaves swing, slide or roll open to let a wave out and close behind it. A
// carving navigation obstacle keeps the passage shut while the door is closed.
#include "engine/nav/NavMeshObstacle.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class InterestPointController;

class SpawnerController : public engine::Component {
 public:
  ENGINE_TYPE(SpawnerController)

 public:
  static void Reflect(engine::FieldsBuilder<SpawnerController>& b);

  enum class OpeningType { Swing = 0, Slide = 1, Roll = 2 };

  OpeningType openingType = OpeningType::Swing;
  float openingAngle = 90.0f;
  float openingDelta = 1.0f;
  float openingDuration = 0.5f;
  float openingDelay = 0.0f;
  engine::Ease openingEase = engine::Ease::OutQuad;
  float closingDuration = 0.5f;
  float closingDelay = 0.0f;
  engine::Ease closingEase = engine::Ease::OutQuad;
  engine::Ref<engine::Object> doorL;
  engine::Ref<engine::Object> doorR;
  // What the heads-up direction markers point at while the door lets a wave out: the door's own.
  engine::Ref<InterestPointController> interestPoint;
  bool isOpen = false;

  void OnCreate() override;

  void OpenDoors(bool shallCloseAfter);
  void CloseDoors();
  void Block();

 private:
  void StopLeaves();
  engine::Ref<engine::NavMeshObstacle> obstacle_;
  glm::vec3 doorLStart_{0.0f};
  glm::vec3 doorRStart_{0.0f};
};

}  // namespace game

ENGINE_ENUM_NAMES(game::SpawnerController::OpeningType,
                  {"Swing", game::SpawnerController::OpeningType::Swing},
                  {"Slide", game::SpawnerController::OpeningType::Slide},
                  {"Roll", game::SpawnerController::OpeningType::Roll})
