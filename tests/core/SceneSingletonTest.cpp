// Scene managers found or made on first use: the first of several wins (with one error per search), a
// missing one is made on a hidden object of the active scene, and a destroyed one is replaced.
#include "core/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/kernel/Find.h"
#include "support/TestWorld.h"

namespace {

class SingletonProbeManager : public game::SceneSingleton<SingletonProbeManager> {
  ENGINE_TYPE(SingletonProbeManager)
};

}  // namespace

ENGINE_REGISTER(SingletonProbeManager, engine::Component, "SingletonProbeManager")

namespace {

using Manager = SingletonProbeManager;
const char* const kSeveral = "There is more than one SingletonProbeManager in the scene.";

class SceneSingletonTest : public testing_support::WorldTest {};

TEST_F(SceneSingletonTest, TheFirstOfSeveralWinsWithOneErrorPerSearch) {
  auto* first = engine::Object::Create("first")->AddComponent<Manager>();
  auto* second = engine::Object::Create("second")->AddComponent<Manager>();
  auto* third = engine::Object::Create("third")->AddComponent<Manager>();

  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(Manager::Instance(), first);  // cached: no second search
  EXPECT_EQ(log().Count(kSeveral), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, kSeveral));

  engine::Destroy(&first->object());
  EXPECT_EQ(Manager::Instance(), second);  // being destroyed already counts as gone
  EXPECT_EQ(log().Count(kSeveral), 2);     // a new search, still two left
  Frames(1);
  engine::Destroy(&second->object());
  Frames(1);
  EXPECT_EQ(Manager::Instance(), third);
  EXPECT_EQ(log().Count(kSeveral), 2);
}

TEST_F(SceneSingletonTest, WithNoneItMakesAHiddenOneThatLaterReadsReturn) {
  auto* inactive = engine::Object::Create("inactive");
  inactive->AddComponent<Manager>();
  inactive->SetActive(false);  // inactive ones are not found

  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(&made->object(), inactive);
  EXPECT_EQ(made->object().hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_EQ(made->object().scene(), &world().activeScene());
  EXPECT_EQ(Manager::Instance(), made);
  Frames(2);
  EXPECT_EQ(Manager::Instance(), made);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(log().Count(kSeveral), 0);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedOnTheNextRead) {
  Manager* made = Manager::Instance();
  engine::Destroy(&made->object());
  Frames(1);
  Manager* again = Manager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isActiveAndEnabled());
  EXPECT_EQ(Manager::Instance(), again);

  // The made object belongs to the scene: a scene load takes it away and the next read makes another.
  engine::Ref<Manager> before = again;
  world().LoadSceneNow(0);
  Frames(1);
  EXPECT_FALSE(before.IsAlive());
  Manager* afterLoad = Manager::Instance();
  ASSERT_NE(afterLoad, nullptr);
  EXPECT_EQ(afterLoad->object().scene(), &world().activeScene());
}

}  // namespace
