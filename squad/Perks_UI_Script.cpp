/*
 * Drives one perk tile. InitPerks looks up the perk for the tile's type and fills in title,
 * picture and level; later calls work on that stored handle. Focus and Unfocus switch the
 * highlight, while LevelUP raises the perk, plays glow, sound and a short scale pulse, and redraws
 * the level. InitPerks must come first, since it also records the resting scale that the pulse
 * returns to.
 */
#include "squad/Perks_UI_Script.h"

#include "economy/AchievementsManager.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextBase.h"
#include "squad/HeroManager.h"
#include "ui/FocusLook.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(Perks_UI_Script, engine::Component, "Perks_UI_Script")
ENGINE_REGISTER(Perks_UI_LifeMax, Perks_UI_Script, "Perks_UI_LifeMax")
ENGINE_REGISTER(Perks_UI_FireRate, Perks_UI_Script, "Perks_UI_FireRate")
ENGINE_REGISTER(Perks_UI_Dmg, Perks_UI_Script, "Perks_UI_Dmg")
ENGINE_REGISTER(Perks_UI_GemChance, Perks_UI_Script, "Perks_UI_GemChance")
ENGINE_REGISTER(Perks_UI_Dodge, Perks_UI_Script, "Perks_UI_Dodge")
ENGINE_REGISTER(Perks_UI_SquadMax, Perks_UI_Script, "Perks_UI_SquadMax")

void Perks_UI_Script::Reflect(engine::FieldsBuilder<Perks_UI_Script>& b) {
  b.Field("type", &Perks_UI_Script::type)
      .Field("titlePerks", &Perks_UI_Script::titlePerks)
      .Field("imagePerks", &Perks_UI_Script::imagePerks)
      .Field("lvlPerks", &Perks_UI_Script::lvlPerks)
      .Field("lvlPerksMax", &Perks_UI_Script::lvlPerksMax)
      .Field("levelUp_ps", &Perks_UI_Script::levelUp_ps)
      .Field("levelUp_ps_cardglow", &Perks_UI_Script::levelUp_ps_cardglow)
      .Field("background", &Perks_UI_Script::background)
      .Field("outline", &Perks_UI_Script::outline)
      .Field("originalColor", &Perks_UI_Script::originalColor)
      .Field("selectedColor", &Perks_UI_Script::selectedColor)
      .Field("selectedOutline", &Perks_UI_Script::selectedOutline)
      .Field("source", &Perks_UI_Script::source)
      .Field("audio_focus", &Perks_UI_Script::audio_focus)
      .Field("audio_upgrade", &Perks_UI_Script::audio_upgrade);
}

namespace {

// The achievement each perk's level-up counts for; the squad-size perk counts for none.
const char* AchievementOf(perksType type) {
  switch (type) {
    case perksType::lifeMax:
      return "HERO_HP_UPGRADED";
    case perksType::FireRate:
      return "HERO_FIRERATE_UPGRADED";
    case perksType::Damage:
      return "HERO_DAMAGES_UPGRADED";
    case perksType::PourcentGems:
      return "HERO_GEMCHANCE_UPGRADED";
    case perksType::Dodge:
      return "HERO_DODGECHANCE_UPGRADED";
    case perksType::SquadSize:
      return nullptr;
  }
  return nullptr;
}

void PlayClip(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip) {
  if (engine::AudioSource* s = source.get()) {
    s->clip = clip;
    s->Play();
  }
}

}  // namespace

void Perks_UI_Script::OnStart() {
  // A tile without an outline keeps the default stroke of (1, -1).
  if (engine::Outline* o = outline.get()) outlineStroke = o->effectDistance;
}

void Perks_UI_Script::ShowLevel() {
  const PerksStats* perk = perks.get();
  if (perk == nullptr) return;
  // The comparison also shows the mark for a saved level above the current maximum, for example 6
  // of 5.
  const bool top = perk->lvlPerks >= perk->lvlPerksMax;
  if (engine::TextBase* text = lvlPerks.get()) {
    text->object().SetActive(!top);
    text->text = std::to_string(perk->lvlPerks);
  }
  if (engine::Object* mark = lvlPerksMax.get()) mark->SetActive(top);
}

void Perks_UI_Script::InitPerks() {
  const HeroManager* hero = HeroManager::instance.get();
  PerksStats* perk = hero ? hero->GetPerks(type) : nullptr;
  if (perk == nullptr) {
    engine::Log::Error("Missing Perks Stats");
    return;
  }
  perks = perk;
  if (engine::TextBase* text = titlePerks.get()) WriteTranslated(*text, perk->namePerks);
  if (engine::Image* image = imagePerks.get()) image->sprite = perk->spritePerks;
  ShowLevel();
  // Reads the scale as it is now, so calling this in the middle of a pulse would make the enlarged
  // size the new resting size.
  initScale = transform().localScale();
}

// False for a tile with no perk, and so for one that InitPerks has not filled yet.
bool Perks_UI_Script::CanBeUpgrade() const {
  const PerksStats* perk = perks.get();
  return perk && perk->lvlPerks < perk->lvlPerksMax;
}

void Perks_UI_Script::Focus() {
  SetFocusLook(background.get(), outline.get(), true, originalColor, selectedColor, selectedOutline, outlineStroke);
  PlayClip(source, audio_focus);
}

void Perks_UI_Script::Unfocus() {
  SetFocusLook(background.get(), outline.get(), false, originalColor, selectedColor, selectedOutline, outlineStroke);
  // Ends the glow that LevelUP started; the tile does not stop it anywhere else.
  if (engine::ParticleSystem* glow = levelUp_ps_cardglow.get()) glow->Stop();
}

void Perks_UI_Script::LevelUP() {
  if (const char* achievement = AchievementOf(type)) AchievementsManager::Report(achievement, 1);
  if (PerksStats* perk = perks.get()) perk->LevelUP();
  if (engine::ParticleSystem* glow = levelUp_ps_cardglow.get()) glow->Play();
  PlayClip(source, audio_upgrade);
  // Drops a pulse still running from the level before, so two scale tweens do not pull on the tile
  // at once. Both targets come from initScale, so quick repeats do not add up: each peaks at 1.1
  // times the resting size.
  engine::Tweens::Kill(transform());
  // The callback gets a handle rather than a plain pointer, because the tile can be destroyed
  // during the 0.05 s of growth.
  const engine::Ref<Perks_UI_Script> self(this);
  engine::DOScale(transform(), initScale * 1.1f, 0.05f).OnComplete([self] {
    Perks_UI_Script* tile = self.get();
    if (tile == nullptr) return;
    if (engine::ParticleSystem* burst = tile->levelUp_ps.get()) burst->Play();
    engine::DOScale(tile->transform(), tile->initScale, 0.05f);
  });
  // Does not wait for the pulse, but must follow the perk's own LevelUP, whose new level it reads.
  ShowLevel();
}

}  // namespace game
