/*
 * Routes the public sound methods through the private Play, which picks up the source, checks the
 * clip and restarts the source with it. Sources and clips are the members bound to names in
 * Reflect. One path needs no caller: OnStart subscribes to the game-ended event, OnGameEnded
 * chooses a clip from the run's state, and OnDestroy ends the subscription. ApplySoundSetting
 * stands apart and touches only the mixer level, so it neither starts nor stops a source.
 */
#include "core/AudioManager.h"

#include <algorithm>
#include <string>

#include "core/UserConfig.h"
#include "economy/CurrencyManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/log/Log.h"
#include "flow/GameManager.h"

namespace game {

ENGINE_REGISTER(AudioManager, engine::Component, "AudioManager")

void AudioManager::Reflect(engine::FieldsBuilder<AudioManager>& b) {
  b.Field("audioMixer", &AudioManager::audioMixer);
  b.Field("musicalAmbienceAudioSource", &AudioManager::musicalAmbienceAudioSource);
  b.Field("musicalEffectsAudioSource", &AudioManager::musicalEffectsAudioSource);
  b.Field("startSessionSound", &AudioManager::startSessionSound);
  b.Field("gameOverSound", &AudioManager::gameOverSound);
  b.Field("newUnitSound", &AudioManager::newUnitSound);
  b.Field("levelSuccessSound", &AudioManager::levelSuccessSound);
  b.Field("sonorAmbienceAudioSource", &AudioManager::sonorAmbienceAudioSource);
  b.Field("sonorEffectsAudioSource", &AudioManager::sonorEffectsAudioSource);
  b.Field("panelOpenSound", &AudioManager::panelOpenSound);
  b.Field("panelClosedSound", &AudioManager::panelClosedSound);
  b.Field("submitSound", &AudioManager::submitSound);
  b.Field("unlockSound", &AudioManager::unlockSound);
  b.Field("buyGoldSound", &AudioManager::buyGoldSound);
  b.Field("buyGemsSound", &AudioManager::buyGemsSound);
  b.Field("seasonalCurrencyBuySound", &AudioManager::seasonalCurrencyBuySound);
  b.Field("upgradeSound", &AudioManager::upgradeSound);
  b.Field("cancelSound", &AudioManager::cancelSound);
}

// Each scene has its own player and the newest one serves: no duplicate check, nothing kept across loads.
void AudioManager::OnCreate() {
  Instance = this;
}

void AudioManager::OnStart() {
  // The callback holds a plain this, so the subscription is kept in gameEnded_ for OnDestroy to
  // remove before the component goes away.
  gameEnded_ = GameManager::OnGameEnded.Add([this] { OnGameEnded(); }, this);
}

void AudioManager::OnDestroy() {
  // gameEnded_ is still empty when the component is torn down before OnStart ran, and there is
  // nothing to remove then.
  if (gameEnded_) GameManager::OnGameEnded.Remove(gameEnded_);
  gameEnded_ = {};
  // A newer scene's player may already have taken Instance in its OnCreate. Clearing it without
  // this test would leave that scene without a player.
  if (Instance.get() == this) Instance = nullptr;
}

bool AudioManager::ApplySoundSetting() {
  engine::AudioMixer* mixer = audioMixer.get();
  if (!mixer) {
    engine::Log::Warning("AudioManager \"" + name() + "\": no audio mixer to set the sound level on");
    return false;
  }
  // The setting is read at the moment of the call and not watched, so a later change is heard only
  // after another call.
  return mixer->SetFloat(std::string(kMainVolume), MainVolumeFor(UserConfig::SoundFX()));
}

void AudioManager::OnGameEnded() {
  GameManager* run = GameManager::Instance.get();
  if (!run) return;
  // The state is read when the event arrives, so it must be set before the event is raised. A run
  // that ends in another state plays nothing.
  switch (run->CurrentGameState) {
    case GameState::LEVEL_SUCCESS:
      PlayLevelSuccessSound();
      break;
    case GameState::GAME_OVER:
      PlayGameOverSound();
      break;
    default:
      break;
  }
}

// The two name arguments serve only the warnings, so that a silent sound can be traced to the
// field that is empty. Callers must keep each name in step with the member passed beside it.
void AudioManager::Play(const engine::Ref<engine::AudioSource>& source, std::string_view sourceField,
                        const engine::AudioClip& clip, std::string_view clipField) {
  engine::AudioSource* speaker = source.get();
  if (!speaker) {
    engine::Log::Warning("AudioManager \"" + name() + "\": " + std::string(sourceField) + " is not set");
    return;
  }
  if (!clip) {
    // Leave the source alone rather than cut what it plays for a clip that was never set.
    engine::Log::Warning("AudioManager \"" + name() + "\": " + std::string(clipField) + " is not set");
    return;
  }
  // The clip has to be in place before Play, which starts whatever the source holds.
  speaker->clip = clip;
  speaker->Play();
}

void AudioManager::PlayPanelOpenSound() {
  Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", panelOpenSound, "panelOpenSound");
}
void AudioManager::PlayPanelClosedSound() {
  Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", panelClosedSound, "panelClosedSound");
}
void AudioManager::PlayButtonSubmitSound() {
  Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", submitSound, "submitSound");
}
void AudioManager::PlayButtonUnlockSound() {
  Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", unlockSound, "unlockSound");
}
void AudioManager::PlayButtonUpgradeSound() {
  Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", upgradeSound, "upgradeSound");
}
void AudioManager::PlayButtonCancelSound() {
  Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", cancelSound, "cancelSound");
}

void AudioManager::PlayButtonBuySound(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::Soft:
      Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", buyGoldSound, "buyGoldSound");
      return;
    case CurrencyType::Hard:
      Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", buyGemsSound, "buyGemsSound");
      return;
    case CurrencyType::Seasonal: {
      // The list starts at the first real event; outside an event its first clip stands in.
      const SeasonalEventManager* events = SeasonalEventManager::Instance.get();
      // Without an event manager the type counts as None and takes the same path as a game outside
      // an event.
      const int type = static_cast<int>(events ? events->currentSeasonalEventType : SeasonalEventType::None);
      // Type 1 gives index 0 and type 2 gives index 1. Type 0 would give -1, which is raised to 0
      // before the cast; as an unsigned number it would become a huge index.
      const size_t index = static_cast<size_t>(std::max(0, type - 1));
      // This also catches an empty list, since index 0 is not below size 0. A new event type needs
      // its clip added to the list, or its purchases end here in silence.
      if (index >= seasonalCurrencyBuySound.size()) {
        engine::Log::Error("AudioManager \"" + name() +
                           "\": seasonalCurrencyBuySound has no clip for event " + std::to_string(type) +
                           " (" + std::to_string(seasonalCurrencyBuySound.size()) + " clips)");
        return;
      }
      // The text built for the field name lives until the call returns, so the view that Play
      // receives stays valid.
      Play(sonorEffectsAudioSource, "sonorEffectsAudioSource", seasonalCurrencyBuySound[index],
           "seasonalCurrencyBuySound[" + std::to_string(index) + "]");
      return;
    }
  }
  // Any other value names no currency: nothing plays.
}

// Uses the same clip and source as PlayLevelSuccessSound, so a level success right after a room
// success starts the clip again instead of layering it.
void AudioManager::PlayRoomSuccessSound() {
  Play(musicalEffectsAudioSource, "musicalEffectsAudioSource", levelSuccessSound, "levelSuccessSound");
}
void AudioManager::PlayLevelSuccessSound() {
  Play(musicalEffectsAudioSource, "musicalEffectsAudioSource", levelSuccessSound, "levelSuccessSound");
}
void AudioManager::PlayGameOverSound() {
  Play(musicalEffectsAudioSource, "musicalEffectsAudioSource", gameOverSound, "gameOverSound");
}
void AudioManager::PlayNewUnitSound() {
  Play(musicalEffectsAudioSource, "musicalEffectsAudioSource", newUnitSound, "newUnitSound");
}

}  // namespace game
