#pragma once
// The gold mini-game shown when run gold is banked at the end of a room, of the gold room and on the endless
// and solo-run recaps: a needle swings over a dial whose zones carry multipliers. The player collects the
// base amount, or stops the needle with the rewarded control and, once the video is watched, banks the run
// gold multiplied by the zone under the needle. The screen is recognised by its object's name.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Button;
class TextBase;
}  // namespace engine

namespace game {

class MiniGameCurrencyUI : public engine::Component {
 public:
  ENGINE_TYPE(MiniGameCurrencyUI)

 public:
  // One zone of the dial: open angle ranges given as (upper bound, lower bound) in degrees.
  struct multiplicatorAngle {
    std::vector<glm::vec2> angle;
    int multiplicator = 1;

    static void Reflect(engine::FieldsBuilder<multiplicatorAngle>& b) {
      b.Field("angle", &multiplicatorAngle::angle).Field("multiplicator", &multiplicatorAngle::multiplicator);
    }
  };

  static void Reflect(engine::FieldsBuilder<MiniGameCurrencyUI>& b);

  static constexpr const char* kBonusLevelScreen = "MINI GAME Currency";
  static constexpr const char* kEndlessScreen = "MINI GAME Currency (1)";

  engine::Ref<engine::Object> buttonNormalCollect;
  engine::Ref<engine::Button> normalButton;
  engine::Ref<engine::TextBase> normalCurrency;
  engine::Ref<engine::Object> buttonRewardedCollect;
  engine::Ref<engine::Button> rewaButton;
  engine::Ref<engine::TextBase> rewardedCurrency;
  int currentMultiplicator = 1;
  int basicAmount = 0;
  engine::Tween idScaleRewardedText;
  engine::Ref<engine::Object> pivotNeedle;
  engine::Ref<engine::Object> adIcon;
  glm::vec2 rangeAngle{60.0f, -60.0f};
  float timeNeedleMove = 1.0f;
  engine::Ease easeMoveNeedle = engine::Ease::InOutSine;
  bool freeForVIP = false;
  float currentAngle = 0.0f;
  engine::Tween idMoveNeedle;
  std::vector<multiplicatorAngle> listMultiplicator;
  float delayCollectDisplay = 2.0f;
  bool AdState = false;

  void OnEnable() override;
  void OnUpdate() override;

  void Init(int normalAmount);
  void StartRewardedGame();
  void SetAngleNeedle();
  void DisplayCollectNormal();
  void CollectCurrencyNormal();
  void PressReward();
  void ContinueReward();
  void CollectCurrencyRewarded();
  void RestartLevel();

  // The multiplier of the zone listed last among those whose open range holds `angle`; 1 in none.
  int MultiplierAt(float angle) const;
  // The rewarded placement of this screen.
  std::string PlacementName() const;

 private:
  bool FreeForThisPlayer() const;
  // Banks the run gold in the wallet, then the squad moves on (Normal) or the swing stops.
  void Bank();
};

}  // namespace game
