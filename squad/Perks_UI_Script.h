#pragma once
// One perk tile of the hero panel: the perk's name, picture and level (or the top-level mark), a highlight
// while the roulette passes over it, and a small burst when it gains a level. Each perk kind has its own
// tile class; they differ only by the perk they stand for.
#include <glm/glm.hpp>

#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "squad/PerksStats.h"

namespace engine {
class AudioSource;
class Image;
class Outline;
class ParticleSystem;
class TextBase;
}  // namespace engine

namespace game {

class Perks_UI_Script : public engine::Component {
  ENGINE_TYPE(Perks_UI_Script)

 public:
  static void Reflect(engine::FieldsBuilder<Perks_UI_Script>& b);

  perksType type = perksType::lifeMax;
  engine::Ref<PerksStats> perks;
  engine::Ref<engine::TextBase> titlePerks;
  engine::Ref<engine::Image> imagePerks;
  engine::Ref<engine::TextBase> lvlPerks;
  engine::Ref<engine::Object> lvlPerksMax;
  glm::vec3 initScale{1.0f};
  engine::Ref<engine::ParticleSystem> levelUp_ps;
  engine::Ref<engine::ParticleSystem> levelUp_ps_cardglow;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Outline> outline;
  glm::vec4 originalColor{1.0f};
  glm::vec4 selectedColor{1.0f};
  glm::vec4 selectedOutline{1.0f};
  glm::vec2 outlineStroke{1.0f, -1.0f};
  engine::Ref<engine::AudioSource> source;
  engine::AudioClip audio_focus;
  engine::AudioClip audio_upgrade;

  void OnStart() override;

  void InitPerks();
  bool CanBeUpgrade() const;
  void Focus();
  void Unfocus();
  virtual void LevelUP();

 private:
  void ShowLevel();
};

#define GAME_PERK_TILE(Name)                   \
  class Name : public Perks_UI_Script {        \
    ENGINE_TYPE(Name)                          \
   public:                                     \
    void LevelUP() override { Perks_UI_Script::LevelUP(); } \
  };
GAME_PERK_TILE(Perks_UI_LifeMax)
GAME_PERK_TILE(Perks_UI_FireRate)
GAME_PERK_TILE(Perks_UI_Dmg)
GAME_PERK_TILE(Perks_UI_GemChance)
GAME_PERK_TILE(Perks_UI_Dodge)
GAME_PERK_TILE(Perks_UI_SquadMax)
#undef GAME_PERK_TILE

}  // namespace game
