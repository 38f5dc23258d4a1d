#pragma once
// One reward bubble of the menu. A rewarded bubble plays a video when tapped and, once it was watched, shows
// its reward in the spawner's popup, which grants it; a plain bubble grants its gold at once. The reward is
// drawn when the bubble starts.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"
#include "publisher/RewardedButton.h"

namespace engine {
class Image;
class ParticleSystem;
class TextBase;
}  // namespace engine

namespace game {

class SquaddieCard;

class BubbleScript : public RewardedButton {
  ENGINE_TYPE(BubbleScript)

 public:
  enum class BubbleType { Card = 0, Gold = 1, Gem = 2, Key = 3, Blister = 4, Seasonal = 5 };
  static void Reflect(engine::FieldsBuilder<BubbleScript>& b);

  bool isRewarded = true;
  int amount = 0;
  engine::Ref<engine::TextBase> amountText;
  BubbleType bubbleType = BubbleType::Gold;
  engine::Ref<engine::Object> goldImage;
  engine::Ref<engine::Object> gemsImage;
  engine::Ref<engine::Image> rewardImage;
  std::vector<std::string> rewardSprites;
  glm::vec2 cardsAmount{3.0f, 10.0f};
  int numberOfDifferentCards = 2;
  glm::vec2 gemsAmount{1.0f, 3.0f};
  glm::vec2 goldAmount{200.0f, 500.0f};
  glm::vec2 seasonalCurrencyAmount{50.0f, 100.0f};
  int rewardAmount = 0;
  // The cards a card bubble gives, each rewardAmount copies.
  std::vector<engine::Ref<SquaddieCard>> cardsGiven;
  engine::Tween tweenX;
  engine::Tween tweenY;
  engine::Ref<engine::ParticleSystem> collectParticules;

  void OnStart() override;
  void CollectReward() override;
  void RewardedClosed() override;
  void ShowRewardedVideo(const std::string& placementId) override;
  using RewardedButton::ShowRewardedVideo;

  void GoTo(const engine::Object& destination, float time);
  // Bound to the control of a bubble without video.
  void Collect();
  void InitRewards();

  // The picture of the running seasonal event among `sprites` (Halloween first), or none.
  static const std::string* CurrentSeasonSprite(const std::vector<std::string>& sprites);

 private:
  void Burst();
  void Remove();
};

// What a bubble holds, kept by the popup after the bubble has gone. A pack bubble opens no pack: this build
// has no pack opening, so packs are left out of the bubble templates.
struct BubbleReward {
  BubbleScript::BubbleType bubbleType = BubbleScript::BubbleType::Gold;
  int rewardAmount = 0;
  std::vector<std::string> rewardSprites;
  std::vector<engine::Ref<SquaddieCard>> cards;

  static BubbleReward Of(const BubbleScript& bubble);
  // Grants it; currency icons fly from `from`.
  void Grant(engine::Object* from) const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::BubbleScript::BubbleType, {"Card", game::BubbleScript::BubbleType::Card},
                  {"Gold", game::BubbleScript::BubbleType::Gold},
                  {"Gem", game::BubbleScript::BubbleType::Gem}, {"Key", game::BubbleScript::BubbleType::Key},
                  {"Blister", game::BubbleScript::BubbleType::Blister},
                  {"Seasonal", game::BubbleScript::BubbleType::Seasonal})
