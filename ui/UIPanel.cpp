/*
 * Shows and hides one panel, at once or by a fade, and runs the sound, ad and analytics hooks tied
 * to it. Showing and hiding each begin with a shared step that stops a running fade and sets the
 * input state; the chosen variant then sets or tweens the alpha, calls the panel animations and
 * switches the ad slots. A fading panel stays active until its fade completes, while an instant
 * hide deactivates it within the call. The ease of both fades and the length of the closing one
 * come from the scene's UIController, with fallbacks when there is none.
 */
#include "ui/UIPanel.h"

#include <string>

#include "core/AudioManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameManager.h"
#include "publisher/GameLog.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/TJ.h"
#include "publisher/Zq/ADManager.h"
#include "publisher/Zq/CoreManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel, engine::Component, "UIPanel")

void UIPanel::Reflect(engine::FieldsBuilder<UIPanel>& b) {
  b.Field("PanelName", &UIPanel::PanelName);
  b.Field("BlurBackground", &UIPanel::BlurBackground);
}

namespace {

// Build indices, not scene names: if the scenes are reordered in the build, these must follow, or
// the ad hooks run in the wrong scene.
constexpr int kMenuScene = 1;
constexpr int kGameScene = 2;
constexpr const char* kWorldProgressKey = "WORLD_PROGRESS";

int ActiveBuildIndex() {
  return engine::SceneManager::GetActiveScene().buildIndex();
}

bool RunsOnIos() {
  return engine::Application::Platform() == "iOS";
}

bool IsOppo() {
  return Zq::CoreManager::Instance()->GetChannel() == "oppo";
}

// The panels that cover the menu's small-video slot and, in a run, open the pause ad.
bool CoversSlot(UIPanelName name) {
  return name == UIPanelName::LOOT_BOX || name == UIPanelName::SETTINGS || name == UIPanelName::BATTLE_PASS ||
         name == UIPanelName::CHRISTMAS;
}

// Tests the panel's name only, so whether a hidden recap counts depends on what FindObjectsOfType
// returns.
bool WorldProgressShowing() {
  for (UIPanel* panel : engine::FindObjectsOfType<UIPanel>())
    if (panel->PanelName == UIPanelName::WORLD_PROGRESS) return true;
  return false;
}

// The native-ad slot shows over the settings panel and the revive offer.
constexpr const char* kSettingsObject = "SettingsPannel";
constexpr const char* kReviveObject = "AskRevivePanel";

// Matches the name of the scene object, not PanelName, so renaming that object cuts the panel off
// from the slot. Any other panel leaves the slot as it is.
void SetNativeSlot(const engine::Object& panel, bool show, bool includeRevive) {
  const std::string& name = panel.name();
  if (name != kSettingsObject && !(includeRevive && name == kReviveObject)) return;
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetDurod(show);
}

void SetSmallVideoFree(bool free) {
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(free);
}

// The fallback equals the default of UIController::AnimationDuration, so a scene without a
// controller fades at the same pace.
float FrameDuration() {
  UIController* frame = UIController::Instance.get();
  return frame ? frame->AnimationDuration : 0.25f;
}

void PlayOpenSound() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelOpenSound();
}

void PlayClosedSound() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelClosedSound();
}

engine::Ease FrameEase() {
  UIController* frame = UIController::Instance.get();
  return frame ? frame->AnimationEase : engine::Ease::Unset;
}

}  // namespace

// Callers use the result without a null check, which holds because the last resort is to add a
// group.
engine::CanvasGroup* UIPanel::PanelCanvasGroup() {
  if (engine::CanvasGroup* group = m_PanelCanvasGroup.get()) return group;
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = object().AddComponent<engine::CanvasGroup>();
  m_PanelCanvasGroup = group;
  return group;
}

void UIPanel::OnCreate() {
  // Emptied first so that a repeated call does not list the same animation twice, which would run
  // its hooks twice.
  panelAnimations.clear();
  for (UIPanelAnimation* animation : object().GetComponents<UIPanelAnimation>())
    panelAnimations.push_back(animation);
}

void UIPanel::OnEnable() {
  // The delayed calls do not hold the panel: they run even once it has closed, and look at the mode and the
  // channel when they run.
  switch (PanelName) {
    case UIPanelName::IN_GAME_SHOP:
      engine::Tweens::DelayedCall(
          1.0f,
          [] {
            if (IsOppo()) RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::choose_level);
          },
          true);
      break;
    case UIPanelName::GAME_OVER:
      // Here the mode is tested when the panel opens and only the channel after the delay; the
      // revive case below tests both after the delay.
      if (GameManager::gameMode == GameMode::SoloRun) {
        engine::Tweens::DelayedCall(
            0.3f,
            [] {
              if (IsOppo() || RunsOnIos()) RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::game_in);
            },
            true);
      }
      break;
    case UIPanelName::ASK_REVIVE:
      // Logged and reported at once, whatever the mode or channel; only the ad waits. World 2,
      // level 5 gives the text "2失败5".
      GameLog::Log(std::to_string(TJ::worldNum()) + "失败" + std::to_string(TJ::levelNum()));
      TJ::FailLevel();
      engine::Tweens::DelayedCall(
          0.8f,
          [] {
            if (GameManager::gameMode == GameMode::Normal && (IsOppo() || RunsOnIos()))
              RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::activity_fail);
          },
          true);
      break;
    default:
      break;
  }
  // A zero scale makes these widgets invisible without touching their active state. They are found
  // by exact object name, so a renamed child would appear again.
  for (const char* childName : {"PIGGY BANK BUTTON (1)", "WIDGET BOOSTER VIP (1)"}) {
    for (engine::Object* child : object().children())
      if (child->name() == childName) child->transform().SetLocalScale({0, 0, 0});
  }
}

// Both ways of showing end here. The flag lives in the preferences and a missing key reads as 0,
// so the first recap reports the finish and later ones stay silent until something sets the key
// back to 0.
void UIPanel::LevelFinishOnce() {
  if (PanelName != UIPanelName::WORLD_PROGRESS || ZqPlayerPrefs::GetInt(kWorldProgressKey, 0) != 0) return;
  TJ::FinishLevel();
  ZqPlayerPrefs::SetInt(kWorldProgressKey, 1);
}

engine::CanvasGroup* UIPanel::BeginShow() {
  object().SetActive(true);
  PlayOpenSound();
  engine::CanvasGroup* group = PanelCanvasGroup();
  // A hide fade left running would pull the alpha back to 0 and, at its end, deactivate the panel
  // that has just been shown.
  engine::Tweens::Kill(group);
  group->interactable = true;
  group->blocksRaycasts = true;
  return group;
}

engine::CanvasGroup* UIPanel::BeginHide(bool playSound) {
  engine::CanvasGroup* group = PanelCanvasGroup();
  engine::Tweens::Kill(group);
  if (playSound) PlayClosedSound();
  // Input is cut before any fade starts, so a panel that is still visible while fading out no
  // longer takes presses.
  group->interactable = false;
  group->blocksRaycasts = false;
  return group;
}

void UIPanel::ShowInstantly() {
  BeginShow()->alpha = 1;
  for (const auto& animation : panelAnimations)
    if (UIPanelAnimation* a = animation.get()) a->ShowAnimation(0);
  // In the menu, covering panels hide the small video; in a run they open the pause ad unless a recap shows.
  if (CoversSlot(PanelName)) {
    if (ActiveBuildIndex() == kMenuScene) SetSmallVideoFree(false);
    if (ActiveBuildIndex() == kGameScene && !WorldProgressShowing())
      RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::pause);
  }
  // The title screen frees the small video (the achievements and advent screens that could still cover it
  // are not part of this build).
  if (PanelName == UIPanelName::TITLE_SCREEN) SetSmallVideoFree(true);
  // With false, the revive offer is left out: here only the settings object turns the slot on.
  SetNativeSlot(object(), true, false);
  LevelFinishOnce();
}

void UIPanel::Show(float animDuration) {
  engine::Log::Info(UIPanelNameText(PanelName));
  engine::CanvasGroup* group = BeginShow();
  // The alpha is not reset first, so a panel shown again halfway through its hide fades on from
  // where it was.
  engine::DOFade(*group, 1.0f, animDuration).SetEase(FrameEase()).SetUpdate(true);
  for (const auto& animation : panelAnimations)
    if (UIPanelAnimation* a = animation.get()) a->ShowAnimation(animDuration);
  if (object().name() == kReviveObject) SetNativeSlot(object(), true, true);
  LevelFinishOnce();
}

// Goes through the controller instead of calling ShowInstantly, so the controller's default of
// hiding the other panels applies. Without a controller nothing happens.
void UIPanel::ReOpenAction() {
  if (UIController* frame = UIController::Instance.get()) frame->ShowPanelInstantly(PanelName);
}

void UIPanel::HideInstantly(bool playSound) {
  BeginHide(playSound)->alpha = 0;
  if (CoversSlot(PanelName) && ActiveBuildIndex() == kMenuScene) {
    SetSmallVideoFree(true);
    engine::Log::Info(UIPanelNameText(PanelName));
  }
  object().SetActive(false);
  // These hooks run after the object has gone inactive, so a HideAnimation reached from here
  // cannot count on an active object.
  for (const auto& animation : panelAnimations)
    if (UIPanelAnimation* a = animation.get()) a->HideAnimation(0);
  SetNativeSlot(object(), false, false);
}

void UIPanel::Hide(float animDuration, bool playSound) {
  engine::CanvasGroup* group = BeginHide(playSound);
  // The callback keeps a handle to the object rather than the panel pointer and looks it up again,
  // so a panel destroyed during its fade is simply skipped.
  engine::Ref<engine::Object> self(&object());
  // The fade takes the frame's duration whatever the caller passed; the object goes inactive at its end.
  engine::DOFade(*group, 0.0f, FrameDuration()).SetEase(FrameEase()).SetUpdate(true).OnComplete([self] {
    if (engine::Object* o = self.get()) o->SetActive(false);
  });
  // Only the animations get the caller's duration: Hide(0.1f, true) gives them 0.1 s while the
  // fade takes 0.25 s under the controller's default.
  for (const auto& animation : panelAnimations)
    if (UIPanelAnimation* a = animation.get()) a->HideAnimation(animDuration);
  if (PanelName == UIPanelName::SETTINGS) Zq::ADManager::Instance()->CloseAd("pause");
  SetNativeSlot(object(), false, true);
}

}  // namespace game
