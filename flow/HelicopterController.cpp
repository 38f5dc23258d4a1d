/*
 * Flies the helicopter towards currentTarget and runs the extraction as a chain of steps. OnUpdate
 * steers and brakes; on arrival OpenDoors leads to UnwindRope, which either carries the squad on
 * at once or sets isWaiting. While that flag holds, OnUpdate calls ExtractionStep as soon as
 * enough units are in the zone. Transport then starts the Transporting routine, which switches the
 * room, moves everyone and sends the helicopter to its waiting point. isManeuvering spans the
 * whole chain, from the doors opening until FadeAway ends, and keeps it from starting twice.
 */
#include "flow/HelicopterController.h"

#include <cmath>

#include "combat/DroneController.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardManager.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "engine/media/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "flow/RunKeys.h"
#include "flow/ZoneController.h"
#include "shop/VIPManager.h"
#include "squad/HealthBarController.h"
#include "squad/RallyPointController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"
#include "ui/UIPanelName.h"

namespace game {

ENGINE_REGISTER(HelicopterController, engine::Component, "HelicopterController")

void HelicopterController::Reflect(engine::FieldsBuilder<HelicopterController>& b) {
  b.Field("altitude", &HelicopterController::altitude)
      .Field("transportDelay", &HelicopterController::transportDelay)
      .Field("maxMoveSpeed", &HelicopterController::maxMoveSpeed)
      .Field("rotationSpeed", &HelicopterController::rotationSpeed)
      .Field("acceleration", &HelicopterController::acceleration)
      .Field("pitchFactor", &HelicopterController::pitchFactor)
      .Field("propellersRotationSpeed", &HelicopterController::propellersRotationSpeed)
      .Field("stoppingDistance", &HelicopterController::stoppingDistance)
      .Field("verticalSwellAmplitude", &HelicopterController::verticalSwellAmplitude)
      .Field("horizontalSwellAmplitude", &HelicopterController::horizontalSwellAmplitude)
      .Field("verticalSwellFrequency", &HelicopterController::verticalSwellFrequency)
      .Field("horizontalSwellFrequency", &HelicopterController::horizontalSwellFrequency)
      .Field("waitingPointOffset", &HelicopterController::waitingPointOffset)
      .Field("waitingPoint", &HelicopterController::waitingPoint)
      .Field("skins", &HelicopterController::skins)
      .Field("isManeuvering", &HelicopterController::isManeuvering)
      .Field("isWaiting", &HelicopterController::isWaiting)
      .Field("currentMoveSpeed", &HelicopterController::currentMoveSpeed);
}

namespace {

using namespace RunKeys;

// Shared by the doors and the rope, so the rope is fully down two seconds after the doors start to
// open.
constexpr float kSlideSeconds = 1.0f;

void Show(const engine::Ref<engine::Object>& part, bool shown) {
  if (engine::Object* o = part.get()) o->SetActive(shown);
}

RoomController* CurrentRoom() {
  LevelController* level = LevelController::Instance.get();
  return level ? level->currentRoom.get() : nullptr;
}

// Drops the height, so that headings and turns are worked out on the ground plane only.
glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

void HelicopterController::OnCreate() {
  Instance = this;
  audioSource = object().GetComponent<engine::AudioSource>();
}

void HelicopterController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void HelicopterController::OnStart() {
  for (const Skin& look : skins) Show(look.visual, false);
  if (!skins.empty()) {
    const VIPManager* vip = VIPManager::Instance.get();
    // A VIP gets look 1 only if a second look exists; otherwise everyone gets look 0. With no
    // looks at all currentSkin stays empty, which the later steps allow for by testing each part.
    currentSkin = skins[vip && vip->isVIP && skins.size() > 1 ? 1 : 0];
    // The endless mode flies an invisible helicopter.
    Show(currentSkin.visual, GameManager::gameMode != GameMode::Endless);
  }
  // Silent until GoToExtraction turns the engine sound up.
  if (engine::AudioSource* sound = audioSource.get()) sound->volume = 0.0f;
  rallyPointController = engine::FindObjectOfType<RallyPointController>();
  UpdateWaitingPoint();
  if (engine::Object* point = waitingPoint.get()) {
    // Only x and z are taken from the waiting point, so the helicopter keeps the height the scene
    // gave it.
    const glm::vec3 at = point->transform().position();
    transform().SetPosition({at.x, transform().position().y, at.z});
  }
}

// ---------------------------------------------------------------- calls from the rooms

ZoneController* HelicopterController::CurrentZone() const {
  // Null, for want of a room or an extraction point, makes GoToExtraction fall back to the rally
  // point.
  RoomController* room = CurrentRoom();
  return room ? room->extractionPoint.get() : nullptr;
}

bool HelicopterController::TargetIsRallyPoint() const {
  // currentTarget holds an object and not a component, so the comparison is made with the object
  // that owns the rally point.
  return currentTarget && rallyPointController && currentTarget.get() == &rallyPointController->object();
}

void HelicopterController::GoToExtraction() {
  if (engine::AudioSource* sound = audioSource.get()) sound->volume = 1.0f;
  if (ZoneController* zone = CurrentZone()) {
    currentTarget = &zone->object();
  } else {
    // The handle from OnStart may be empty, so the rally point is searched for again. If none is
    // found the target becomes null and OnUpdate only turns the propellers.
    if (!rallyPointController) rallyPointController = engine::FindObjectOfType<RallyPointController>();
    currentTarget = rallyPointController ? &rallyPointController->object() : nullptr;
  }
}

void HelicopterController::UpdateWaitingPoint() {
  RoomController* room = CurrentRoom();
  if (!room) return;
  // The point is created once and then moved from room to room, so a currentTarget that refers to
  // it stays valid.
  if (!waitingPoint) {
    engine::Object* point = engine::Object::Create("HelicopterWaitingPoint");
    waitingPoint = point;
  }
  waitingPoint->transform().SetPosition(room->transform().position() + waitingPointOffset);
}

void HelicopterController::GoToWaitingPoint() {
  currentTarget = waitingPoint;
  StartRoutine(FadeAway());
}

// ---------------------------------------------------------------- flight

void HelicopterController::OnUpdate() {
  if (engine::Object* target = currentTarget.get()) {
    const glm::vec3 goal = target->transform().position();
    const glm::vec3 here = transform().position();
    // The goal is lifted to the helicopter's own height, so altitude does not count as distance.
    // From (0, 20, 0) to a goal at (3, 0, 4) d is 5.
    const float d = glm::distance(here, glm::vec3(goal.x, here.y, goal.z));
    if (d <= stoppingDistance) {
      UpdateSpeed(-1.0f);
      const GameManager* run = GameManager::Instance.get();
      // OpenDoors sets isManeuvering, so this fires once per arrival. Reaching the waiting point
      // opens nothing, and while the run is not playing the helicopter hovers and tries again each
      // frame.
      if (!isManeuvering && target != waitingPoint.get() && run && run->IsPlaying()) OpenDoors();
      ZoneController* zone = CurrentZone();
      // Either the whole squad or kEnoughUnits of it will do, so a few stragglers cannot hold up
      // the extraction.
      if (isWaiting && zone && (zone->everybodyIn || zone->inUnits >= kEnoughUnits)) ExtractionStep();
    } else {
      UpdateSpeed(1.0f);
    }
    // Also called within the stopping distance: the remaining speed has to run down, and the
    // hovering sway is applied here.
    Move(goal);
    LookAt(goal);
  }
  RotatePropellers();
}

void HelicopterController::UpdateSpeed(float sign) {
  // Braking and speeding up use the same rate. With an acceleration of 4 and a frame of 0.02
  // seconds the speed changes by 0.08. The lower bound of 0 keeps braking from turning into
  // backward flight.
  currentMoveSpeed = engine::Mathf::Clamp(currentMoveSpeed + sign * acceleration * engine::Time::deltaTime(),
                                          0.0f, maxMoveSpeed);
}

void HelicopterController::Move(const glm::vec3& target) {
  const float dt = engine::Time::deltaTime();
  const glm::vec3 here = transform().position();
  moveDirection = engine::Vec::Normalized(Flat(target - here));
  // The direction is flat, so flying never changes the height; that is set when the squad is
  // carried to a room.
  transform().SetPosition(here + moveDirection * currentMoveSpeed * dt);
  engine::Object* body = currentSkin.visual.get();
  if (!body) return;
  const float t = engine::Time::time();
  // The sway moves only the visual, as a function of time, so it neither adds up nor disturbs the
  // distance measured in OnUpdate.
  body->transform().SetLocalPosition({horizontalSwellAmplitude * std::sin(horizontalSwellFrequency * t),
                                      verticalSwellAmplitude * std::sin(verticalSwellFrequency * t), 0.0f});
  // The body rolls into the turn it still has to make.
  const float a = engine::Vec::SignedAngle(moveDirection, transform().forward(), glm::vec3(0, 1, 0));
  // Each frame covers a fraction of the way to the wanted roll, so the body eases into it. An
  // angle of 30 with a pitchFactor of 0.5 aims at a roll of 15 degrees.
  body->transform().SetLocalRotation(engine::Quat::Slerp(body->transform().localRotation(),
                                                         engine::Quat::Euler({0.0f, 0.0f, a * pitchFactor}),
                                                         rotationSpeed * dt));
}

void HelicopterController::LookAt(const glm::vec3& target) {
  lookDirection = Flat(target - transform().position());
  // Straight above the target there is no direction to face, so the present rotation is kept.
  if (lookDirection == glm::vec3(0.0f)) return;
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(),
                                              engine::Quat::LookRotation(lookDirection),
                                              rotationSpeed * engine::Time::deltaTime()));
}

void HelicopterController::RotatePropellers() {
  // Scaled by the frame time, so the spin does not depend on the frame rate.
  const float step = propellersRotationSpeed * engine::Time::deltaTime();
  for (const engine::Ref<engine::Object>& rotor : currentSkin.rotors)
    if (engine::Object* r = rotor.get()) r->transform().Rotate({0.0f, step, 0.0f}, engine::Space::Self);
  if (engine::Object* tail = currentSkin.stator.get())
    tail->transform().Rotate({step, 0.0f, 0.0f}, engine::Space::Self);
}

// ---------------------------------------------------------------- doors and rope

void HelicopterController::OpenDoors() {
  // Without a zone the rope comes down over the squad where it stands.
  if (TargetIsRallyPoint())
    if (GameManager* run = GameManager::Instance.get()) run->CurrentGameState = GameState::PAUSED;
  // Set before the slide starts, because OnUpdate would otherwise open the doors again on the next
  // frame.
  isManeuvering = true;
  engine::Object* left = currentSkin.doorL.get();
  engine::Object* right = currentSkin.doorR.get();
  for (engine::Object* door : {left, right}) {
    if (!door) continue;
    // Ends a closing slide that may still be running, which would pull the door the other way.
    engine::Tweens::Kill(*door);
    const glm::vec3 at = door->transform().localPosition();
    engine::Tween slide = engine::DOLocalMove(door->transform(), {at.x, at.y, kDoorOpenZ}, kSlideSeconds)
                              .SetEase(engine::Ease::OutCubic);
    // Both doors take equally long, so only the right one reports back; hooking both would unwind
    // the rope twice.
    if (door == right)
      slide.OnComplete([self = engine::Ref<HelicopterController>(this)] {
        if (self) self->UnwindRope();
      });
  }
  // With no right door no slide would ever report back, so the rope follows directly.
  if (!right) UnwindRope();
}

void HelicopterController::UnwindRope() {
  engine::Object* rope = currentSkin.ropePivot.get();
  if (rope) engine::Tweens::Kill(*rope);
  // Gives back an empty tween when the look has no rope. The wave branch tests for the rope
  // itself, since it needs a real tween to hang its next step on.
  auto lower = [rope] {
    return rope
               ? engine::DOScaleY(rope->transform(), kRopeDown, kSlideSeconds).SetEase(engine::Ease::OutCubic)
               : engine::Tween();
  };
  if (TargetIsRallyPoint()) {
    RoomController* room = CurrentRoom();
    const RoomType type = room ? room->roomType : RoomType::Normal;
    // There is no zone to wait in here, so a wave room goes on as soon as the rope is down, or at
    // once without one. A boss room only lowers the rope, and other room types do nothing more.
    if (type == RoomType::Wave) {
      // A room left this way banks its gold like any other before the squad is carried on.
      auto carry = [self = engine::Ref<HelicopterController>(this)] {
        if (!self) return;
        self->DivideOnce();
        self->Bank();
        self->Transport();
      };
      if (rope)
        lower().OnComplete(carry);
      else
        carry();
    } else if (type == RoomType::Boss) {
      lower();
    }
    return;
  }
  ZoneController* zone = CurrentZone();
  if (zone && currentTarget.get() == &zone->object()) {
    lower();
    // Set while the rope is still on its way down, so a squad already in the zone does not wait
    // for it.
    isWaiting = true;
  }
}

void HelicopterController::RewindRope() {
  engine::Object* rope = currentSkin.ropePivot.get();
  if (!rope) {
    // Closing runs in the reverse order of opening, rope first and then doors. A missing rope must
    // still lead to the doors.
    CloseDoors();
    return;
  }
  engine::Tweens::Kill(*rope);
  engine::DOScaleY(rope->transform(), 0.0f, kSlideSeconds)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([self = engine::Ref<HelicopterController>(this)] {
        if (self) self->CloseDoors();
      });
}

void HelicopterController::CloseDoors() {
  for (const engine::Ref<engine::Object>& part : {currentSkin.doorL, currentSkin.doorR}) {
    engine::Object* door = part.get();
    if (!door) continue;
    engine::Tweens::Kill(*door);
    // The closed pose of a door is its local origin, so all three axes are reset, while opening
    // changes only z.
    engine::DOLocalMove(door->transform(), glm::vec3(0.0f), kSlideSeconds).SetEase(engine::Ease::OutCubic);
  }
}

// ---------------------------------------------------------------- extraction

void HelicopterController::DivideOnce() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (GameManager::gameMode != GameMode::Normal || !wallet) return;
  // A stored value and not a member decides this, so repeated calls from ExtractionStep can leave
  // the gold alone.
  if (ZqPlayerPrefs::GetInt(kHasAppliedDivision, 0) == 0)
    wallet->DivideTMPCurrency(static_cast<float>(wallet->currencyDivider));
}

void HelicopterController::Bank() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (GameManager::gameMode != GameMode::Normal || !wallet) return;
  // The room's gold is added to the running sum before the next line moves it into the total: 40
  // found so far and 25 in this room stores 65.
  ZqPlayerPrefs::SetInt(kGoldFound, ZqPlayerPrefs::GetInt(kGoldFound, 0) + wallet->TMPCurrency);
  wallet->SwitchTMPtoTotalCurrency(0.0f, CurrencyType::Soft);
}

void HelicopterController::ExtractionStep() {
  GameManager* run = GameManager::Instance.get();
  // A soft pause (a popup, a stand) holds the extraction until play resumes, so no undivided gold is banked
  // behind the popup.
  if (!run || !run->IsPlaying()) return;
  // Comes before each of the three endings below, so neither the bank nor the mini-game sees the
  // undivided amount.
  DivideOnce();
  LevelController* level = LevelController::Instance.get();
  // Stays -1 without a level, which the range check below turns into no reward.
  const int slot = level ? level->currentRoomIndex : -1;
  LotteryReward* reward = level && slot >= 0 && slot < static_cast<int>(level->roomsSetup.size())
                              ? level->roomsSetup[static_cast<size_t>(slot)].lotteryReward.get()
                              : nullptr;
  if (reward) {
    Bank();
    // Granted once per room, even when a relaunch brings the squad back to this zone.
    const std::string claimedKey = GameManager::ModeKey(kRoomRewardClaimed);
    RewardManager* rewards = RewardManager::Instance.get();
    if (rewards && ZqPlayerPrefs::GetInt(claimedKey, 0) != 1) {
      // Recorded before the reward is handed out, so coming through here again cannot grant it
      // twice.
      ZqPlayerPrefs::SetInt(claimedKey, 1);
      rewards->SetReward(reward, false);
      rewards->ClaimReward(false);
    }
    // isWaiting is still set, so OnUpdate goes on calling this step; the playing check at its top
    // decides whether it gets any further.
    run->CurrentGameState = GameState::PAUSED;
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::WORLD_PROGRESS);
    return;
  }
  RoomController* room = CurrentRoom();
  if (room && room->shallTriggerMinigame) {
    // The gold is divided but not banked on this path, so it is still in TMPCurrency when the
    // mini-game panel opens.
    run->CurrentGameState = GameState::PAUSED;
    if (UIController* ui = UIController::Instance.get()) {
      Show(ui->roomClearedMinigame, true);
      Show(ui->pauseButton, false);
    }
    return;
  }
  Bank();
  Transport();
}

void HelicopterController::Transport() {
  engine::Tweens::ClearCachedTweens();
  if (GameManager* run = GameManager::Instance.get()) run->CurrentGameState = GameState::PAUSED;
  // Cleared at once, or OnUpdate could start another extraction during the transport delay.
  isWaiting = false;
  if (UIController* ui = UIController::Instance.get()) ui->Fade();
  StartRoutine(Transporting());
}

void HelicopterController::PlaceRallyPoint(const glm::vec3& at) {
  RallyPointController* rally = RallyPointController::Instance.get();
  if (!rally) return;
  // A rally point with a rigidbody is moved through that body, and through its transform only when
  // it has none.
  if (engine::Rigidbody* body = rally->rb.get())
    body->SetPosition(at);
  else
    rally->transform().SetPosition(at);
}

engine::Routine HelicopterController::Transporting() {
  co_await engine::WaitSeconds{transportDelay};
  // Must come before CurrentRoom is read: the respawn position, the waiting point and the progress
  // bar below all belong to the new room.
  if (LevelController* level = LevelController::Instance.get()) level->SwitchRoom();
  RoomController* room = CurrentRoom();
  const glm::vec3 r = room && room->respawn ? room->respawn->transform().position() : transform().position();
  transform().SetPosition(r + glm::vec3(0, 1, 0) * altitude);
  // Otherwise OnUpdate would steer back to the zone of the room just left.
  currentTarget = nullptr;
  UpdateWaitingPoint();
  RewindRope();
  PlaceRallyPoint(r);
  if (HealthBarController* bar = HealthBarController::Instance.get()) bar->transform().SetPosition(r);
  if (CameraController* camera = CameraController::Instance.get())
    camera->transform().SetPosition(r + camera->offset);
  if (UnitsManager* squad = UnitsManager::Instance.get())
    for (const engine::Ref<UnitController>& unit : squad->units)
      if (unit && unit->agent) unit->agent->Warp(r);
  // Drones get the new x and z but keep their own flying height.
  for (DroneController* drone : engine::FindObjectsOfType<DroneController>()) {
    const glm::vec3 at = drone->transform().position();
    drone->transform().SetPosition({r.x, at.y, r.z});
  }
  if (room && (room->roomType == RoomType::Normal || room->roomType == RoomType::Wave))
    if (UIController* ui = UIController::Instance.get()) ui->UpdateProgressBar();
  // Play resumes a moment after everything is in place, and only then does the helicopter leave.
  co_await engine::WaitSeconds{0.25f};
  if (GameManager* run = GameManager::Instance.get()) run->Resume();
  GoToWaitingPoint();
}

engine::Routine HelicopterController::FadeAway() {
  // Full volume fades out in one second, as the elapsed time is subtracted directly. The handle is
  // tested on every pass because the source may be gone after a wait.
  while (audioSource && audioSource->volume > 0.0f) {
    audioSource->volume -= engine::Time::deltaTime();
    co_await engine::EndOfFrame{};
  }
  if (audioSource) audioSource->volume = 0.0f;
  co_await engine::WaitSeconds{3.0f};
  // Counting the fade and the pause, the doors can open again about four seconds after a departure
  // at full volume.
  isManeuvering = false;
}

}  // namespace game
