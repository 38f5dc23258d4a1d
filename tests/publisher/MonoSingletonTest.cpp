// The tool layer's singletons: found or made, kept across scene loads, and left unkept with an error when
// the scene holds more than one.
#include "publisher/RUZURE/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/kernel/Find.h"
#include "support/TestWorld.h"

namespace game::RUZURE {
class MonoSingletonProbe : public MonoSingleton<MonoSingletonProbe> {
  ENGINE_TYPE(MonoSingletonProbe)
};
}  // namespace game::RUZURE

ENGINE_REGISTER(game::RUZURE::MonoSingletonProbe, engine::Component, "MonoSingletonProbe")

namespace {

using Probe = game::RUZURE::MonoSingletonProbe;
const char* const kSeveral = "不应该存在多个单例！";

class MonoSingletonTest : public testing_support::WorldTest {
 protected:
  MonoSingletonTest() { world().LoadSceneNow(0); }
};

TEST_F(MonoSingletonTest, MakesANamedObjectThatSurvivesSceneLoads) {
  Probe* made = Probe::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "(singleton)RUZURE.MonoSingletonProbe");
  EXPECT_EQ(made->object().scene(), &world().persistentScene());
  EXPECT_EQ(Probe::Instance(), made);

  world().LoadSceneNow(1);
  world().LoadSceneNow(0);
  Frames(2);
  EXPECT_EQ(Probe::Instance(), made);
  EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(log().Count(kSeveral), 0);
}

TEST_F(MonoSingletonTest, AdoptsTheOneInTheSceneAndKeepsIt) {
  auto* holder = engine::Object::Create("Tools");
  Probe* placed = holder->AddComponent<Probe>();
  EXPECT_EQ(Probe::Instance(), placed);
  EXPECT_EQ(holder->scene(), &world().persistentScene());
  EXPECT_EQ(engine::FindObject("(singleton)RUZURE.MonoSingletonProbe"), nullptr);

  world().LoadSceneNow(1);
  Frames(1);
  EXPECT_EQ(Probe::Instance(), placed);
}

TEST_F(MonoSingletonTest, SeveralLogAnErrorAndTheFoundOneIsNotKept) {
  Probe* first = engine::Object::Create("a")->AddComponent<Probe>();
  engine::Object::Create("b")->AddComponent<Probe>();
  EXPECT_EQ(Probe::Instance(), first);
  EXPECT_EQ(log().Count(kSeveral), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, kSeveral));
  EXPECT_EQ(first->object().scene(), &world().activeScene());
  EXPECT_EQ(Probe::Instance(), first);  // cached: no new search, no new error
  EXPECT_EQ(log().Count(kSeveral), 1);

  // The load takes both away; the next read starts over and makes a kept one.
  engine::Ref<Probe> found = first;
  world().LoadSceneNow(1);
  Frames(1);
  EXPECT_FALSE(found.IsAlive());
  Probe* made = Probe::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "(singleton)RUZURE.MonoSingletonProbe");
  EXPECT_EQ(made->object().scene(), &world().persistentScene());
  EXPECT_EQ(log().Count(kSeveral), 1);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsLookedUpAgain) {
  Probe* made = Probe::Instance();
  engine::Destroy(&made->object());
  Probe* next = Probe::Instance();  // the doomed one no longer counts
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, made);
  Frames(1);
  EXPECT_EQ(Probe::Instance(), next);
}

}  // namespace
