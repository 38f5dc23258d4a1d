/*
 * Checks which clip the audio manager plays, on which of its two sources, and how the sound
 * setting reaches the mixer. The fixture builds a manager with named clips; a test then calls an
 * operation or raises the game's end event and reads the list of plays each source has recorded.
 * The manager begins to listen for that event at its start, so a frame must pass after it is made.
 * Preference caches, user settings, the game mode and the event's listeners are static and outlive
 * a test, so they are reset around each one.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/kernel/Resources.h"
#include "flow/GameManager.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioSource;
using game::AudioManager;
using game::CurrencyType;
using game::GameState;

// The clips are named after their roles, so a failed comparison says at once which sound was
// played in place of the right one.
class AudioManagerTest : public testing_support::WorldTest {
 protected:
  // The statics are cleared before the manager is made, so that neither its creation nor its first
  // frame sees anything of an earlier test.
  AudioManagerTest() {
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
    game::GameManager::OnGameEnded.Clear();  // no listener left over from another test
    engine::Object* root = engine::Object::Create("Audio");
    gameSource = MakeSource(*root, "Musical Effects");
    uiSource = MakeSource(*root, "Sonor Effects");
    audio = root->AddComponent<AudioManager>();
    audio->audioMixer = engine::Resources::Load<engine::AudioMixer>("TestMixer");
    audio->musicalEffectsAudioSource = gameSource;
    audio->sonorEffectsAudioSource = uiSource;
    audio->gameOverSound = "game_over";
    audio->newUnitSound = "new_unit";
    audio->levelSuccessSound = "level_success";
    audio->panelOpenSound = "panel_open";
    audio->panelClosedSound = "panel_closed";
    audio->submitSound = "submit";
    audio->unlockSound = "unlock";
    audio->buyGoldSound = "buy_gold";
    audio->buyGemsSound = "buy_gems";
    // The order matters: the first clip belongs to Halloween and the second to Christmas.
    audio->seasonalCurrencyBuySound = {"buy_pumpkins", "buy_snowflakes"};
    audio->upgradeSound = "upgrade";
    audio->cancelSound = "cancel";
    Frames(1);  // started: listening for the end of a run
  }
  // The game mode is put back too, because one test switches it to the gold room.
  ~AudioManagerTest() override {
    game::GameManager::gameMode = game::GameMode::Normal;
    game::GameManager::OnGameEnded.Clear();
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
  }

  // Playing on awake is switched off so that the list of plays holds nothing but what the manager
  // itself started.
  static AudioSource* MakeSource(engine::Object& parent, const std::string& name) {
    engine::Object* o = engine::Object::Create(name);
    o->SetParent(&parent);
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  // Gives the names in the order played, so comparing with a one-element list also proves that the
  // clip was played once.
  static std::vector<std::string> Played(const AudioSource& s) {
    std::vector<std::string> out;
    for (const auto& p : s.plays()) out.push_back(p.clip);
    return out;
  }
  // The starting value of 123 is neither full nor silent. A failed read can therefore not pass for
  // a real volume.
  float MainVolume() const {
    float v = 123.0f;
    EXPECT_TRUE(audio->audioMixer->GetFloat("mainVolume", v));
    return v;
  }
  // The event manager is made on first use, so a test that does not call this runs without one,
  // which is a case of its own for the buy sounds.
  void SetSeasonalEvent(game::SeasonalEventType type) {
    if (!events) events = engine::Object::Create("Events")->AddComponent<game::SeasonalEventManager>();
    events->currentSeasonalEventType = type;
  }

  AudioSource* gameSource = nullptr;
  AudioSource* uiSource = nullptr;
  AudioManager* audio = nullptr;
  game::SeasonalEventManager* events = nullptr;
};

TEST_F(AudioManagerTest, TheLastCreatedPlayerServesAndAGoneOneReadsEmpty) {
  EXPECT_EQ(AudioManager::Instance.get(), audio);
  auto* second = engine::Object::Create("Audio 2")->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance.get(), second) << "no duplicate check: the newest one wins";
  // Destroyed at once, with no frame in between. The instance then reads null and does not fall
  // back to the first manager, although that one is still alive.
  engine::DestroyImmediate(&second->object());
  EXPECT_EQ(AudioManager::Instance.get(), nullptr);
}

// One row per operation. The lambdas capture nothing, which lets them be kept as plain function
// pointers.
struct ClipCase {
  const char* operation;
  void (*play)(AudioManager&);
  bool onInterface;  // the interface source, else the game source
  const char* clip;
};

// Sounds of panels and buttons belong to the interface source, those of the run to the game
// source. The successes of a room and of a level share one clip.
TEST_F(AudioManagerTest, EachOperationPlaysItsClipOnItsSourceFromTheStart) {
  const ClipCase cases[] = {
      {"PlayPanelOpenSound", [](AudioManager& a) { a.PlayPanelOpenSound(); }, true, "panel_open"},
      {"PlayPanelClosedSound", [](AudioManager& a) { a.PlayPanelClosedSound(); }, true, "panel_closed"},
      {"PlayButtonSubmitSound", [](AudioManager& a) { a.PlayButtonSubmitSound(); }, true, "submit"},
      {"PlayButtonUnlockSound", [](AudioManager& a) { a.PlayButtonUnlockSound(); }, true, "unlock"},
      {"PlayButtonUpgradeSound", [](AudioManager& a) { a.PlayButtonUpgradeSound(); }, true, "upgrade"},
      {"PlayButtonCancelSound", [](AudioManager& a) { a.PlayButtonCancelSound(); }, true, "cancel"},
      {"PlayRoomSuccessSound", [](AudioManager& a) { a.PlayRoomSuccessSound(); }, false, "level_success"},
      {"PlayLevelSuccessSound", [](AudioManager& a) { a.PlayLevelSuccessSound(); }, false, "level_success"},
      {"PlayGameOverSound", [](AudioManager& a) { a.PlayGameOverSound(); }, false, "game_over"},
      {"PlayNewUnitSound", [](AudioManager& a) { a.PlayNewUnitSound(); }, false, "new_unit"},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.operation);
    // The other source is checked as well, since a clip sent to both would pass a look at the
    // right one alone.
    AudioSource* used = c.onInterface ? uiSource : gameSource;
    AudioSource* other = c.onInterface ? gameSource : uiSource;
    used->ClearPlays();
    other->ClearPlays();
    // Without this the time would be 0 from the beginning and the check below would prove nothing.
    // No frame runs after the play, so the time must be exactly 0.
    used->SetTime(0.5f);  // mid-way through an earlier clip
    c.play(*audio);
    EXPECT_EQ(Played(*used), std::vector<std::string>{c.clip});
    EXPECT_EQ(used->clip.name, c.clip);
    EXPECT_TRUE(used->isPlaying());
    EXPECT_FLOAT_EQ(used->time(), 0.0f);
    EXPECT_TRUE(other->plays().empty());
  }
}

// Each source holds one clip at a time. That is why the interface's submit sound replaces its
// panel sound, while the new unit's sound, on the other source, goes on.
TEST_F(AudioManagerTest, InterfaceSoundsCutEachOtherButNotAGameSound) {
  audio->PlayNewUnitSound();
  audio->PlayPanelOpenSound();
  audio->PlayButtonSubmitSound();
  Frames(1);
  EXPECT_EQ(uiSource->clip.name, "submit") << "the second interface sound replaced the first";
  EXPECT_TRUE(uiSource->isPlaying());
  EXPECT_EQ(gameSource->clip.name, "new_unit");
  EXPECT_TRUE(gameSource->isPlaying()) << "the game source plays on regardless";
}

// The event counts only where an event manager is present; without one the field is ignored.
struct BuyCase {
  const char* name;
  CurrencyType currency;
  bool withEventManager;
  game::SeasonalEventType event;
  std::vector<std::string> played;
};

// Gold and gems keep their own clip whatever event is running. A seasonal purchase without a
// manager or without an event falls back to the first seasonal clip, and an unknown currency plays
// nothing.
TEST_F(AudioManagerTest, BuySoundFollowsTheCurrencyAndTheRunningEvent) {
  using E = game::SeasonalEventType;
  const std::vector<BuyCase> cases = {
      {"gold", CurrencyType::Soft, false, E::None, {"buy_gold"}},
      {"gems", CurrencyType::Hard, true, E::Christmas, {"buy_gems"}},
      {"seasonal, no event manager", CurrencyType::Seasonal, false, E::None, {"buy_pumpkins"}},
      {"seasonal, no event running", CurrencyType::Seasonal, true, E::None, {"buy_pumpkins"}},
      {"seasonal, Halloween", CurrencyType::Seasonal, true, E::Halloween, {"buy_pumpkins"}},
      {"seasonal, Christmas", CurrencyType::Seasonal, true, E::Christmas, {"buy_snowflakes"}},
      {"no such currency", static_cast<CurrencyType>(7), true, E::Halloween, {}},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.withEventManager) {
      SetSeasonalEvent(c.event);
    } else if (events) {
      // An earlier case may have left a manager behind. It is destroyed at once so that it is gone
      // before the sound is chosen, and the pointer is cleared so that the next seasonal case
      // makes a new one.
      engine::DestroyImmediate(&events->object());
      events = nullptr;
    }
    uiSource->ClearPlays();
    audio->PlayButtonBuySound(c.currency);
    EXPECT_EQ(Played(*uiSource), c.played);
    EXPECT_TRUE(gameSource->plays().empty());
  }
}

// Christmas is event 2 and needs the second entry, at index 1, which a list of one lacks. The
// manager logs an error and does not fall back to the pumpkin clip.
TEST_F(AudioManagerTest, ASeasonalListTooShortForTheEventIsReportedNotPlayed) {
  audio->seasonalCurrencyBuySound = {"buy_pumpkins"};
  SetSeasonalEvent(game::SeasonalEventType::Christmas);
  audio->PlayButtonBuySound(CurrencyType::Seasonal);
  EXPECT_TRUE(uiSource->plays().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "seasonalCurrencyBuySound has no clip for event 2"));
}

TEST_F(AudioManagerTest, MissingSourceOrClipWarnsAndLeavesTheSourceAlone) {
  audio->PlayPanelOpenSound();
  // An empty clip must not disturb the source: the panel sound played before stays its current
  // clip and its only play.
  audio->submitSound = {};
  audio->PlayButtonSubmitSound();
  EXPECT_EQ(Played(*uiSource), std::vector<std::string>{"panel_open"});
  EXPECT_EQ(uiSource->clip.name, "panel_open");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "submitSound is not set"));

  // The source object still exists and only the manager's reference is cleared, so the test can
  // check that nothing reached it.
  audio->musicalEffectsAudioSource = nullptr;
  audio->PlayGameOverSound();
  EXPECT_TRUE(gameSource->plays().empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "musicalEffectsAudioSource is not set"));
}

// On the mixer's scale 0 is full volume and -80 is silent.
TEST_F(AudioManagerTest, SoundSettingSwitchesTheMixerBetweenFullAndSilent) {
  EXPECT_FLOAT_EQ(MainVolume(), 0.0f);
  game::UserConfig::SetSoundFX(false);
  EXPECT_TRUE(audio->ApplySoundSetting());
  EXPECT_FLOAT_EQ(MainVolume(), -80.0f);
  game::UserConfig::SetSoundFX(true);
  EXPECT_TRUE(audio->ApplySoundSetting());
  EXPECT_FLOAT_EQ(MainVolume(), 0.0f);
  // Two entries for two applications: changing the user setting does not write to the mixer by
  // itself, so whoever changes it must also apply it.
  EXPECT_EQ(audio->audioMixer->history().size(), 2u);
}

// The value is stored first and the caches are dropped afterwards, so the setting has to come from
// the stored preferences and not from memory.
TEST_F(AudioManagerTest, AStoredSoundOffMutesTheMixerOnTheFirstUseOfTheSettings) {
  game::ZqPlayerPrefs::SetInt(std::string(game::UserConfig::Key_SoundFX), 0);
  game::ZqPlayerPrefs::ClearCaches();
  game::UserConfig::ResetStatics();  // a relaunch: nothing of the settings loaded yet
  EXPECT_TRUE(audio->ApplySoundSetting());
  EXPECT_FLOAT_EQ(MainVolume(), -80.0f);
}

// A false result together with a warning is how a caller learns that the setting was not applied.
TEST_F(AudioManagerTest, SoundSettingWithoutAMixerWarns) {
  audio->audioMixer = nullptr;
  EXPECT_FALSE(audio->ApplySoundSetting());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no audio mixer"));
}

// An empty list means that the state ends in silence.
struct EndCase {
  GameState state;
  std::vector<std::string> played;
};

// The event carries no state, so the manager reads it from the game manager when called. The state
// must therefore be set before the event is raised.
TEST_F(AudioManagerTest, TheEndOfARunPlaysTheClipOfItsState) {
  auto* run = engine::Object::Create("Game")->AddComponent<game::GameManager>();
  const std::vector<EndCase> cases = {
      {GameState::LEVEL_SUCCESS, {"level_success"}},
      {GameState::GAME_OVER, {"game_over"}},
      {GameState::ASK_REVIVE, {}},
      {GameState::IN_GAME, {}},
      {GameState::PAUSED, {}},
      {GameState::INITIAL_STATE, {}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    gameSource->ClearPlays();
    run->CurrentGameState = c.state;
    game::GameManager::OnGameEnded.Raise();
    EXPECT_EQ(Played(*gameSource), c.played);
    EXPECT_TRUE(uiSource->plays().empty());
  }
}

// Goes through the game manager's own success path instead of raising the event by hand. A clip
// started both directly and through the event would show up twice in the list.
TEST_F(AudioManagerTest, ALevelSuccessPlaysTheSuccessClipOnce) {
  game::GameManager::gameMode = game::GameMode::GoldRoom;
  auto* run = engine::Object::Create("Game")->AddComponent<game::GameManager>();
  Frames(1);
  run->LevelSuccess();
  EXPECT_EQ(Played(*gameSource), std::vector<std::string>{"level_success"});
}

TEST_F(AudioManagerTest, ListensOnlyFromItsStartUntilItIsDestroyed) {
  auto* run = engine::Object::Create("Game")->AddComponent<game::GameManager>();
  run->CurrentGameState = GameState::GAME_OVER;

  // The late manager shares the first one's source but has its own clip. Had it been listening
  // already, its clip would stand in the list next to the first.
  auto* late = engine::Object::Create("Audio 2")->AddComponent<AudioManager>();
  late->musicalEffectsAudioSource = gameSource;
  late->gameOverSound = "late_game_over";
  game::GameManager::OnGameEnded.Raise();
  EXPECT_EQ(Played(*gameSource), std::vector<std::string>{"game_over"}) << "not started yet: not listening";

  // This frame starts the late manager. The first is destroyed only after that, and the next frame
  // sees the destruction through.
  Frames(1);
  engine::Destroy(&audio->object());  // the first player and the game source with it
  Frames(1);
  // Destroying the older manager leaves the instance alone, because the newer one had already
  // taken its place.
  EXPECT_EQ(AudioManager::Instance.get(), late);
  // The source it had borrowed went with the first manager's object, so it needs one of its own
  // before the event is raised again.
  late->musicalEffectsAudioSource = MakeSource(late->object(), "Effects");
  game::GameManager::OnGameEnded.Raise();  // the destroyed player must not be called
  EXPECT_EQ(Played(*late->musicalEffectsAudioSource.get()), std::vector<std::string>{"late_game_over"});
}

TEST_F(AudioManagerTest, TheSceneTemplateWiresTwoEffectSourcesTheMixerAndAClipPerEvent) {
  engine::Object* dormant = engine::Resources::LoadTemplate("AUDIO_MANAGER");
  ASSERT_NE(dormant, nullptr);
  // The loaded template is dormant, so a copy is made of it. That copy is newer than the fixture's
  // manager and becomes the instance.
  auto* made = engine::Instantiate(*dormant)->GetComponent<AudioManager>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(AudioManager::Instance.get(), made);
  ASSERT_TRUE(made->sonorEffectsAudioSource);
  ASSERT_TRUE(made->musicalEffectsAudioSource);
  EXPECT_NE(made->sonorEffectsAudioSource.get(), made->musicalEffectsAudioSource.get());
  EXPECT_EQ(made->sonorEffectsAudioSource->object().parent(), &made->object())
      << "the sources are the template's own, not another scene's";
  EXPECT_EQ(made->seasonalCurrencyBuySound.size(), 2u) << "one clip per seasonal event";
  // Walks through all the clips, the two seasonal ones included, since an unset clip in the
  // template would show in play only as a warning and a missing sound.
  for (const engine::AudioClip* clip :
       {&made->gameOverSound, &made->newUnitSound, &made->levelSuccessSound, &made->panelOpenSound,
        &made->panelClosedSound, &made->submitSound, &made->unlockSound, &made->buyGoldSound,
        &made->buyGemsSound, &made->upgradeSound, &made->cancelSound, &made->seasonalCurrencyBuySound[0],
        &made->seasonalCurrencyBuySound[1]})
    EXPECT_TRUE(clip->IsValid());

  game::UserConfig::SetSoundFX(false);
  EXPECT_TRUE(made->ApplySoundSetting());
  float level = 0;
  ASSERT_TRUE(made->audioMixer->GetFloat("mainVolume", level));
  EXPECT_FLOAT_EQ(level, -80.0f);
  // The source must feed the very mixer that was just silenced; otherwise the sound setting would
  // have no effect on it.
  EXPECT_EQ(made->sonorEffectsAudioSource->mixer.get(), made->audioMixer.get());
}

}  // namespace
