/*
 * Runs a tutorial as a list of steps, each framing one interface element with four mask parts.
 * StartTutoSequence copies the list, and after a delay FirstStep hands over to SwitchStep, which
 * sets the target and the tip. OnUpdate then lays the mask around that target each frame, and the
 * end of the right part's tween calls EndTransition, which unlocks the step's element and shows
 * the banner and pointer. NextStep advances step, freezing input for a while between steps, and
 * past the last one KillTutoScreen clears the screen.
 */
#include "ui/FirstTimeUserExperienceManager.h"

#include <algorithm>

#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/log/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/PersistentCall.h"
#include "ui/FirstTimeUserExperienceUIElement.h"
#include "ui/SetShown.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(FirstTimeUserExperienceManager, engine::Component, "FirstTimeUserExperienceManager")
ENGINE_OPERATIONS(FirstTimeUserExperienceManager, ENGINE_OP(NextStep))

using Manager = FirstTimeUserExperienceManager;

void Manager::TutoStep::Reflect(engine::FieldsBuilder<TutoStep>& b) {
  b.Field("targetRectTransform", &TutoStep::targetRectTransform)
      .Field("topMargin", &TutoStep::topMargin)
      .Field("bottomMargin", &TutoStep::bottomMargin)
      .Field("leftMargin", &TutoStep::leftMargin)
      .Field("rightMargin", &TutoStep::rightMargin)
      .Field("bannerOffset", &TutoStep::bannerOffset)
      .Field("pointerOffset", &TutoStep::pointerOffset)
      .Field("pointerScale", &TutoStep::pointerScale)
      .Field("tip", &TutoStep::tip)
      .Field("elementToUnlock", &TutoStep::elementToUnlock);
}

void Manager::Reflect(engine::FieldsBuilder<Manager>& b) {
  b.Field("banner", &Manager::banner)
      .Field("tip", &Manager::tip)
      .Field("pointer", &Manager::pointer)
      .Field("pointerOffset", &Manager::pointerOffset)
      .Field("mask", &Manager::mask)
      .Field("security", &Manager::security)
      .Field("maskTopPart", &Manager::maskTopPart)
      .Field("maskLeftPart", &Manager::maskLeftPart)
      .Field("maskBottomPart", &Manager::maskBottomPart)
      .Field("maskRightPart", &Manager::maskRightPart)
      .Field("canvas", &Manager::canvas)
      .Field("transitionEase", &Manager::transitionEase)
      .Field("transitionDuration", &Manager::transitionDuration)
      .Field("lootboxTutoSteps", &Manager::lootboxTutoSteps)
      .Field("heroPerksTutoSteps", &Manager::heroPerksTutoSteps)
      .Field("shopTutoSteps", &Manager::shopTutoSteps)
      .Field("seasonPassTutoSteps", &Manager::seasonPassTutoSteps)
      .Field("eventsTutoSteps", &Manager::eventsTutoSteps)
      .Field("achievementsTutoSteps", &Manager::achievementsTutoSteps)
      .Field("elementsToUnlock", &Manager::elementsToUnlock);
}

namespace {

// Every part moves through a tween of no length, so it is in place by the end of this frame.
engine::Tween SetHeight(const engine::Ref<engine::RectTransform>& part, float height, engine::Ease ease) {
  engine::RectTransform* rect = part.get();
  if (rect == nullptr) return {};
  return engine::DOSizeDelta(*rect, {rect->sizeDelta.x, height}, 0.0f).SetEase(ease);
}

engine::Tween SetX(const engine::Ref<engine::RectTransform>& part, float x, engine::Ease ease) {
  engine::RectTransform* rect = part.get();
  // An empty tween tests false in OnUpdate, so without a right part EndTransition is not called.
  if (rect == nullptr) return {};
  return engine::DOAnchorPosX(*rect, x, 0.0f).SetEase(ease);
}

}  // namespace

void Manager::OnCreate() {
  Instance = this;
  currentTutoSteps.clear();
}

void Manager::OnDestroy() {
  // A newer manager may have taken Instance over, and must keep it.
  if (Instance.get() == this) Instance = nullptr;
}

void Manager::OnStart() {
  for (const auto& ref : elementsToUnlock)
    if (FirstTimeUserExperienceUIElement* element = ref.get()) element->Initialize();
}

const Manager::TutoStep* Manager::CurrentStep() const {
  if (step < 0 || step >= static_cast<int>(currentTutoSteps.size())) return nullptr;
  return &currentTutoSteps[static_cast<std::size_t>(step)];
}

engine::RectTransform* Manager::CurrentTarget() const {
  if (currentTutoSteps.empty()) return nullptr;
  // Unlike CurrentStep this clamps: with three steps and step at 3, the last step's target is
  // still returned.
  const int at = std::clamp(step, 0, static_cast<int>(currentTutoSteps.size()) - 1);
  return currentTutoSteps[static_cast<std::size_t>(at)].targetRectTransform.get();
}

void Manager::StartTutoSequence(const std::vector<TutoStep>& tutoSteps) {
  step = 0;
  isSequenceOccuring = true;
  // The lists are told apart by address, so pass the member itself: a copy would bring no gems and
  // leave currentTutoName unchanged.
  const bool lootbox = &tutoSteps == &lootboxTutoSteps;
  if (lootbox) currentTutoName = "Lootbox";
  if (&tutoSteps == &heroPerksTutoSteps) currentTutoName = "Hero_Perks";
  if (&tutoSteps == &shopTutoSteps) currentTutoName = "Shop";
  currentTutoSteps = tutoSteps;
  // Locked again so that the tutorial can show it unlocking.
  if (const TutoStep* first = CurrentStep())
    if (FirstTimeUserExperienceUIElement* element = first->elementToUnlock.get())
      element->SetIsUnlocked(false);
  // lootbox is captured by value, as the tutoSteps reference may be gone when the delay ends.
  Invoke("FirstStep", kStepDelay, [this, lootbox] {
    if (lootbox)
      if (CurrencyManager* wallet = CurrencyManager::Instance.get())
        wallet->AddCurrency(kLootboxGems, 0.0f, CurrencyType::Hard, false, nullptr, false);
    FirstStep();
  });
}

void Manager::FirstStep() {
  // A list left empty (the season pass drops its last two steps) has nothing to show: the sequence ends
  // instead of holding the menu back for good.
  if (currentTutoSteps.empty()) return KillTutoScreen();
  SwitchStep();
  hasStarted = true;
}

void Manager::SwitchStep() {
  const TutoStep* current = CurrentStep();
  if (current == nullptr) return;
  currentTargetRectTransform = current->targetRectTransform;
  engine::Log::Info("Tutorial tip: " + current->tip);
  if (engine::TextBase* text = tip.get()) WriteTranslated(*text, current->tip);
  OnTargetChanged();
}

void Manager::OnTargetChanged() {
  // The advent calendar of the menu is not part of this build, so no calendar can stand in front.
  SetShown(security, true);
  SetShown(banner, false);
  SetShown(mask, true);
  SetShown(pointer, false);
  // OnUpdate skips a step without a target, so EndTransition will not hide security for it; it is
  // hidden here instead.
  if (!currentTargetRectTransform) {
    Collapse();
    SetShown(mask, false);
    SetShown(security, false);
  }
}

void Manager::Collapse() {
  SetHeight(maskTopPart, 0, transitionEase);
  SetHeight(maskBottomPart, 0, transitionEase);
  SetX(maskLeftPart, -kCollapsedX, transitionEase);
  SetX(maskRightPart, kCollapsedX, transitionEase);
}

void Manager::OnUpdate() {
  engine::RectTransform* target = currentTargetRectTransform.get();
  engine::RectTransform* space = canvas.get();
  if (!hasStarted || target == nullptr || space == nullptr ||
      step >= static_cast<int>(currentTutoSteps.size()))
    return;
  const TutoStep& current = currentTutoSteps[static_cast<std::size_t>(step)];
  // The sums below take p as the target's centre measured from the canvas's centre, so they need
  // centred pivots.
  const glm::vec2 p = engine::RectTransform::ConvertPoint(*target, *space, {0.0f, 0.0f});
  const float H = space->rect().height;
  const float h = target->rect().height, w = target->rect().width;
  // Used for the right part too, so both side parts must be equally wide.
  const float s = maskLeftPart ? maskLeftPart->rect().width : 0.0f;
  // With H 1920, p.y 100, h 200 and margins of 10, the bottom part is 970 high and the top part
  // 750. The opening runs from 10 to 210 around a target from 0 to 200, so a positive margin
  // raises either edge.
  SetHeight(maskBottomPart, p.y + H / 2 - h / 2 + current.bottomMargin, transitionEase);
  SetHeight(maskTopPart, H / 2 - p.y - h / 2 - current.topMargin, transitionEase);
  // With p.x 0, w 200, s 1080 and a margin of 20 the centre lands at -660, so the part's right
  // edge is at -120, 20 outside the target.
  SetX(maskLeftPart, p.x - w / 2 - s / 2 - current.leftMargin, transitionEase);
  // The tween may finish after the manager is destroyed, so the callback looks it up again through
  // a Ref.
  engine::Ref<Manager> self(this);
  if (engine::Tween right = SetX(maskRightPart, p.x + w / 2 + s / 2 + current.rightMargin, transitionEase))
    right.OnComplete([self] {
      if (Manager* manager = self.get()) manager->EndTransition();
    });
  if (engine::Object* shown = banner.get()) shown->transform().SetLocalPosition(current.bannerOffset);
  if (engine::Object* hand = pointer.get()) {
    hand->transform().SetLocalPosition({p.x + pointerOffset.x + current.pointerOffset.x,
                                        p.y + pointerOffset.y + current.pointerOffset.y, 0.0f});
    hand->transform().SetLocalScale(current.pointerScale);
  }
}

void Manager::EndTransition() {
  const TutoStep* current = CurrentStep();
  if (current == nullptr) return;
  if (FirstTimeUserExperienceUIElement* element = current->elementToUnlock.get()) element->Unlock();
  // A step with an empty tip shows only the pointer.
  SetShown(banner, !current->tip.empty());
  SetShown(security, false);
  SetShown(pointer, true);
}

void Manager::NextStep() {
  const int count = static_cast<int>(currentTutoSteps.size());
  // Of three steps, presses at 0 and 1 freeze input; at 2 nothing follows, so the press goes on to
  // end the sequence.
  if (step < count - 1) {
    if (IsStarted) return;  // pressed again during the freeze
    // Comes before the Invoke below, as it would also cancel the call that turns input back on.
    CancelInvoke();
    if (eventSystem.empty())
      for (engine::EventSystem* dispatcher : engine::FindObjectsOfType<engine::EventSystem>(true))
        eventSystem.emplace_back(dispatcher);
    for (const auto& ref : eventSystem)
      if (engine::EventSystem* dispatcher = ref.get()) dispatcher->SetEnabled(false);
    IsStarted = true;
    engine::Log::Info("Tutorial: input frozen");
    // Later steps share the last time: with two times, step 4 reads entry 1. For an empty list
    // size() - 1 wraps to the largest value, but entry then goes unused.
    const std::size_t entry =
        std::min(static_cast<std::size_t>(std::max(step, 0)), eventSystemTime.size() - 1);
    Invoke("SetEventSystem", eventSystemTime.empty() ? 0.0f : eventSystemTime[entry],
           [this] { SetEventSystem(); });
  }
  if (!hasStarted) return;
  ++step;
  SetShown(security, true);
  if (step >= count) return KillTutoScreen();
  if (!currentTutoSteps[static_cast<std::size_t>(step)].targetRectTransform)
    SwitchStep();
  else
    Invoke("SwitchStep", kStepDelay, [this] { SwitchStep(); });
}

void Manager::SetEventSystem() {
  for (const auto& ref : eventSystem)
    if (engine::EventSystem* dispatcher = ref.get()) dispatcher->SetEnabled(true);
  IsStarted = false;
}

// Called from FirstStep or NextStep, step equals the list's size by now, which keeps OnUpdate from
// laying the mask out again.
void Manager::KillTutoScreen() {
  Collapse();
  SetShown(mask, false);
  SetShown(security, false);
  SetShown(banner, false);
  SetShown(pointer, false);
  isSequenceOccuring = false;
}

}  // namespace game
