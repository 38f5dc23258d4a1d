#pragma once
// One unit card: the kind it stands for and its level and experience, each kept under a key named after the
// kind's title ("RIFLELevel", "RIFLEExperience"). Copies of a card are its experience; experience and gold
// buy levels. A card with its stats set redraws itself from its two keys every frame, so a change made
// anywhere shows at once. The same component serves the display-only copies (the enlarged popup card, pack
// screens, the shop), which their owner points at a kind.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "squad/Card.h"
#include "squad/UnitStats.h"
#include "squad/UnitsManager.h"
#include "squad/UnitsUpgradeTable.h"

namespace engine {
class Button;
class ParticleSystem;
class Slider;
}  // namespace engine

namespace game {

class UIPanel_Squad;

class SquaddieCard : public Card {
 public:
  ENGINE_TYPE(SquaddieCard)

 public:
  static void Reflect(engine::FieldsBuilder<SquaddieCard>& b);

  static constexpr const char* kCardType = "Unit Card";
  static constexpr const char* kPremiumPrice = "1000";
  static constexpr const char* kPremiumOwned = "高品质";
  static constexpr int kPremiumGemPrice = 1000;
  static constexpr const char* kNoGold = "金币不足";
  static constexpr const char* kNoGems = "钻石不足";
  // The parent of the card on the opened-pack screen, where each shown card is reported.
  static constexpr const char* kLootBoxParent = "OPEN LOOTBOX POPUP _V2";

  UnitType typeUnit = UnitType::None;
  engine::Ref<UnitsUpgradeTable> unitsUpgradeTable;
  // Null on a blank display copy, which then draws nothing.
  engine::Ref<UnitStats> unitStats;
  engine::Ref<engine::TextBase> level;
  engine::Ref<engine::TextBase> experience;
  engine::Ref<engine::Slider> expSlider;
  engine::Ref<engine::TextBase> upgradePrice;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Object> lockedFilter;
  // Shown while the card is picked.
  engine::Ref<engine::Object> selectedFilter;
  // The template of one flying copy of the fly-in.
  engine::Ref<engine::Object> flyingCopy;
  glm::vec4 normalColor{1.0f};
  glm::vec4 upgradableColor{1.0f};
  engine::Ref<engine::Image> upgradeIcon;
  bool lerpExperience = false;
  engine::Ref<engine::TextBase> damage;
  engine::Ref<engine::TextBase> damageInflation;
  engine::Ref<engine::TextBase> fireRate;
  engine::Ref<engine::TextBase> fireRateInflation;
  engine::Ref<engine::TextBase> rarityText;
  engine::Ref<engine::TextBase> unlockPrice;
  engine::Ref<engine::Object> loadingIcon;
  int exp = 0;
  int lvl = 0;
  engine::Ref<UIPanel_Squad> squadUI;
  engine::Ref<engine::ParticleSystem> ps_upgrade;
  engine::Ref<engine::ParticleSystem> ps_upgrade_card;
  engine::Ref<engine::ParticleSystem> ps_upgrade_card_big;
  engine::Ref<engine::Image> upgradeFlash;
  engine::Tween iconTween;
  engine::Sequence upgradeSequence;
  bool isUpgrading = false;
  // The unit title and the current threshold ("MAX" at the top), for the analytics.
  std::string name;
  std::string levelCard;

  std::string LevelKey() const;
  std::string ExperienceKey() const;

  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;

  // Reloads lvl and exp from the keys and redraws the card.
  void UpdateCardInfos();
  // After a redraw: below the top level, with the experience and the gold for the next one.
  bool IsUpgradable();
  // Adds card copies; a premium card takes only its first. animateFrom, when given, is where the copies fly
  // from. Works on the in-memory experience, so callers refresh the card first.
  void AddExp(int value, engine::Object* animateFrom);
  void SetExp(int value);
  void SetLevel(int newLevel);
  // The stored experience; the three starter kinds count one copy from the first launch.
  int GetEXP() const;
  int GetLevel() const;
  // The experience the next level consumes (the stored level's entry, clamped to the table); 999 without a
  // table.
  int GetMaxEXP();
  bool isUnlock() const { return GetEXP() > 0; }
  // Blanks a display copy for reuse.
  void ClearCardInfos();
  void OpenPopUp(bool shallShowUpgrades);
  void OnUpgradeButtonClicked();
  // Spends the gold and the experience of one level.
  void Upgrade();
  void Shake();
  // The fly-in of `value` copies of `card` from `animateFrom` toward the squad tab.
  void PlayCardAnim(int value, SquaddieCard& card, engine::Object& animateFrom);

  int MaxLevel() const;
  // Entries of the table at `lvl`; 0 past their end.
  int Threshold() const;
  int Price() const;

 private:
  void DrawProgress(int threshold, int price);
  void DrawMaxLevel();
  void DrawDetails();
  void SetUpgradeColor(const glm::vec4& color);
  void StopIconPulse();
  void PlayUpgradeAnimation();
};

}  // namespace game
