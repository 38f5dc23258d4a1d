// The sample level data plays, and the checks refuse what the levels cannot be played from.
#include "FlowFixture.h"
#include "engine/kernel/Resources.h"
#include "flow/LevelChecker.h"
#include "flow/LevelsData.h"

using namespace game;
using engine::Json;

namespace {

// Feeds the level checker two kinds of input: the sample level data, which must come back without
// a problem, and small levels made on the spot that break a chosen rule. The helper registers the
// room templates first, then a level template that names them, and passes that template's
// LevelController to the checker. The returned problem texts are searched by fragment, so the
// refusal tests pin the wording as well as the refusal.
class LevelContentTest : public flowtest::FlowTest {
 protected:
  bool Reports(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& p : problems)
      if (p.find(fragment) != std::string::npos) return true;
    return false;
  }
  // The room templates carry the level's name, so calls with different names in one test keep
  // their templates apart.
  std::vector<std::string> Check(const std::string& name, Json slots, bool worldLevel = true) {
    Room("R_TUTO_" + name, "Tuto", "TUTO", {});
    Room("R_N_" + name, "Normal", "N", {{"Normal", "Speed"}});
    Template(name, {{"name", name},
                    {"components",
                     {{{"type", "LevelController"},
                       {"isProcedural", true},
                       {"roomsSetup", slots},
                       {"tutoRoomPrefab", {{"template", "R_TUTO_" + name}}},
                       {"normalRoomsPrefabs", {{{"template", "R_N_" + name}}}}}}}});
    return LevelChecker::CheckLevel(*world().templates()[name]->GetComponent<LevelController>(), name,
                                    worldLevel);
  }
};

TEST_F(LevelContentTest, TheSampleLevelsPassEveryCheck) {
  auto* data = engine::Resources::Load<LevelsData>("LevelsData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->themes.size(), 2u);
  std::vector<std::string> problems = LevelChecker::CheckLevelsData(*data);
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(LevelContentTest, ALastWorldSlotWithoutARewardIsRefused) {
  Json reward = {{"asset", "REWARD_GEMS"}};
  EXPECT_TRUE(Reports(Check("L_NO_REWARD", {Slot("Tuto"), Slot("Normal")}),
                      "the last slot (1) carries no lotteryReward"));
  // Same slots as above plus the reward, and the list must be wholly empty. This shows that the
  // missing reward was the sole complaint.
  EXPECT_TRUE(Check("L_REWARD", {Slot("Tuto"), Slot("Normal", {{"lotteryReward", reward}})}).empty());
  EXPECT_TRUE(Check("L_MODE", {Slot("Tuto"), Slot("Normal")}, false).empty())
      << "only world levels grant one";
}

TEST_F(LevelContentTest, AnEnemyKindMissingFromItsSlotIsRefused) {
  Json reward = {{"asset", "REWARD_GEMS"}};
  auto problems = Check(
      "L_KINDS", {Slot("Tuto"), Slot("Normal", {{"enemyTypes", {"Normal"}}, {"lotteryReward", reward}})});
  EXPECT_TRUE(Reports(
      problems, "slot 1 (Normal): room \"N\" holds Speed enemies, which the slot's enemyTypes do not list"));
  // The reward is supplied and Normal is listed, so the Speed enemy of the helper's room is the
  // one thing left to report.
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(LevelContentTest, ASlotTypeWithoutTemplatesIsRefused) {
  Json reward = {{"asset", "REWARD_GEMS"}};
  // The helper supplies tutorial and normal room prefabs but none for a shop, so slot 1 has
  // nothing to build from. The reward keeps the last-slot rule out of the result.
  auto problems = Check("L_SHOP", {Slot("Tuto"), Slot("Shop", {{"lotteryReward", reward}})});
  EXPECT_TRUE(Reports(problems, "slot 1 (Shop) has no room template to build from"));
}

}  // namespace
