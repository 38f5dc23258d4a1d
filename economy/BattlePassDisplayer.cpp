/*
 * Builds the season pass screen and animates it from the state its manager holds. Setup comes
 * first: it stores the manager reference that the other methods read, then creates the rows and
 * the jackpot. UpdateDisplay fills texts, bar and lock for one step index. Open slides the panel
 * in and scrolls to the skip button or the jackpot; when that scroll ends, OnSnapped either plays
 * a waiting level-up or closes the lock. Between Open and Close a repeating check gives a sound
 * and a vibration as rows scroll by.
 */
#include "economy/BattlePassDisplayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassItemDisplayer.h"
#include "economy/BattlePassManager.h"
#include "economy/JackpotManager.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Screen.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/HintPanel.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BattlePassDisplayer, engine::Component, "BattlePassDisplayer")
ENGINE_OPERATIONS(BattlePassDisplayer, ENGINE_OP(Open), ENGINE_OP(Close), ENGINE_OP(PlayLevelUpEffect),
                  ENGINE_OP(ShowPremiumCTA))

void BattlePassDisplayer::Reflect(engine::FieldsBuilder<BattlePassDisplayer>& b) {
  b.Field("rt", &BattlePassDisplayer::rt)
      .Field("counterText", &BattlePassDisplayer::counterText)
      .Field("nextLevelText", &BattlePassDisplayer::nextLevelText)
      .Field("remainingTimeText", &BattlePassDisplayer::remainingTimeText)
      .Field("progressBar", &BattlePassDisplayer::progressBar)
      .Field("coverImages", &BattlePassDisplayer::coverImages)
      .Field("stepDisplayerPrefab", &BattlePassDisplayer::stepDisplayerPrefab)
      .Field("dynamicLock", &BattlePassDisplayer::dynamicLock)
      .Field("spacing", &BattlePassDisplayer::spacing)
      .Field("scrollRect", &BattlePassDisplayer::scrollRect)
      .Field("activateToolTip", &BattlePassDisplayer::activateToolTip)
      .Field("purchaseTick", &BattlePassDisplayer::purchaseTick)
      .Field("purchaseButton", &BattlePassDisplayer::purchaseButton)
      .Field("jackpotPrefab", &BattlePassDisplayer::jackpotPrefab)
      .Field("audioSource", &BattlePassDisplayer::audioSource);
}

namespace {

// Close calls SetHTState(true) only when the active scene has this build index.
constexpr int kMenuScene = 1;

void Haptic() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
}

void SetText(const engine::Ref<engine::TextBase>& ref, std::string text) {
  if (engine::TextBase* t = ref.get()) t->text = std::move(text);
}

// Gives null both when there is no tutorial object and when its sequence is not running, so
// callers need a single test.
FirstTimeUserExperienceManager* RunningTutorial() {
  FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get();
  return tutorial && tutorial->isSequenceOccuring ? tutorial : nullptr;
}

}  // namespace

void BattlePassDisplayer::OnCreate() {
  // Without rt the search starts at the component's own object. If no "Close" child is found,
  // butClose stays empty and the later uses skip it.
  engine::Object* root = rt ? &rt->object() : &object();
  if (engine::Object* close = root->FindChild("Close")) butClose = close->GetComponent<engine::Button>();
}

// Measured on the template, not on a live row, with 300 as the fallback. PopulateSteps and the
// lock offset in UpdateDisplay both use it, which keeps the lock edge in line with the rows.
float BattlePassDisplayer::RowHeight() const {
  const BattlePassStepDisplayer* row = stepDisplayerPrefab.get();
  const engine::RectTransform* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta.y : 300.0f;
}

// ---- opening and closing ----

void BattlePassDisplayer::Open() {
  ZqPlayerPrefs::SetInt(kOpenedKey, 1);
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::BATTLE_PASS);
  // Both indices restart at 0 so that a position left from the last visit does not count as a
  // change of row.
  previousFocusedItemIndex = focusedItemIndex = 0;
  // Runs about 20 times a second. Close cancels it by this name, so the two strings must match.
  InvokeRepeating("CheckForTicks", kTickSeconds, kTickSeconds, [this] { CheckForTicks(); });
  Haptic();
  if (engine::RectTransform* root = rt.get()) {
    // The panel starts two screen heights down, at -3840 on a screen 1920 high, and then slides to
    // 0.
    root->anchoredPosition.y = -2.0f * static_cast<float>(engine::Screen::height());
    root->object().SetActive(true);
    engine::DOAnchorPosY(*root, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutExpo).SetUpdate(true);
  }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelOpenSound();
  BattlePassManager* pass = bpManager.get();
  engine::RectTransform* target = nullptr;
  // Before the last step the scroll aims at the lock's skip button; otherwise it aims at the
  // jackpot. With no target there is no scroll, and OnSnapped is not reached from here.
  if (pass && !pass->IsAtLastStep()) {
    if (BattlePassDynamicUILock* lock = dynamicLock.get()) target = lock->skipButton.get();
  } else if (JackpotManager* jar = jackpot.get()) {
    target = jar->rectTransform.get();
  }
  if (target) SnapTo(*target, {0, kSnapOffset, 0}, true);
  for (const auto& row : stepDisplayers)
    if (BattlePassStepDisplayer* r = row.get()) r->Unhighlight();
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
}

void BattlePassDisplayer::Close() {
  // While this shared flag is set, closing is refused with a hint. UpdateDisplay clears it when it
  // finishes.
  if (BattlePassItemDisplayer::isUnlock) {
    HintPanel::Instance()->Show(BattlePassItemDisplayer::kWaitText);
    return;
  }
  if (FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get())
    tutorial->KillTutoScreen();
  if (engine::RectTransform* root = rt.get()) {
    engine::DOAnchorPosY(*root, -2.0f * static_cast<float>(engine::Screen::height()), kSlideSeconds)
        .SetEase(engine::Ease::OutExpo)
        .SetUpdate(true)
        .OnComplete([] {
          // The scene is checked when the slide ends, not when it starts, so a scene change in
          // between counts. The callback captures nothing and does not need this component to be
          // alive.
          if (engine::SceneManager::GetActiveScene().buildIndex() == kMenuScene)
            if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(true);
        });
  }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelClosedSound();
  CancelInvoke("CheckForTicks");
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN);
}

// ---- content ----

void BattlePassDisplayer::Setup(BattlePassManager& manager) {
  // Stored before PopulateSteps, which returns at once when there is no manager.
  bpManager = &manager;
  for (const auto& ref : coverImages)
    if (engine::Image* cover = ref.get()) cover->sprite = manager.battlePass->cover;
  PopulateSteps(*manager.battlePass);
}

void BattlePassDisplayer::PopulateSteps(const BattlePassData& bp) {
  BattlePassManager* pass = bpManager.get();
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (pass == nullptr || content == nullptr) return;
  stepDisplayers.clear();
  // UpdateDisplay moves the lock under the scroll content, so a rebuild must spare it while the
  // old rows and jackpot are destroyed.
  engine::Object* lockObject = dynamicLock ? &dynamicLock->object() : nullptr;
  for (engine::Object* child : content->object().children())
    if (child != lockObject) engine::Destroy(child);

  const float pitch = RowHeight() + spacing;
  float height = 0;
  // Pins an element to the top edge at full width and then advances the running height. With rows
  // of 300 and a spacing of 20, the tops lie at 0, -320 and -640.
  auto place = [&](engine::Object& placed, float rowHeight) {
    placed.SetActive(true);
    if (auto* rect = placed.GetComponent<engine::RectTransform>()) {
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 1};
      rect->anchoredPosition = {0, -height};
      rect->sizeDelta = {0, rowHeight};
    }
    height += rowHeight + spacing;
  };
  // Once the pass is over time no step rows are made, and the jackpot, if there is one, takes the
  // first place.
  if (!pass->isOverTime && stepDisplayerPrefab) {
    for (int i = 0; i < bp.StepCount(); ++i) {
      engine::Object* row = engine::World::Current().Instantiate(stepDisplayerPrefab->object(), &content->object());
      row->SetName("Step " + std::to_string(i + 1));
      place(*row, RowHeight());
      // Row i must stay paired with step i, because UpdateDisplay matches the two lists by index.
      // A missing component is kept as an empty entry, so later rows do not shift.
      stepDisplayers.emplace_back(row->GetComponent<BattlePassStepDisplayer>());
    }
  }
  if (JackpotManager* jarTemplate = jackpotPrefab.get()) {
    engine::Object* jar = engine::World::Current().Instantiate(jarTemplate->object(), &content->object());
    const auto* rect = jarTemplate->GetComponent<engine::RectTransform>();
    place(*jar, rect ? rect->sizeDelta.y : pitch);
    jackpot = jar->GetComponent<JackpotManager>();
  }
  // The height includes the spacing after the last element: three rows of 300 with a spacing of 20
  // give 960 before the jackpot is added.
  content->sizeDelta.y = height;
  // With a level-up waiting, the previous step is shown first so that its unlocking can be played:
  // level 4 draws index 3. At the last step the level itself is used, since the jackpot is
  // animated there instead.
  UpdateDisplay(shallAnimateUnlocking && !pass->IsAtLastStep() ? pass->level - 1 : pass->level);
}

// The index counts from 0 and picks the step whose experience is shown. A value outside the step
// list selects the jackpot stage, which has no lock.
void BattlePassDisplayer::UpdateDisplay(int index) {
  BattlePassManager* pass = bpManager.get();
  if (pass == nullptr) return;
  const BattlePassData& bp = *pass->battlePass;
  for (size_t i = 0; i < stepDisplayers.size() && i < bp.steps.size(); ++i)
    if (BattlePassStepDisplayer* row = stepDisplayers[i].get()) row->Setup(bp.steps[i], static_cast<int>(i), *pass);

  if (engine::Object* tip = activateToolTip.get()) tip->SetActive(!pass->isPremium);
  if (engine::Button* buy = purchaseButton.get()) buy->interactable = !pass->isPremium;
  if (engine::Object* tick = purchaseTick.get()) tick->SetActive(pass->isPremium);
  const engine::TimeSpan left = pass->GetRemainingTime();
  SetText(remainingTimeText, std::to_string(left.Days()) + "d " + std::to_string(left.Hours()) + "h");

  BattlePassDynamicUILock* lock = dynamicLock.get();
  auto fill = [&](float value) {
    if (engine::Image* bar = progressBar.get()) bar->SetFillAmount(value);
  };
  if (index >= 0 && index < bp.StepCount()) {
    const BattlePassData::Step& step = bp.steps[static_cast<size_t>(index)];
    if (lock) {
      lock->object().SetActive(true);
      engine::ScrollRect* scroll = scrollRect.get();
      if (engine::RectTransform* content = scroll ? scroll->content.get() : nullptr)
        lock->object().SetParent(&content->object(), false);
      // Makes the lock the last child again, after the rows that a rebuild has added.
      lock->object().SetSiblingIndex(static_cast<int>(lock->object().parent()->children().size()) - 1);
      // A reached step shows above the lock.
      const int covered = index + (pass->progress >= step.requiredXP ? 1 : 0);
      // Stretches the lock over the whole content and lowers its top edge past the covered rows.
      // With rows of 300, a spacing of 20 and two rows covered, the offset is 10 - 640 = -630, the
      // middle of the gap between the second row and the third.
      if (engine::RectTransform* rect = lock->rectTransform.get()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, spacing * 0.5f - (RowHeight() + spacing) * static_cast<float>(covered)});
      }
      lock->Setup(step.unlockPrice);
    }
    SetText(nextLevelText, std::to_string(index + 1));
    SetText(counterText, std::to_string(pass->progress) + "/" + std::to_string(step.requiredXP));
    // A progress of 40 out of 100 fills 0.4 of the bar.
    fill(static_cast<float>(pass->progress) / static_cast<float>(step.requiredXP));
  } else {
    if (lock) {
      lock->object().SetActive(false);
      if (engine::Object* safety = lock->safetyLockScreen.get()) safety->SetActive(false);
    }
    SetText(nextLevelText, "∞");
    const int extra = bp.extraStepsRequiredXP;
    // Over time is tested before a full jackpot and so wins over it. It replaces the remaining
    // time written above with zero and hides the purchase button's parent.
    if (pass->isOverTime) {
      SetText(counterText, std::to_string(extra) + "/" + std::to_string(extra));
      fill(1);
      SetText(remainingTimeText, "0d 0h");
      if (engine::Button* buy = purchaseButton.get())
        if (engine::Object* parent = buy->object().parent()) parent->SetActive(false);
    } else if (pass->JackpotAmount() >= JackpotManager::maxAmount) {
      // The jackpot has reached its maximum, so the counter says "done" and the level text "max"
      // in place of the infinity sign set above.
      SetText(counterText, "完成");
      fill(1);
      SetText(nextLevelText, "最大");
    } else {
      SetText(counterText, std::to_string(pass->progress) + "/" + std::to_string(extra));
      fill(static_cast<float>(pass->progress) / static_cast<float>(extra));
    }
  }
  // Lets Close work again after an unlock, now that the rows and the lock show the new state.
  BattlePassItemDisplayer::isUnlock = false;
  engine::Log::Info("季票升级完成");
}

// ---- scrolling ----

void BattlePassDisplayer::SnapTo(engine::RectTransform& target, glm::vec3 offset, bool startFromTop) {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  auto* view = scroll ? scroll->GetComponent<engine::RectTransform>() : nullptr;
  if (content == nullptr || view == nullptr) return;
  // Resets the scroll before anything is measured, so the movement is played from the top.
  if (startFromTop) content->anchoredPosition = {0, 0};
  // Content and target may have just been moved, so both are synced before their world positions
  // are read.
  content->SyncChain();
  target.SyncChain();
  const float contentY = view->WorldToLocalPoint(content->transform().position()).y;
  const float targetY = view->WorldToLocalPoint(target.transform().position()).y;
  // The distance from the content to the target, less the vertical offset, becomes the new scroll
  // position. A target 2000 below the content with an offset of 648 gives 1352; one only 500 below
  // would give -148 and is held at 0. The x and z of the offset are not used.
  const float goal = std::max(0.0f, contentY - targetY - offset.y);
  // During a tutorial the close button is hidden for the scroll; the delayed call in OnSnapped
  // shows it again.
  if (RunningTutorial())
    if (engine::Button* close = butClose.get()) close->object().SetActive(false);
  // The callback goes through a Ref and tests it, because the screen may be gone before the two
  // seconds are over.
  engine::DOAnchorPos(*content, {0, goal}, kSnapSeconds).SetEase(engine::Ease::OutCubic).OnComplete([self = engine::Ref<BattlePassDisplayer>(this)] {
    if (BattlePassDisplayer* d = self.get()) d->OnSnapped();
  });
}

void BattlePassDisplayer::OnSnapped() {
  BattlePassManager* pass = bpManager.get();
  if (pass == nullptr) return;
  // A waiting level-up takes this path and returns, so locking and the tutorial's next step are
  // left to a scroll that ends with the flag cleared. This method does not clear the flag itself.
  if (shallAnimateUnlocking) {
    if (!pass->IsAtLastStep()) {
      pass->LevelUp(true);
    } else if (JackpotManager* jar = jackpot.get()) {
      jar->AddGoldAnim(pass->battlePass->extraStepsGoldsReward);
    }
    return;
  }
  if (pass->isOverTime) return;
  if (BattlePassDynamicUILock* lock = dynamicLock.get()) lock->Lock();
  if (FirstTimeUserExperienceManager* tutorial = RunningTutorial()) tutorial->NextStep();
  // Runs whether or not a tutorial hid the button; showing a visible one changes nothing.
  Invoke("ShowClose", 0.3f, [this] {
    if (engine::Button* close = butClose.get()) close->object().SetActive(true);
  });
}

void BattlePassDisplayer::HighlightLastUnlockedStep() {
  // The newest open step is one below the level. At level 0, or without a manager, this is -1,
  // which matches no row, so they all lose their highlight.
  const int last = bpManager ? bpManager->level - 1 : -1;
  for (size_t i = 0; i < stepDisplayers.size(); ++i) {
    BattlePassStepDisplayer* row = stepDisplayers[i].get();
    if (row == nullptr) continue;
    if (static_cast<int>(i) == last) {
      row->Highlight();
    } else {
      row->Unhighlight();
    }
  }
}

void BattlePassDisplayer::ShowPremiumCTA() {
  if (BattlePassManager* pass = bpManager.get()) pass->ShowPremiumCTA();
}

void BattlePassDisplayer::PlayLevelUpEffect() {
  if (BattlePassDynamicUILock* lock = dynamicLock.get()) lock->Unlock();
}

// ---- ticks ----

void BattlePassDisplayer::CheckForTicks() {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  // Also keeps the division below from using a height of 0.
  if (content == nullptr || content->sizeDelta.y <= 0) return;
  // Takes the scrolled share of the content as a share of the rows: 700 of 3500 with ten rows
  // gives 2. It is an estimate, as the height includes the jackpot, and serves only to notice a
  // change.
  focusedItemIndex = static_cast<int>(std::round(content->anchoredPosition.y / content->sizeDelta.y *
                                                 static_cast<float>(stepDisplayers.size())));
  // Several rows passed between two checks still give a single tick.
  if (focusedItemIndex != previousFocusedItemIndex) Tick();
  previousFocusedItemIndex = focusedItemIndex;
}

void BattlePassDisplayer::Tick() {
  if (engine::AudioSource* source = audioSource.get()) source->Play();
  Haptic();
}

}  // namespace game
