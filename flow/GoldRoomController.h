#pragma once
// The clock of the gold room, the bonus level: the squad collects gold against a countdown that starts when
// the rally point enters the room's trigger. The first expiry pauses the run and offers one extension; the
// second ends the room, which divides the gold found and plays the gold mini-game with what is left.
#include <string>

#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Collider;
class TextBase;
}  // namespace engine

namespace game {

class MiniGameCurrencyUI;

class GoldRoomController : public engine::Component {
 public:
  ENGINE_TYPE(GoldRoomController)

 public:
  static void Reflect(engine::FieldsBuilder<GoldRoomController>& b);

  static constexpr int kExtensionSeconds = 30;
  static constexpr int kMenuScene = 1;

  bool timerStarted = false;
  int seconds = 30;
  int softCurrencyDivider = 5;
  bool startedOnce = false;
  engine::Ref<engine::Object> timerUI;
  // The extension offer.
  engine::Ref<engine::Object> retryUI;
  engine::Ref<engine::TextBase> chronoText;
  // The end screen.
  engine::Ref<engine::Object> popUp;
  engine::Ref<engine::TextBase> softCountText, hardCountText;
  int startingHardCurrency = 0;
  engine::Ref<MiniGameCurrencyUI> miniGame;

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void ExtendTimer();
  void EndLevel();
  void Leave();

  // Seconds with two digits before and after the point: "29.98", "05.40", "00.02"; never below zero.
  static std::string ClockText(float seconds);

  // Seconds left on the running clock.
  float remaining() const { return remaining_; }

 private:
  engine::Routine Timer();
  float remaining_ = 0.0f;
};

}  // namespace game
