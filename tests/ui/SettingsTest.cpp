// The settings screen: its switches write their settings (and the sound the mixer), the consent switches
// store what they show, the texts follow the publisher channel, and the gear and close controls move
// through the screen history. Presses go through the canvas as a finger's would.
#include <gtest/gtest.h>

#include <string>

#include "core/AudioManager.h"
#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTestDriver.h"
#include "publisher/UJ/VersionUpdate.h"
#include "ui/CloseSettings.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsPanel.h"
#include "ui/ToggleCustomAds.h"
#include "ui/ToggleDataCollection.h"
#include "ui/ToggleSoundFX.h"
#include "ui/ToggleVibration.h"
#include "ui/UIController.h"

namespace {

using game::UserConfig;
using game::ZqPlayerPrefs;

// Sets up one settings control at a time, presses it by its canvas path, and compares the live
// setting, the stored value and what the screen shows. Stored values are read with a default of
// -1, so a setting never written cannot pass for a stored 0 or 1. The preference caches,
// UserConfig, the publisher setup and the update notice are static and outlive a test, so the
// fixture resets them. Controls must have their references before they start, which is why several
// are built asleep.
class SettingsTest : public ui_test::UiTest {
 protected:
  SettingsTest() {
    // Cleared before the audio manager is created, so it cannot start from a setting cached by an
    // earlier test.
    ZqPlayerPrefs::ClearCaches();
    UserConfig::ResetStatics();
    audio = engine::Object::Create("Audio")->AddComponent<game::AudioManager>();
    audio->audioMixer = engine::Resources::Load<engine::AudioMixer>("MainMixer");
  }
  ~SettingsTest() override {
    ZqPlayerPrefs::ClearCaches();
    UserConfig::ResetStatics();
    // The publisher channel and the version notice are changed by the support line test alone, and
    // are put back only here, not in the constructor.
    engine::PublisherSdk::UseDefaults();
    game::UJ::VersionUpdate::ResetStatics();
  }

  // A button with its picture, centred at `at`.
  engine::Object* MakeButton(const std::string& name, glm::vec2 at, engine::Object* parent = nullptr) {
    // A null parent places the button directly under the canvas, which gives paths such as
    // "Canvas/Sound".
    engine::RectTransform* rect = Element(name, parent, at, {200, 100});
    rect->object().AddComponent<engine::Image>();
    rect->object().AddComponent<engine::Button>();
    return &rect->object();
  }
  float MainVolume() const {
    // Starts at 1, which is neither the 0 of sound on nor the -80 of sound off, so a read that
    // left it untouched fails the checks.
    float db = 1;
    audio->audioMixer->GetFloat("mainVolume", db);
    return db;
  }
  // A switch with its knob on the off side, asleep until the caller wakes it, as a loaded screen is.
  game::ToggleButton* MakeSwitch(const std::string& name, glm::vec2 at) {
    engine::Object* background = MakeButton(name, at);
    background->SetActive(false);
    background->GetComponent<engine::Image>()->color = {0.3f, 0.3f, 0.3f, 1};
    // Off is 40 left of the middle; switching on mirrors the knob to +40.
    engine::RectTransform* knob = Element("Knob", background, {-40, 0}, {60, 60});
    auto* knobImage = knob->object().AddComponent<engine::Image>();
    // The knob lies over the background, which carries the button, so it is kept out of hit
    // testing.
    knobImage->raycastTarget = false;
    auto* toggle = background->AddComponent<game::ToggleButton>();
    toggle->background = background->GetComponent<engine::Image>();
    toggle->button = knobImage;
    return toggle;
  }

  game::AudioManager* audio = nullptr;
};

TEST_F(SettingsTest, TheSoundSwitchWritesTheSettingAndTheMixer) {
  engine::Object* button = MakeButton("Sound", {0, 300});
  auto* sound = button->AddComponent<game::ToggleSoundFX>();
  sound->ButtonImage = button->GetComponent<engine::Image>();
  sound->ON = "sound_on";
  sound->OFF = "sound_off";
  // Lets the switch start: with nothing pressed yet, it must already show the picture for the
  // current setting.
  Frames(1);
  EXPECT_FLOAT_EQ(MainVolume(), 0.0f);
  EXPECT_EQ(sound->ButtonImage->sprite, "sound_on");

  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Sound"));
  EXPECT_FALSE(UserConfig::SoundFX());
  EXPECT_EQ(ZqPlayerPrefs::GetInt(UserConfig::Key_SoundFX, -1), 0);
  // The mixer works in decibels: 0 leaves the sound at full level, and -80 is an amplitude of
  // 10^(-80/20) = 0.0001, as good as silent.
  EXPECT_FLOAT_EQ(MainVolume(), -80.0f);
  EXPECT_EQ(sound->ButtonImage->sprite, "sound_off");

  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Sound"));
  EXPECT_EQ(ZqPlayerPrefs::GetInt(UserConfig::Key_SoundFX, -1), 1);
  EXPECT_FLOAT_EQ(MainVolume(), 0.0f);
}

TEST_F(SettingsTest, ASwitchWithoutItsPicturesStillFlipsTheSettingAndSaysSo) {
  engine::Object* button = MakeButton("Vibration", {0, 300});
  // ButtonImage, ON and OFF stay unset. The press must still change and store the setting, and the
  // missing picture only leads to the logged error.
  button->AddComponent<game::ToggleVibration>();
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Vibration"));
  EXPECT_FALSE(UserConfig::Vibration());
  EXPECT_EQ(ZqPlayerPrefs::GetInt(UserConfig::Key_Vibration, -1), 0);
  EXPECT_TRUE(
      log().Contains(engine::LogLevel::Error, "ToggleVibration : One or more public references aren't set."));
}

TEST_F(SettingsTest, TheVibrationSwitchShowsItsState) {
  engine::Object* button = MakeButton("Vibration", {0, 300});
  auto* vibration = button->AddComponent<game::ToggleVibration>();
  vibration->ButtonImage = button->GetComponent<engine::Image>();
  vibration->ON = "vibration_on";
  vibration->OFF = "vibration_off";
  Frames(1);
  EXPECT_EQ(vibration->ButtonImage->sprite, "vibration_on");
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Vibration"));
  EXPECT_EQ(vibration->ButtonImage->sprite, "vibration_off");
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Vibration"));
  EXPECT_EQ(vibration->ButtonImage->sprite, "vibration_on");
  // Two presses bring the setting back to on, where it began.
  EXPECT_TRUE(UserConfig::Vibration());
}

TEST_F(SettingsTest, AdConsentStartsOnIsStoredWhenSwitchedAndLocksOnceOff) {
  game::ToggleButton* toggle = MakeSwitch("Ads", {0, 0});
  auto* consent = toggle->object().AddComponent<game::ToggleCustomAds>();
  // Wired while the object is asleep, because the consent sets the switch when it starts.
  consent->toggle = toggle;
  toggle->object().SetActive(true);
  Frames(1);
  // Nothing has been stored for this key, so consent starts as given.
  EXPECT_TRUE(consent->customAds);
  EXPECT_TRUE(toggle->isOn);
  // Time for the colour and the knob to finish moving; the knob's final place is checked exactly.
  Frames(40);
  EXPECT_EQ(toggle->background->color, toggle->colorOn);
  EXPECT_FLOAT_EQ(toggle->button->rectTransform()->anchoredPosition.x, 40.0f);  // the knob mirrored across

  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Ads"));
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::ToggleCustomAds::kKey, -1), 0);
  // The locked look appears on the next frame: the knob fades to 75/255, about 0.29.
  Frames(1);
  EXPECT_FLOAT_EQ(toggle->button->alpha(), 75.0f / 255.0f);
  EXPECT_FALSE(engine::UiTestDriver::Press("Canvas/Ads"));  // locked: no way back on from this screen
  EXPECT_FALSE(toggle->isOn);
}

TEST_F(SettingsTest, DataConsentFollowsTheStoredChoiceAndStaysSwitchable) {
  // Stored before the switch wakes, so it has to start off from the saved choice.
  ZqPlayerPrefs::SetInt(game::ToggleDataCollection::kKey, 0);
  game::ToggleButton* toggle = MakeSwitch("Data", {0, 0});
  auto* consent = toggle->object().AddComponent<game::ToggleDataCollection>();
  consent->toggle = toggle;
  toggle->object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(consent->dataCollection);
  EXPECT_FALSE(toggle->isOn);
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Data"));
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::ToggleDataCollection::kKey, -1), 1);
  Frames(5);
  // The second press must land as well, even though the switch has been off before; the ad consent
  // would be locked by then.
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Data"));
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::ToggleDataCollection::kKey, -1), 0);
}

TEST_F(SettingsTest, TheSupportLineAndTheUpdateButtonFollowThePublisher) {
  struct Case {
    const char* channel;
    bool emailState;
    const char* line;
    bool gdjc;
  };
  // One case per outcome: an e-mail line, a QQ line together with the OpenGDJC object, and neither
  // when the state is off.
  for (const Case& c : {Case{"vivo", true, "邮箱地址：service@example.com", false},
                        Case{"oppo", true, "客服QQ：10001", true}, Case{"desktop", false, "", false}}) {
    // Puts together text such as {"channel": "vivo", "switches": {"GetEmialState": true}}. The
    // switch name has to keep this exact spelling to be found.
    ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(std::string(R"({"channel": ")") + c.channel +
                                                        R"(", "switches": {"GetEmialState": )" +
                                                        (c.emailState ? "true" : "false") + "}}"));
    engine::Object* holder = engine::Object::Create("Settings");
    holder->SetActive(false);
    auto* panel = holder->AddComponent<game::SettingsPanel>();
    panel->customerServiceEmail = "service@example.com";
    panel->customerServiceQQ = "10001";
    panel->ovEmail = engine::Object::Create("Support", holder)->AddComponent<engine::Text>();
    panel->OpenGDJC = engine::Object::Create("GDJC", holder);
    holder->SetActive(true);
    // Read with no frame run since SetActive, so the panel must fill the line while waking.
    EXPECT_EQ(panel->ovEmail->text, c.line) << c.channel;
    EXPECT_EQ(panel->OpenGDJC->activeSelf(), c.gdjc) << c.channel;
    // Removed at once and not at the end of a frame, so the next case does not run beside this
    // panel.
    engine::DestroyImmediate(holder);
  }

  // Set before the panel exists, since it looks at the notice when it starts.
  game::UJ::VersionUpdate::haveNewVersion = true;
  game::UJ::VersionUpdate::newVersion = "8.1.0";
  engine::Object* holder = engine::Object::Create("Settings");
  auto* panel = holder->AddComponent<game::SettingsPanel>();
  panel->updateApk = MakeButton("Update", {0, 0}, holder)->GetComponent<engine::Button>();
  panel->butUpdateText = engine::Object::Create("UpdateText", holder)->AddComponent<engine::Text>();
  panel->versionText = engine::Object::Create("Version", holder)->AddComponent<engine::Text>();
  // Hidden first, so finding it active after the frame proves that the panel switched it on.
  panel->updateApk->object().SetActive(false);
  Frames(1);
  EXPECT_TRUE(panel->updateApk->object().activeSelf());
  EXPECT_EQ(panel->butUpdateText->text, "更新\n版本8.1.0");
  // A result of 0 means the text begins with this label; the version number after it is left open.
  EXPECT_EQ(panel->versionText->text.rfind("当前版本：", 0), 0u);
  panel->SetButActive(false);
  EXPECT_FALSE(panel->updateApk->object().activeSelf());
}

TEST_F(SettingsTest, TheGearOpensTheScreenAndCloseGoesBack) {
  auto* frame = canvasObject->AddComponent<game::UIController>();
  for (game::UIPanelName name : {game::UIPanelName::TITLE_SCREEN, game::UIPanelName::SETTINGS}) {
    // The object is named after its panel, which is what makes "Canvas/TITLE_SCREEN/Gear" a valid
    // path.
    engine::RectTransform* rect = FullElement(game::UIPanelNameText(name));
    rect->object().SetActive(false);
    rect->object().AddComponent<engine::CanvasGroup>();
    auto* panel = rect->object().AddComponent<game::UIPanel>();
    panel->PanelName = name;
    frame->UIPanels.emplace_back(panel);
  }
  // The controller was already awake when the panels were added to its list, so it is put to sleep
  // and woken again. This has to come before the first ShowPanelInstantly.
  canvasObject->SetActive(false);
  canvasObject->SetActive(true);  // the frame registers its panels when it wakes
  engine::Object* title = &frame->UIPanels[0]->object();
  engine::Object* settings = &frame->UIPanels[1]->object();
  MakeButton("Gear", {400, 800}, title)->AddComponent<game::SettingsButton>();
  MakeButton("Close", {400, 800}, settings)->AddComponent<game::CloseSettings>();
  // Makes the title the first screen in the history, which is where Close returns after the gear
  // has opened the settings.
  frame->ShowPanelInstantly(game::UIPanelName::TITLE_SCREEN);

  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/TITLE_SCREEN/Gear"));
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(title->activeSelf());
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/SETTINGS/Close"));
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(settings->activeSelf());

  // With only the settings screen in the history, closing hides it and says there is nothing to go back to.
  frame->screenHistory.clear();
  frame->ShowPanelInstantly(game::UIPanelName::SETTINGS);
  // The history holds just the settings screen, so Close has no earlier one to show. It must still
  // hide the panel.
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/SETTINGS/Close"));
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Not enough screens in history"));
}

}  // namespace
