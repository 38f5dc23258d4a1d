#pragma once
// One entry of a list of won rewards: a unit's cards or a currency amount, with its "+" count, shown on the
// reward popups. On the pack recap an entry can be focused by the highlight and doubled by a video: its
// count climbs to twice its value and the extra half is granted once.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/CurrencyManager.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Image;
class Outline;
class ParticleSystem;
class TextBase;
}  // namespace engine

namespace game {

class SquaddieCard;

class RecapElementLootBox : public engine::Component {
  ENGINE_TYPE(RecapElementLootBox)

 public:
  enum class Type { Lootbox = 0, Blister = 1, Bubble = 2 };
  static void Reflect(engine::FieldsBuilder<RecapElementLootBox>& b);

  static constexpr glm::vec4 kGoldBanner{1.0f, 0.82f, 0.15f, 1.0f};
  static constexpr glm::vec4 kGemsBanner{0.86f, 0.16f, 0.16f, 1.0f};
  static constexpr float kDoubleSeconds = 1.5f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.05f;

  std::vector<engine::Ref<engine::Image>> listSprite;
  engine::Ref<engine::TextBase> nameText;
  engine::Ref<engine::TextBase> countText;
  engine::Ref<engine::Image> imageBanner;
  engine::Ref<engine::ParticleSystem> doubleEffect;
  engine::Ref<engine::ParticleSystem> doubleGlow;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Outline> outline;
  glm::vec4 originalColor{1.0f};
  glm::vec4 selectedColor{1.0f};
  glm::vec4 selectedOutline{1.0f};
  glm::vec2 outlineStroke{1.0f, -1.0f};
  engine::Ref<engine::AudioSource> source;
  engine::AudioClip audio_focus;
  engine::AudioClip audio_upgrade;
  int count = 0;
  // The unit card of a card entry; none for a currency entry.
  engine::Ref<SquaddieCard> squaddieCard;
  CurrencyType currencyType = CurrencyType::Soft;
  Type currentType = Type::Lootbox;

  void OnStart() override;
  // A doubling cut short by the popup's end still pays what the entry promised.
  void OnDestroy() override;

  // A card entry: every picture shows the card's unit, the name is the unit's title, translated.
  void Init(SquaddieCard& drawnCard, int drawnCount, Type type);
  // A currency entry: the first picture shows `picture` (the others are hidden), the banner is yellow for
  // gold and red for gems.
  void InitCurrency(const std::string& picture, const std::string& name, int drawnCount, bool softCurrency);

  void Focus();
  void Unfocus();
  // Counts up from N to 2N, then grants N once more.
  void Double();
  void UpdateCount(int value);
  void AddDoubleReward();
  bool IsDoubling() const { return pendingDouble_ > 0; }

 private:
  engine::Tween countTween_;
  // What the running doubling still owes; 0 once granted.
  int pendingDouble_ = 0;
};

}  // namespace game
