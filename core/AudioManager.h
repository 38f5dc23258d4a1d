#pragma once
// The scene's sound-effect player. Interface sounds (panels, buttons, purchases) go through one source and
// game sounds (room and level success, game over, a new unit) through another: each play puts its clip on its
// source and starts that source over, so a second interface sound cuts the first but never a game sound.
// When a run ends it plays the level-success or game-over clip by itself. It also holds the game's mixer,
// whose "mainVolume" the sound setting switches between full level and silence.
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Event.h"

namespace game {

// Declared with the wallet; the sounds only pass it on.
enum class CurrencyType;

class AudioManager : public engine::Component {
 public:
  ENGINE_TYPE(AudioManager)

 public:
  static void Reflect(engine::FieldsBuilder<AudioManager>& b);

  // The mixer's exposed master level and the two levels the sound setting chooses between (dB).
  static constexpr std::string_view kMainVolume = "mainVolume";
  static constexpr float kSoundOnVolume = 0.0f;
  static constexpr float kSoundOffVolume = -80.0f;

  // The player of the current scene: the last one created. Reads empty once it is torn down.
  static inline engine::Ref<AudioManager> Instance;

  engine::Ref<engine::AudioMixer> audioMixer;

  engine::Ref<engine::AudioSource> musicalAmbienceAudioSource;  // left to the scene
  engine::Ref<engine::AudioSource> musicalEffectsAudioSource;   // game sounds
  engine::AudioClip startSessionSound;                          // left to the scene
  engine::AudioClip gameOverSound;
  engine::AudioClip newUnitSound;
  engine::AudioClip levelSuccessSound;  // level and room success

  engine::Ref<engine::AudioSource> sonorAmbienceAudioSource;  // left to the scene
  engine::Ref<engine::AudioSource> sonorEffectsAudioSource;   // interface sounds
  engine::AudioClip panelOpenSound;
  engine::AudioClip panelClosedSound;
  engine::AudioClip submitSound;
  engine::AudioClip unlockSound;
  engine::AudioClip buyGoldSound;
  engine::AudioClip buyGemsSound;
  // One clip per seasonal event, in the order of the event types after None (Halloween, Christmas).
  std::vector<engine::AudioClip> seasonalCurrencyBuySound;
  engine::AudioClip upgradeSound;
  engine::AudioClip cancelSound;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The level "mainVolume" takes for the given sound setting.
  static constexpr float MainVolumeFor(bool soundFX) { return soundFX ? kSoundOnVolume : kSoundOffVolume; }
  // Sets the mixer's master level from UserConfig::SoundFX (the menu's start and the settings toggle call
  // this). False when there is no mixer or it does not expose the level.
  bool ApplySoundSetting();

  // Interface sounds.
  void PlayPanelOpenSound();
  void PlayPanelClosedSound();
  void PlayButtonSubmitSound();
  void PlayButtonUnlockSound();
  void PlayButtonUpgradeSound();
  void PlayButtonCancelSound();
  // Gold and gems have a clip each; the seasonal currency plays the running event's clip (the first one
  // outside an event). Any other currency plays nothing.
  void PlayButtonBuySound(CurrencyType currencyType);

  // Game sounds.
  void PlayRoomSuccessSound();
  void PlayLevelSuccessSound();
  void PlayGameOverSound();
  void PlayNewUnitSound();

 private:
  void OnGameEnded();
  void Play(const engine::Ref<engine::AudioSource>& source, std::string_view sourceField,
            const engine::AudioClip& clip, std::string_view clipField);

  engine::Subscription gameEnded_;
};

}  // namespace game
