// Animated showing and hiding, groups and the activator, object replacement, the player's name and the
// small screen utilities.
#include "ui/GameKit/Activation_Animated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTestDriver.h"
#include "ui/AutoFit.h"
#include "ui/GameKit/Activator.h"
#include "ui/GameKit/ReplaceByUtility.h"
#include "ui/GameKit/UsernamesManager.h"
#include "ui/LinkOpener.h"

namespace {

using game::GameKit::Activation_Animated;

// Counts what an animated element announces, so a test can check how often an event fired.
// GoogleTest builds a new fixture for each test, so the counters start at zero.
class ActivationKitTest : public ui_test::UiTest {
 protected:
  // A shown-by-animation element whose one state lasts 0.5 s.
  Activation_Animated* MakeAnimated(const std::string& name = "Widget") {
    engine::Object* o = engine::Object::Create(name);
    auto* animator = o->AddComponent<engine::Animator>();
    animator->controller = engine::Resources::Load<engine::AnimatorController>("ACTIVATION_ANIMATOR");
    auto* animated = o->AddComponent<Activation_Animated>();
    animated->animator = animator;
    animated->onActiveChange.Add([this] { ++changes; });
    animated->onActivationEnd.Add([this] { ++activationEnds; });
    animated->onDeactivationEnd.Add([this] { ++deactivationEnds; });
    return animated;
  }
  int changes = 0, activationEnds = 0, deactivationEnds = 0;
};

TEST_F(ActivationKitTest, AnElementNeverAskedForHidesItselfAndTheFirstRequestAlwaysActs) {
  Activation_Animated* animated = MakeAnimated();
  EXPECT_FALSE(animated->object().activeSelf());
  animated->SetActive(false);  // the very first request acts, even to hide
  EXPECT_EQ(changes, 1);
  // The last request was also a hide, so this repeat must not be announced.
  animated->SetActive(false);
  EXPECT_EQ(changes, 1);
}

TEST_F(ActivationKitTest, AShowPlaysForwardsAndAHideBackwardsBeforeTheObjectGoesOff) {
  Activation_Animated* animated = MakeAnimated();
  animated->SetActive(true);
  animated->SetActive(true);  // the same request again starts nothing
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(animated->object().activeSelf());
  EXPECT_TRUE(animated->ActivationInProgress());
  // At 60 frames a second the 0.5 s state takes 30 frames. 15 reach the middle, where no end may
  // be told yet; 16 more make 31, one past the end.
  Frames(15);
  EXPECT_EQ(activationEnds, 0);
  Frames(16);
  EXPECT_EQ(activationEnds, 1);
  EXPECT_FLOAT_EQ(animated->CurrentNormalizedTime(), 1.0f);

  // The hide runs back from normalized time 1 over the same 30 frames, so the checks use 15 and 16
  // again.
  animated->SetActive(false);
  Frames(15);
  EXPECT_TRUE(animated->object().activeSelf());  // still playing back
  EXPECT_EQ(deactivationEnds, 0);
  Frames(16);
  EXPECT_FALSE(animated->object().activeSelf());
  EXPECT_EQ(deactivationEnds, 1);
}

TEST_F(ActivationKitTest, ADelayedHideStillRunsAfterALaterShow) {
  Activation_Animated* animated = MakeAnimated();
  animated->deactiveDelay = 0.5f;
  animated->SetActive(false);  // the first request: a hide, half a second from now
  animated->SetActive(true);   // shows at once
  EXPECT_TRUE(animated->Active());
  EXPECT_TRUE(animated->object().activeSelf());
  // The 0.5 s delay is 30 frames: after 29 the hide is still waiting, after 31 it has run.
  Frames(29);
  EXPECT_TRUE(animated->Active());
  Frames(2);
  EXPECT_FALSE(animated->Active());  // the pending hide was not cancelled by the show
}

TEST_F(ActivationKitTest, WithoutObjectControlTheEndOfAHideIsToldEveryFrame) {
  Activation_Animated* animated = MakeAnimated();
  animated->controlObjectActivation = false;
  // The test switches the object itself, since the element was told not to. Zeroing the counter
  // afterwards leaves out anything announced during the setup, so 5 frames must give exactly 5
  // calls.
  animated->object().SetActive(false);
  animated->object().SetActive(true);
  deactivationEnds = 0;
  Frames(5);
  EXPECT_TRUE(animated->object().activeSelf());
  EXPECT_EQ(deactivationEnds, 5);
}

TEST_F(ActivationKitTest, TheActivatorClampsItsSelectionAndSparesSharedMembers) {
  engine::Object* shared = engine::Object::Create("Shared");
  std::vector<engine::Object*> own;
  auto* activator = engine::Object::Create("Tabs")->AddComponent<game::GameKit::Activator>();
  for (int i = 0; i < 3; ++i) {
    own.push_back(engine::Object::Create("Own" + std::to_string(i)));
    game::GameKit::ActivationGroup group;
    group.AddObject(own.back());
    // Group 0 holds only Own0, while groups 1 and 2 both hold Shared beside their own object. The
    // overlap shows whether hiding one group also hides a member of the selected one.
    if (i > 0) group.AddObject(shared);
    activator->activationGroups.push_back(group);
  }
  // Three groups allow indexes 0 to 2, so 7 is pulled down to 2 and, further on, -1 up to 0. Group
  // 0 does not hold Shared, which therefore goes off in the second case.
  activator->SetSelectedIndex(7);
  EXPECT_EQ(activator->SelectedIndex(), 2);
  EXPECT_EQ((std::vector<bool>{own[0]->activeSelf(), own[1]->activeSelf(), own[2]->activeSelf()}),
            (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(shared->activeSelf());  // group 1 hides it, but the selected group holds it too
  activator->SetSelectedIndex(-1);
  EXPECT_EQ(activator->SelectedIndex(), 0);
  EXPECT_TRUE(own[0]->activeSelf());
  EXPECT_FALSE(own[2]->activeSelf());
  EXPECT_FALSE(shared->activeSelf());
}

TEST_F(ActivationKitTest, AReplacementTakesTheReplacedObjectsPlace) {
  engine::Object* parent = engine::Object::Create("Row");
  engine::Object::Create("First", parent);
  engine::Object* old = engine::Object::Create("Old", parent);
  engine::Object::Create("Last", parent);
  old->transform().SetLocalPosition({1, 2, 3});
  old->transform().SetLocalScale(glm::vec3(2));
  // Position, scale, active state and the middle place among the siblings are all set apart from
  // the defaults or the model's values, so one that was not taken over would show.
  old->SetActive(false);
  engine::Object* model = engine::Object::Create("Model");
  model->transform().SetLocalScale(glm::vec3(3));

  engine::Object* copy = game::GameKit::ReplaceByUtility::ReplaceBy(old, model);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Old");
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->siblingIndex(), 1);
  EXPECT_EQ(parent->childCount(), 3u);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(2));
  // With the third argument true, the model's scale of 3 stays instead of the replaced object's 2.
  engine::Object* again = game::GameKit::ReplaceByUtility::ReplaceBy(copy, model, true);
  EXPECT_EQ(again->transform().localScale(), glm::vec3(3));
  EXPECT_EQ(game::GameKit::ReplaceByUtility::ReplaceBy(nullptr, model), nullptr);
}

TEST_F(ActivationKitTest, AnEmptyPlayerNameReadsAsYouAndIsWrittenBack) {
  using game::GameKit::UsernamesManager;
  int told = 0;
  UsernamesManager::onPlayerUsernameChange.Add([&] { ++told; });
  engine::SettingsStore::Current().SetString("PlayerUsername", "");
  EXPECT_EQ(UsernamesManager::PlayerUsername(), "You");
  EXPECT_EQ(engine::SettingsStore::Current().GetString("PlayerUsername"), "You");
  UsernamesManager::SetPlayerUsername("Ada");
  EXPECT_EQ(UsernamesManager::PlayerUsername(), "Ada");
  // One call for the written-back "You" and one for "Ada"; reading the name once it is set adds
  // none.
  EXPECT_EQ(told, 2);
  // The event is static and outlives the test, while its listener holds a reference to the local
  // counter. Left registered, a later change of name would write to a dead variable.
  UsernamesManager::onPlayerUsernameChange.Clear();
}

TEST_F(ActivationKitTest, BotNamesAreSplitAtTabsAndLineFeedsKeepingEmptyOnes) {
  engine::Object* holder = engine::Object::Create("Names");
  // Kept off until both resource names are set, because the lists are expected as soon as the
  // object goes on, with no frame in between.
  holder->SetActive(false);
  auto* names = holder->AddComponent<game::GameKit::UsernamesManager>();
  names->botsUsernamesMen = "BotNamesMen";
  names->botsUsernamesWomen = "BotNamesWomen";
  holder->SetActive(true);
  EXPECT_EQ(names->botsUsernamesListMan, (std::vector<std::string>{"Alex", "Ben", "Carl", "", "Dan"}));
  EXPECT_EQ(names->botsUsernamesListWomen.size(), 4u);
  const std::string bot = names->getnameBot(false);
  EXPECT_NE(std::find(names->botsUsernamesListWomen.begin(), names->botsUsernamesListWomen.end(), bot),
            names->botsUsernamesListWomen.end());
  names->botsUsernamesListWomen.clear();
  EXPECT_EQ(names->getnameBot(true), "");
}

TEST_F(ActivationKitTest, TallScreensMoveTheTopEdgeDown) {
  for (auto [height, top] : std::vector<std::pair<int, float>>{{2340, -52.0f}, {1920, 0.0f}}) {
    engine::Screen::SetResolution(1080, height);
    // Each height gets a new element, made after the resolution is set, and one frame for the fit
    // to act. A negative top offset lowers the edge: -52 at height 2340, none at 1920.
    engine::RectTransform* rect = FullElement("SafeArea" + std::to_string(height));
    rect->object().AddComponent<game::AutoFit>()->rect = rect;
    Frames(1);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, top) << height;
  }
}

TEST_F(ActivationKitTest, ALinkButtonOpensItsAddress) {
  engine::RectTransform* rect = Element("Link", nullptr, {0, 0}, {200, 80});
  rect->object().AddComponent<engine::Image>();
  rect->object().AddComponent<engine::Button>();
  rect->object().AddComponent<game::LinkOpener>()->URL = "https://example.org/more";
  ASSERT_TRUE(engine::UiTestDriver::Press(rect->object()));
  // The list must hold an entry before back() may read it, so an empty one ends the test here.
  ASSERT_FALSE(engine::Application::OpenedUrls().empty());
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://example.org/more");
}

}  // namespace
