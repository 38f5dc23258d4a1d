/*
 * Runs a prize wheel from layout to pay-out. The set-up at start picks a layout, gathers its
 * sectors and fixes rewardToGet and slotWheel; SpinWheel turns the transform to an angle inside
 * slotWheel, and the end of that tween calls DefineReward, which passes the reward to
 * RewardManager and shows the buttons. PickFrame must run before PopulateWheelSlots, which reads
 * the sectors and the scripted choice it leaves behind. Progress through the scripted rewards is
 * kept in ZqPlayerPrefs.
 */
#include "economy/WheelController.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/LootBoxesManager.h"
#include "economy/RewardManager.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RoomController.h"

namespace game {

ENGINE_REGISTER(WheelSlotController, engine::Component, "WheelSlotController")
ENGINE_REGISTER(WheelController, engine::Component, "WheelController")
ENGINE_OPERATIONS(WheelController, ENGINE_OP(SpinWheel), ENGINE_OP(Claim), ENGINE_OP(LoseIt))

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) {
    b->object().SetActive(shown);
    b->interactable = shown;
  }
}

bool FirstLevel() {
  return LevelManager::GetPlayerPrefCumulativeLevel() == 0;
}

glm::vec2 Up(const engine::Transform& t) {
  const glm::vec3 up = t.up();
  return {up.x, up.y};
}

void ClearCurrentRoom() {
  if (LevelController* level = LevelController::Instance.get())
    if (RoomController* room = level->currentRoom.get()) room->RoomClearedCallback();
}

}  // namespace

void RewardWheel::Reflect(engine::FieldsBuilder<RewardWheel>& b) {
  b.Field("rewards", &RewardWheel::rewards).Field("pourcentageGet", &RewardWheel::pourcentageGet);
}

void RewardsPreset::Reflect(engine::FieldsBuilder<RewardsPreset>& b) {
  b.Field("wheelFrame", &RewardsPreset::wheelFrame).Field("rewards", &RewardsPreset::rewards);
}

void WheelSlotController::Reflect(engine::FieldsBuilder<WheelSlotController>& b) {
  b.Field("previewImage", &WheelSlotController::previewImage)
      .Field("backgroundImage", &WheelSlotController::backgroundImage)
      .Field("highlight", &WheelSlotController::highlight)
      .Field("countText", &WheelSlotController::countText)
      .Field("angle", &WheelSlotController::angle);
}

void WheelController::Reflect(engine::FieldsBuilder<WheelController>& b) {
  b.Field("currentWheelFrame", &WheelController::currentWheelFrame)
      .Field("spinDuration", &WheelController::spinDuration)
      .Field("tickRate", &WheelController::tickRate)
      .Field("turns", &WheelController::turns)
      .Field("spinEase", &WheelController::spinEase)
      .Field("respinButton", &WheelController::respinButton)
      .Field("claimButton", &WheelController::claimButton)
      .Field("loseItButton", &WheelController::loseItButton)
      .Field("rewardsPresets", &WheelController::rewardsPresets)
      .Field("frames", &WheelController::frames)
      .Field("orderTemplateReward", &WheelController::orderTemplateReward);
}

void WheelController::OnCreate() {
  audioSource = object().GetComponent<engine::AudioSource>();
  previousUp = Up(transform());
}

void WheelController::OnStart() {
  // A second set-up would use up another scripted reward, as PickFrame moves the saved index on.
  if (hasBeenSetUp) return;
  PickFrame();
  PopulateWheelSlots();
}

void WheelController::SetCurrentWheelFrame(WheelFrame frame) {
  currentWheelFrame = frame;
  UpdateFrame();
}

// Uses the next scripted reward while the saved index points into orderTemplateReward, and
// otherwise leaves the choice to SetReward. With three scripted rewards, indexes 0 to 2 are
// scripted and 3 is not.
void WheelController::PickFrame() {
  useTemplate = false;
  const int index = ZqPlayerPrefs::GetInt(Key_TemplateReward, 0);
  const bool scripted = index >= 0 && index < static_cast<int>(orderTemplateReward.size());
  if (FirstLevel()) {
    SetCurrentWheelFrame(WheelFrame::Thirds);
    if (scripted) {
      rewardToGet = orderTemplateReward[static_cast<size_t>(index)];
      ZqPlayerPrefs::SetInt(Key_TemplateReward, index + 1);
      useTemplate = true;
    } else {
      engine::Log::Error("SOUCIS :: pas de template pour le premier coffre donc on va avoir nimporte quoi !!");
    }
    return;
  }
  if (scripted) {
    rewardToGet = orderTemplateReward[static_cast<size_t>(index)];
    // Saved before the search, so a reward that no preset holds is passed over and not tried again
    // on the next wheel.
    ZqPlayerPrefs::SetInt(Key_TemplateReward, index + 1);
    std::vector<WheelFrame> holding;
    for (const RewardsPreset& preset : rewardsPresets)
      for (const RewardWheel& sector : preset.rewards)
        if (sector.rewards.get() == rewardToGet.get()) {
          // The break enters a preset once even if several of its sectors hold the reward, so each
          // fitting layout has one entry in the draw.
          holding.push_back(preset.wheelFrame);
          break;
        }
    // Without a preset that holds the scripted reward, the layout is drawn as for any later wheel.
    if (!holding.empty()) {
      useTemplate = true;
      SetCurrentWheelFrame(holding[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(holding.size())))]);
      return;
    }
  }
  SetCurrentWheelFrame(static_cast<WheelFrame>(engine::Random::Range(0, 3)));
}

// Sectors are found by position, as children of the first child of the shown frame. Their order
// must match the rewards in the preset, since PopulateWheelSlots pairs them by index.
void WheelController::UpdateFrame() {
  for (const auto& frame : frames)
    if (engine::Object* o = frame.get()) o->SetActive(false);
  // Cleared before the early returns, so a layout without a frame object leaves no sectors of the
  // former one behind.
  wheelSlots.clear();
  const auto index = static_cast<size_t>(currentWheelFrame);
  engine::Object* shown = index < frames.size() ? frames[index].get() : nullptr;
  if (!shown) return;
  shown->SetActive(true);
  const std::vector<engine::Object*> children = shown->children();
  if (children.empty()) return;
  for (engine::Object* sector : children.front()->children())
    if (auto* slot = sector->GetComponent<WheelSlotController>()) wheelSlots.emplace_back(slot);
}

void WheelController::PopulateWheelSlots() {
  const RewardsPreset* preset = nullptr;
  for (const RewardsPreset& candidate : rewardsPresets)
    if (candidate.wheelFrame == currentWheelFrame) {
      preset = &candidate;
      break;
    }
  if (!preset) {
    engine::Log::Error("ERROR :: no preset of this type");
    return;
  }
  for (size_t j = 0; j < preset->rewards.size() && j < wheelSlots.size(); ++j) {
    WheelSlotController* sector = wheelSlots[j].get();
    const LotteryReward* reward = preset->rewards[j].rewards.get();
    if (!sector || !reward) continue;
    sector->reward = preset->rewards[j].rewards;
    if (engine::Image* preview = sector->previewImage.get()) preview->sprite = reward->renderSprite;
    if (engine::TextBase* count = sector->countText.get()) count->text = "x" + std::to_string(reward->quantity);
    // The match is on the reward object itself. With the scripted reward in two sectors, the later
    // one becomes the target.
    if (useTemplate && reward == rewardToGet.get()) slotWheel = sector;
  }
  if (!useTemplate) SetReward(*preset);
  hasBeenSetUp = true;
}

// Draws a sector by listing its index once per ticket. With pourcentageGet of 1, 1 and 4 the list
// is 0, 1, 2, 2, 2, 2, so the third sector has 4 chances in 6; the numbers need not add up to 100.
// Zero or less gives no ticket.
void WheelController::SetReward(const RewardsPreset& rewardsPreset) {
  std::vector<int> tickets;
  for (size_t i = 0; i < rewardsPreset.rewards.size(); ++i)
    for (int n = 0; n < rewardsPreset.rewards[i].pourcentageGet; ++n) tickets.push_back(static_cast<int>(i));
  if (tickets.empty()) {
    engine::Log::Error("ERROR :: no ticket in the preset");
    return;
  }
  const auto i = static_cast<size_t>(tickets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tickets.size())))]);
  rewardToGet = rewardsPreset.rewards[i].rewards;
  // A drawn reward beyond the last sector clears the target, which SpinWheel checks for before it
  // turns.
  slotWheel = i < wheelSlots.size() ? wheelSlots[i] : engine::Ref<WheelSlotController>();
}

void WheelController::SpinWheel() {
  for (const auto& ref : wheelSlots) {
    WheelSlotController* sector = ref.get();
    if (!sector) continue;
    // DefineReward leaves the winning preview in an endless pulse, so a new spin has to stop it
    // and put the scale back by hand.
    if (engine::Image* preview = sector->previewImage.get()) {
      engine::Tweens::Kill(&preview->object());
      preview->transform().SetLocalScale(glm::vec3(1.0f));
    }
    if (engine::Object* light = sector->highlight.get()) light->SetActive(false);
  }
  const WheelSlotController* target = slotWheel.get();
  if (!target) {
    engine::Log::Error("The wheel has no sector to land in");
    return;
  }
  // Whole turns do not change the sector: a draw of 150 with 4 turns gives 150 + 1440 = 1590
  // degrees, which rests at 150. FastBeyond360 keeps the tween from taking the short way round.
  const float landing = engine::Random::Range(target->angle.x, target->angle.y) + static_cast<float>(turns) * 360.0f;
  // Stops a spin still under way, found through the SetTarget(this) below; two at once would both
  // write the rotation.
  engine::Tweens::Kill(this);
  engine::DOLocalRotate(transform(), glm::vec3(0.0f, 0.0f, landing), spinDuration, engine::RotateMode::FastBeyond360)
      .SetEase(spinEase)
      .SetTarget(this)
      .OnComplete([this] { DefineReward(); });
}

void WheelController::OnUpdate() {
  if (FirstLevel())
    if (engine::Button* respin = respinButton.get()) respin->object().SetActive(false);
  WheelTick();
}

// Ticks once the wheel has turned more than tickRate degrees from its direction at the last tick.
// At 12 degrees a frame and a tickRate of 30, the angle reads 12, 24, 36, and the third frame
// ticks. previousUp moves only on a tick, so small steps add up.
void WheelController::WheelTick() {
  const glm::vec2 up = Up(transform());
  float degrees = 0.0f;
  if (glm::length(up) > 0.0f && glm::length(previousUp) > 0.0f) {
    // Rounding can put the dot product of two unit vectors slightly above 1, where acos gives NaN,
    // hence the clamp.
    const float cosine = glm::dot(glm::normalize(up), glm::normalize(previousUp));
    degrees = glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f)));
  }
  if (degrees <= tickRate) return;
  if (engine::AudioSource* tick = audioSource.get()) tick->Play();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  previousUp = up;
}

int WheelController::FilledLootSlots() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  int filled = 0;
  for (int i = 0; i < LootBoxesManager::slotsCount; ++i) filled += !store.GetString(LootBoxesManager::SlotKey(i)).empty();
  return filled;
}

void WheelController::DefineReward() {
  if (FirstLevel())
    if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (RewardManager* rewards = RewardManager::Instance.get()) rewards->SetReward(rewardToGet.get(), false);
  for (const auto& ref : wheelSlots) {
    WheelSlotController* sector = ref.get();
    // The match is made on the reward and not on slotWheel, so every sector that holds the won
    // reward lights up.
    if (!sector || sector->reward.get() != rewardToGet.get()) continue;
    if (engine::Object* light = sector->highlight.get()) light->SetActive(true);
    if (engine::Image* preview = sector->previewImage.get())
      engine::DOScale(preview->transform(), 1.25f, 0.5f)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetTarget(&preview->object());
  }
  // Three filled slots show claim and hide lose; four do the reverse. Respin needs room too, so
  // with full slots losing the reward is the only button shown.
  const bool room = FilledLootSlots() < 4;
  SetShown(claimButton, room);
  SetShown(loseItButton, !room);
  SetShown(respinButton, room && !FirstLevel());
}

void WheelController::Claim() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonUnlockSound();
  // Tells the manager only whether there is a reward; the reward itself went to it in
  // DefineReward.
  if (RewardManager* rewards = RewardManager::Instance.get()) rewards->ClaimReward(static_cast<bool>(rewardToGet));
  ClearCurrentRoom();
}

void WheelController::LoseIt() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateWarning();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonCancelSound();
  ClearCurrentRoom();
}

}  // namespace game
