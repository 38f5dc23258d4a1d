#pragma once
// A control that plays a rewarded video and, once the video was watched to the end, grants one reward.
// Subclasses only say what the reward is, by overriding CollectReward (calling the base, which disables the
// control and counts the use, unless the reward says otherwise).
//
// The control enables itself while it may still be used (shallReactivateByHimself, and once only when it is
// single-use) and shrinks to nothing, still active, while its placement has no video loaded. A video that
// fails, is closed early or was never ready grants nothing and makes both the video button and its plain
// alternative usable again. A control destroyed while its video plays grants nothing when the video ends.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/PersistentCall.h"

namespace game {

class RewardedButton : public engine::Component {
  ENGINE_TYPE(RewardedButton)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButton>& b);

  static constexpr const char* kRerollButtonName = "RerollButton";
  static constexpr const char* kVideoCallName = "EventVideoCall";
  static constexpr float kVideoCallDelay = 5.0f;

  bool collectedDuringThisGame = false;
  bool shallReactivateByHimself = true;
  bool canBeUsedMultipleTimes = true;
  int timesUsed = 0;
  engine::Ref<engine::Button> rewaButton;
  engine::Ref<engine::Button> normalButton;
  engine::Ref<engine::Button> selfButton;
  std::string AdName;
  bool inited = false;
  glm::vec3 startSize{1.0f};
  // Raised by the one-argument show: at once when the video is not watched, and 5 s after every show. The
  // calls a scene binds to it ("VideoCall" in content) run after the subscribers.
  engine::Event<> VideoCall;
  std::vector<engine::PersistentCall> boundVideoCalls;

  // The start and enable hooks; subclasses that add their own call these first.
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

  virtual void EnableButton();
  virtual void DisableButton();
  virtual void CollectReward();
  virtual void RewardedClosed();
  // Bound to the control's click: the video of the placement, then VideoCall (see above).
  virtual void ShowRewardedVideo(const std::string& placement);
  // For owners that want the outcome themselves.
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback);
  virtual void Reset();

  void Initialize();
  void UpdateStatus();
  void SetStatus(bool on);
  void OpenAD(const std::string& placement, std::function<void(bool)> callback);
  void VideoState(bool watched);
  void EventVideoCall();
  void PreventReactivating() { shallReactivateByHimself = false; }
  void SetMultipleTimeUsing(bool value) { canBeUsedMultipleTimes = value; }
  void ResetTimesUsed() { timesUsed = 0; }

 private:
  void AfterVideo(const std::string& placement, bool watched);
  void RaiseVideoCall();
  void SetLinkedButtonsUsable(bool activate);
};

}  // namespace game
