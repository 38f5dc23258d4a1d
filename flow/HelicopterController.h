#pragma once
// The extraction helicopter of the game scene. When a room is cleared it flies to the room's extraction
// zone (or, without one, to the rally point), opens its doors and lowers its rope. Once the squad stands in
// the zone it divides the room's gold once and then grants the slot's reward and opens the recap, or opens
// the room's gold mini-game, or banks the gold and carries the squad to the next room at once. Afterwards it
// flies back to its waiting point beside the new room while its engine sound fades.
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class AudioSource;
}

namespace game {

class RallyPointController;
class ZoneController;

class HelicopterController : public engine::Component {
 public:
  ENGINE_TYPE(HelicopterController)

 public:
  // One look of the helicopter. A look has both doors or neither; the tail rotor may be missing.
  struct Skin {
    engine::Ref<engine::Object> visual;
    engine::Ref<engine::Object> doorL, doorR;
    engine::Ref<engine::Object> ropePivot;
    engine::Ref<engine::Object> stator;
    std::vector<engine::Ref<engine::Object>> rotors;

    static void Reflect(engine::FieldsBuilder<Skin>& b) {
      b.Field("visual", &Skin::visual)
          .Field("doorL", &Skin::doorL)
          .Field("doorR", &Skin::doorR)
          .Field("ropePivot", &Skin::ropePivot)
          .Field("stator", &Skin::stator)
          .Field("rotors", &Skin::rotors);
    }
  };

  static void Reflect(engine::FieldsBuilder<HelicopterController>& b);

  static inline engine::Ref<HelicopterController> Instance;

  // The rope's height scale once lowered; the doors' slide.
  static constexpr float kRopeDown = 5.0f;
  static constexpr float kDoorOpenZ = -1.75f;
  // Units in the zone that start the extraction even when others are missing.
  static constexpr int kEnoughUnits = 6;

  // Tuning comes from the scene.
  float altitude = 0.0f;
  float transportDelay = 0.0f;
  float maxMoveSpeed = 0.0f;
  float rotationSpeed = 0.0f;
  float acceleration = 0.0f;
  float pitchFactor = 0.0f;
  float propellersRotationSpeed = 0.0f;
  float stoppingDistance = 0.0f;
  float verticalSwellAmplitude = 0.0f, horizontalSwellAmplitude = 0.0f;
  float verticalSwellFrequency = 0.0f, horizontalSwellFrequency = 0.0f;
  glm::vec3 waitingPointOffset{0.0f};
  engine::Ref<engine::Object> waitingPoint;
  // Look 0 for every player, look 1 for VIP players.
  std::vector<Skin> skins;
  Skin currentSkin;
  bool isManeuvering = false;
  bool isWaiting = false;
  float currentMoveSpeed = 0.0f;
  glm::vec3 moveDirection{0.0f};
  glm::vec3 lookDirection{0.0f};
  // The extraction zone, the rally point or the waiting point flown to; none while idle.
  engine::Ref<engine::Object> currentTarget;
  engine::Ref<RallyPointController> rallyPointController;
  engine::Ref<engine::AudioSource> audioSource;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void GoToExtraction();
  void Transport();
  void UpdateWaitingPoint();
  void GoToWaitingPoint();

  // The rally point put down at `at` at once (a jump of its body, not a walk).
  static void PlaceRallyPoint(const glm::vec3& at);

 private:
  void UpdateSpeed(float sign);
  void Move(const glm::vec3& target);
  void LookAt(const glm::vec3& target);
  void RotatePropellers();
  void OpenDoors();
  void UnwindRope();
  void ExtractionStep();
  // Normal runs only: the room's gold divided once per room, and moved into the wallet.
  void DivideOnce();
  void Bank();
  engine::Routine Transporting();
  void RewindRope();
  void CloseDoors();
  engine::Routine FadeAway();
  bool TargetIsRallyPoint() const;
  ZoneController* CurrentZone() const;
};

}  // namespace game
