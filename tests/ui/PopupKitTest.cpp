// Popups on the game's time scale, toasts on unscaled time, and the press feel of buttons.
#include "ui/Juicy/JuicyPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PreATTPopupController.h"
#include "engine/input/InputInjector.h"
#include "engine/kernel/Time.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTestDriver.h"
#include "ui/HintPanel.h"
#include "ui/Juicy/JuicyButton.h"
#include "ui/JuicyButton.h"

namespace {

using game::Juicy::JuicyPopup;

// Plays popups, toasts and button presses frame by frame and reads scale, alpha and active state
// at chosen moments. Each test builds its elements or takes the toast singleton, starts an
// animation, then advances with Seconds, which counts 60 frames to a second and rounds to the
// nearest, so 0.55 s is 33 frames. The checks sit on both sides of an animation's end, so changing
// a duration means moving the waits too. The time scale is global state shared by the tests.
class PopupKitTest : public ui_test::UiTest {
 protected:
  // The toast test ends at scale 0 and the first popup test at 0.5. Resetting here rather than in
  // the test bodies also covers a test that an ASSERT ends early.
  ~PopupKitTest() override { engine::Time::SetTimeScale(1); }

  // A closed popup: a full-screen backdrop with its button, a window holding a close button.
  JuicyPopup* MakePopup(engine::Object* parent = nullptr) {
    engine::RectTransform* root = FullElement("Popup", parent);
    // Switched off before the popup component is added, so every reference below is wired by the
    // time Open switches it on.
    root->object().SetActive(false);
    auto* popup = root->object().AddComponent<JuicyPopup>();
    engine::RectTransform* backdrop = FullElement("Backdrop", &root->object());
    popup->background = backdrop->object().AddComponent<engine::Image>();
    popup->backgroundButton = backdrop->object().AddComponent<engine::Button>();
    engine::RectTransform* window = Element("Window", &root->object(), {0, 0}, {600, 400});
    popup->dialogWindow = &window->object();
    engine::RectTransform* close = Element("Close", &window->object(), {250, 150}, {80, 80});
    close->object().AddComponent<engine::Image>();
    popup->closeButton = close->object().AddComponent<engine::Button>();
    return popup;
  }
  // Reads x alone, so it speaks for the whole scale only while the animations scale evenly.
  static float Scale(const engine::Object& o) { return o.transform().localScale().x; }
  // Frames of unscaled time.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(PopupKitTest, APopupOpensAndClosesOnTheGamesTimeScale) {
  JuicyPopup* popup = MakePopup();
  engine::Object& window = *popup->dialogWindow;

  popup->Open();
  EXPECT_TRUE(popup->object().activeSelf());
  EXPECT_FLOAT_EQ(popup->background->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(Scale(window), 0.0f);
  // 18 frames, enough for both the fade to 0.5 and the growth to full size to have finished.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(popup->background->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(Scale(window), 1.0f);

  popup->Close();
  // The closing ends between 15 and 21 frames: the popup must still be active after the first wait
  // and gone after the second.
  Seconds(0.25f);
  EXPECT_TRUE(popup->object().activeSelf());  // still closing
  Seconds(0.1f);
  EXPECT_FALSE(popup->object().activeSelf());
  EXPECT_FLOAT_EQ(Scale(window), 0.0f);

  // Hard-paused, the popup waits at its first frame; the game's clock moving on finishes it.
  engine::Time::SetTimeScale(0);
  popup->Open();
  // 60 frames pass but no game time does, so the window stays at scale 0.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(window), 0.0f);
  engine::Time::SetTimeScale(0.5f);
  // At half speed this is only 0.25 s of game time, too little to finish the fade. The 0.15 s
  // below brings it to 0.325 s, past the opening's end.
  Seconds(0.5f);
  EXPECT_LT(popup->background->alpha(), 0.5f);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(Scale(window), 1.0f);
}

TEST_F(PopupKitTest, AToastRunsOnUnscaledTimeWhileTheGameIsHardPaused) {
  engine::Time::SetTimeScale(0);
  game::HintPanel* toast = game::HintPanel::Instance();
  toast->Show("钻石不足");
  engine::Object& frame = *toast->ImageFrame;
  EXPECT_TRUE(frame.activeSelf());
  EXPECT_FLOAT_EQ(Scale(frame), 0.5f);
  EXPECT_EQ(toast->text->text, "钻石不足");
  // Four characters are well inside the limit of 17 up to which the frame fits its text.
  EXPECT_EQ(toast->ImageTer->horizontalFit, engine::FitMode::PreferredSize);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(frame), 1.0f);
  // 1.55 s after Show. The toast was still at full size at 1.0 s, so its shrink and hide both fall
  // between the two checks.
  Seconds(0.55f);
  EXPECT_FALSE(frame.activeSelf());
  // Built once, under the kept singleton, over everything else.
  EXPECT_EQ(frame.parent()->name(), "Cansas");
  EXPECT_EQ(frame.parent()->GetComponent<engine::Canvas>()->sortingOrder, 20000);
  EXPECT_EQ(toast->object().scene(), &world().persistentScene());
}

TEST_F(PopupKitTest, CloseThenOpenLeavesThePopupFullyShown) {
  JuicyPopup* popup = MakePopup();
  popup->Open();
  Seconds(0.3f);
  popup->Close();
  // 9 frames into a closing that lasts more than 15, so Open has to take over from an animation
  // still running.
  Seconds(0.15f);
  popup->Open();
  // Long enough for the abandoned closing to have reached its end. If its last step still ran, it
  // would switch the popup off again.
  Seconds(0.5f);
  EXPECT_TRUE(popup->object().activeSelf());
  EXPECT_FLOAT_EQ(Scale(*popup->dialogWindow), 1.0f);
  EXPECT_FLOAT_EQ(popup->background->alpha(), 0.5f);
}

TEST_F(PopupKitTest, AnUndismissablePopupHidesItsCloseButtonAndDeafensItsBackdrop) {
  JuicyPopup* popup = MakePopup();
  popup->isDismissable = false;
  popup->Open();
  EXPECT_FALSE(popup->closeButton->object().activeSelf());
  EXPECT_FALSE(popup->backgroundButton->interactable);
  popup->isDismissable = true;
  // Opened again without a Close between: Open must apply the flag in both directions, not just
  // hide and disable.
  popup->Open();
  EXPECT_TRUE(popup->closeButton->object().activeSelf());
  EXPECT_TRUE(popup->backgroundButton->interactable);
}

TEST_F(PopupKitTest, LongToastsWrapInAFixedWidthAndANewToastRestartsTheAnimation) {
  game::HintPanel* toast = game::HintPanel::Instance();
  toast->Show("12345678901234567");  // 17: fitted
  EXPECT_EQ(toast->ImageTer->horizontalFit, engine::FitMode::PreferredSize);
  EXPECT_EQ(toast->TextTer->horizontalFit, engine::FitMode::PreferredSize);
  Seconds(0.9f);
  toast->Show("123456789012345678");  // 18: wrapped at 500
  engine::Object& frame = *toast->ImageFrame;
  EXPECT_FLOAT_EQ(Scale(frame), 0.5f);
  EXPECT_EQ(toast->ImageTer->horizontalFit, engine::FitMode::Unconstrained);
  EXPECT_EQ(toast->TextTer->horizontalFit, engine::FitMode::Unconstrained);
  EXPECT_FLOAT_EQ(frame.GetComponent<engine::RectTransform>()->rect().width, 500.0f);
  // 1.4 s after the first Show but only 0.5 s after the second, so a full-size frame here can only
  // come from the restarted animation.
  Seconds(0.5f);  // the first toast's shrink and hide would be under way by now
  EXPECT_TRUE(frame.activeSelf());
  EXPECT_GT(Scale(frame), 0.9f);
  EXPECT_EQ(toast->text->text, "123456789012345678");
  // The two Chinese characters take one UTF-16 unit each and the emoji a surrogate pair: 1 + 1 + 2
  // = 4, against 10 bytes in UTF-8.
  EXPECT_EQ(game::HintPanel::Utf16Length("钻石😀"), 4u);
}

TEST_F(PopupKitTest, AHeldButtonShrinksAndAlwaysSpringsBackWhenLetGo) {
  engine::RectTransform* rect = Element("Buy", nullptr, {0, 0}, {300, 120});
  rect->object().AddComponent<engine::Image>();
  auto* button = rect->object().AddComponent<engine::Button>();
  auto* juicy = rect->object().AddComponent<game::JuicyButton>();
  // Touches are given in screen coordinates, and the button placed at {0, 0} lies under this
  // point.
  const glm::vec2 centre{540, 960};

  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, centre);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Scale(rect->object()), 0.9f);
  button->interactable = false;  // while held: the release still restores it
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, centre);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Scale(rect->object()), 1.0f);
  EXPECT_TRUE(juicy->canScale);

  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, centre);  // not interactable: no shrink
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Scale(rect->object()), 1.0f);
  // Lifts the finger and runs a frame, so no touch is still down when the test ends.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, centre);
  Frames(1);
}

TEST_F(PopupKitTest, TheMainButtonPlaysItsSoundAndSweepsItsShineAcross) {
  engine::RectTransform* rect = Element("Play", nullptr, {0, 0}, {300, 120});
  rect->object().AddComponent<engine::Image>();
  auto* button = rect->object().AddComponent<engine::Button>();
  auto* sound = rect->object().AddComponent<engine::AudioSource>();
  sound->clip.name = "click";
  engine::RectTransform* shineRect = Element("Shine", &rect->object(), {0, 0}, {60, 120});
  shineRect->object().SetActive(false);
  auto* shine = shineRect->object().AddComponent<engine::Image>();
  // Kept out of hit testing, so a press lands on the button's own picture and not on the strip
  // lying over its middle.
  shine->raycastTarget = false;
  auto* juicy = rect->object().AddComponent<game::Juicy::JuicyButton>();
  juicy->button = button;
  juicy->source = sound;
  juicy->shine = true;
  juicy->shineImage = shine;

  ASSERT_TRUE(engine::UiTestDriver::Press(rect->object()));
  EXPECT_EQ(sound->PlayCount("click"), 1);

  Seconds(0.05f);  // the sweep starts 0.1 s after the button starts, from just left of it
  EXPECT_FALSE(shineRect->object().activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(shineRect->object().activeSelf());
  // The strip's centre starts at -180: half the button's 300 plus half the strip's 60 is 150 + 30,
  // which puts its right edge on the button's left edge. The far end is +180 by the same sum.
  const float x = shineRect->object().transform().localPosition().x;
  EXPECT_GE(x, -180.0f);
  EXPECT_LT(x, -100.0f);
  Seconds(1.2f);  // across to just right of it, where it rests for the pause
  EXPECT_NEAR(shineRect->object().transform().localPosition().x, 180.0f, 0.01f);

  // Must end the sequence already running as well as clear the flag.
  juicy->DisableShine();
  EXPECT_FALSE(juicy->shine);
  EXPECT_FALSE(juicy->shineSequence.IsActive());
}

TEST_F(PopupKitTest, ThePreConsentPopupOpensWithThePopupAnimation) {
  JuicyPopup* popup = MakePopup();
  auto* controller = engine::Object::Create("PreATT")->AddComponent<game::PreATTPopupController>();
  // The controller is handed a plain object, so Show has to find the JuicyPopup on it for the
  // sequence to be playing below.
  controller->panel = &popup->object();
  controller->Show();
  EXPECT_TRUE(popup->object().activeSelf());
  EXPECT_TRUE(popup->sequence.IsPlaying());
  EXPECT_TRUE(log().Contains("Popup"));
}

}  // namespace
