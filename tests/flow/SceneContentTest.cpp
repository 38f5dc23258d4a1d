// The sample scenes as the host plays them: every control's bound call names a real operation, the game's
// start control starts the run, and a recap's next control returns to the menu through the overlay.
#include "FlowFixture.h"
#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "economy/CurrencyManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/GoldRoomController.h"
#include "flow/HelicopterController.h"
#include "flow/TransitionManager.h"
#include "ui/UIPanel_WorldProgress.h"

using namespace game;

namespace {

// Loads the sample scenes and works them through their own buttons, so that the scene data is
// tested along with the code. Buttons are found by label and pressed through the UI driver, and
// the outcome is read from the game state, the open panel or the active scene's index. Leaving for
// the menu runs through an overlay, so the scene changes some frames after the press. The game
// mode and the detection flag are static and must be set before the scene loads.
class SceneContentTest : public flowtest::FlowTest {
 protected:
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
  // Takes the first button whose Label child shows exactly this text, inactive buttons included,
  // and returns null if there is none.
  static engine::Button* ButtonNamed(const std::string& label) {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
      if (engine::Object* text = button->object().FindChild("Label"))
        if (auto* t = text->GetComponent<engine::Text>(); t && t->text == label) return button;
    return nullptr;
  }
};

TEST_F(SceneContentTest, EveryControlOfEverySceneCallsAnOperationThatExists) {
  int calls = 0;
  for (int scene = 0; scene < 3; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    world().LoadSceneNow(scene);
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
      for (const engine::PersistentCall& call : button->boundCalls) {
        ++calls;
        EXPECT_TRUE(call.Resolves()) << button->object().name() << ": " << call.method;
      }
  }
  // Guards against an empty pass: if the scenes came up without buttons, no call would be checked
  // and the test would succeed.
  EXPECT_GT(calls, 20);
}

TEST_F(SceneContentTest, TheGamesStartControlStartsTheRunAndTheRecapLeadsBackToTheMenuThroughTheOverlay) {
  // Static, so it is put back to false at the end and does not carry over into later tests.
  RUZURE::DevicePerformanceDetecter::IsDetected = true;
  world().LoadSceneNow(2);
  Frames(30);
  ASSERT_TRUE(GameManager::Instance);
  engine::Button* start = ButtonNamed("TAP TO START");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->interactable);  // the squad has its hero
  ASSERT_TRUE(engine::UiTestDriver::Press(start->object()));
  Frames(2);
  EXPECT_TRUE(GameManager::Instance->IsPlaying());
  EXPECT_FALSE(start->object().activeSelf());

  GameManager::Instance->LevelSuccess();
  Frames(30);
  // The cast gives null if another panel is open, which the assertion turns into a clear failure
  // before nextButton is used.
  auto* recap = dynamic_cast<UIPanel_WorldProgress*>(UIController::Instance->GetCurrentPanel());
  ASSERT_NE(recap, nullptr);
  EXPECT_EQ(recap->PanelName, UIPanelName::WORLD_PROGRESS);
  // As if the tutorial had been completed, so that the menu does not send a new player straight back.
  SetInt("PlayedV10.0", 1);
  SetInt("LM_CumulativeLevel", 1);
  ASSERT_TRUE(engine::UiTestDriver::Press(recap->nextButton->object()));
  Frames(2);
  ASSERT_TRUE(TransitionManager::Instance);
  // Two frames after the press the overlay is loading while the game scene, 2, is still active;
  // the menu, 1, takes over within the next 60.
  EXPECT_TRUE(TransitionManager::Instance->isLoading());
  EXPECT_EQ(Scene(), 2);
  Frames(60);
  EXPECT_EQ(Scene(), 1);
  RUZURE::DevicePerformanceDetecter::IsDetected = false;
}

}  // namespace

namespace {

TEST_F(SceneContentTest, TheGoldRoomsClockRunsOutTwiceAndItsEndScreenBanksTheGoldAndLeavesForTheMenu) {
  RUZURE::DevicePerformanceDetecter::IsDetected = true;
  GameManager::gameMode = GameMode::GoldRoom;
  world().LoadSceneNow(2);
  Frames(2);
  auto* clock = engine::FindObjectOfType<GoldRoomController>();
  ASSERT_NE(clock, nullptr);
  // The bound calls are checked again here because this scene was loaded in gold room mode.
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true))
    for (const engine::PersistentCall& call : button->boundCalls)
      EXPECT_TRUE(call.Resolves()) << button->object().name() << ": " << call.method;
  GameManager::Instance->StartSession(1);
  // The squad walks past the clock's line.
  HelicopterController::PlaceRallyPoint(clock->transform().position());
  Frames(2);
  ASSERT_TRUE(clock->timerStarted);
  // Thirty seconds at 60 frames each, plus 5 frames of slack for the clock to run out and show the
  // retry screen.
  Frames(30 * 60 + 5);
  ASSERT_TRUE(clock->retryUI->activeInHierarchy());
  // The extension is bought with a video.
  engine::PublisherSdk::RequestAd("buff_mfzs");
  Frames(90);
  ASSERT_TRUE(engine::UiTestDriver::Press(ButtonNamed("+30 SECONDS")->object()));
  // Waits at most 180 frames but stops as soon as the clock runs, so nearly the full 30 seconds
  // are left for the second countdown.
  for (int i = 0; i < 180 && !clock->timerStarted; ++i) Frames(1);
  EXPECT_TRUE(clock->timerStarted) << "the watched video runs the clock again";
  EXPECT_FALSE(clock->retryUI->activeInHierarchy());
  EXPECT_TRUE(GameManager::Instance->IsPlaying());
  // Of these 100 the end screen offers 20, a fifth, and that is the amount banked and saved as
  // GoldFound below.
  CurrencyManager::Instance->TMPCurrency = 100;
  // The second time the clock runs out, the end screen opens instead of another extension being
  // the way on.
  Frames(30 * 60 + 5);
  ASSERT_TRUE(clock->popUp->activeInHierarchy());
  EXPECT_EQ(clock->softCountText->text, "20");
  // Read just before collecting, so the difference of 20 comes from the press alone.
  const int before = CurrencyManager::Instance->totalCurrency;
  engine::Object* dial = clock->popUp->FindChild("MINI GAME Currency");
  ASSERT_NE(dial, nullptr);
  engine::Object* collect = dial->FindChild("Collect");
  ASSERT_NE(collect, nullptr);
  Frames(60);                // the collect control shows after a moment
  SetInt("PlayedV10.0", 1);  // a player past the tutorial stays in the menu
  SetInt("LM_CumulativeLevel", 1);
  ASSERT_TRUE(engine::UiTestDriver::Press(*collect));
  Frames(1);
  EXPECT_FALSE(clock->popUp->activeInHierarchy());
  EXPECT_EQ(CurrencyManager::Instance->totalCurrency, before + 20);
  EXPECT_EQ(Int(GameManager::ModeKey("GoldFound")), 20);
  Frames(90);
  EXPECT_EQ(Scene(), 1);
  RUZURE::DevicePerformanceDetecter::IsDetected = false;
}

}  // namespace
