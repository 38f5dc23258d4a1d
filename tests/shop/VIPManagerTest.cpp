// The VIP flag: stored under "IsVIP", announced only on a change, one instance for the application.
#include "shop/VIPManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
#include "engine/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

using game::VIPManager;

class VIPManagerTest : public testing_support::WorldTest {
 protected:
  VIPManagerTest() { game::ZqPlayerPrefs::ClearCaches(); }
  ~VIPManagerTest() override { game::ZqPlayerPrefs::ClearCaches(); }

  // A manager with a listener that records each announcement and what isVIP read while it ran.
  VIPManager* Make() {
    VIPManager* vip = engine::Object::Create("VIP")->AddComponent<VIPManager>();
    vip->OnVIPStateChanged.Add([this, vip](bool state) {
      heard.push_back(state);
      fieldDuringCall.push_back(vip->isVIP);
    });
    return vip;
  }

  std::vector<bool> heard;
  std::vector<bool> fieldDuringCall;
};

TEST_F(VIPManagerTest, SetVipAnnouncesChangesOnlyAndStores) {
  VIPManager* vip = Make();
  Frames(1);
  EXPECT_TRUE(vip->isInitialized);
  EXPECT_TRUE(heard.empty());

  vip->SetVIP(true);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(fieldDuringCall, std::vector<bool>{false});  // listeners see the old field, the new argument
  EXPECT_TRUE(vip->isVIP);
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("IsVIP", -1), 1);

  vip->SetVIP(true);  // no change: nothing heard, still stored
  EXPECT_EQ(heard.size(), 1u);

  vip->SetVIP(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("IsVIP", -1), 0);
}

TEST_F(VIPManagerTest, AStoredVipIsAnnouncedAtStart) {
  game::ZqPlayerPrefs::SetInt("IsVIP", 1);
  VIPManager* vip = Make();
  EXPECT_FALSE(vip->isInitialized);
  Frames(1);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(vip->isVIP);
}

TEST_F(VIPManagerTest, AStoredValueOtherThanZeroOrOneIsIgnored) {
  game::ZqPlayerPrefs::SetInt("IsVIP", 7);
  VIPManager* vip = Make();
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(vip->isVIP);
  EXPECT_TRUE(vip->isInitialized);
}

TEST_F(VIPManagerTest, ALaterCopyRemovesItselfAndTheFirstKeepsItsState) {
  VIPManager* first = Make();
  Frames(1);
  first->SetVIP(true);
  engine::Object::Create("VIP 2")->AddComponent<VIPManager>();
  Frames(2);
  EXPECT_EQ(VIPManager::Instance.get(), first);
  EXPECT_EQ(engine::FindObjectsOfType<VIPManager>().size(), 1u);
  EXPECT_TRUE(first->isVIP);
  EXPECT_EQ(first->OnVIPStateChanged.Count(), 1u);

  world().LoadSceneNow(1);  // survives a scene load
  EXPECT_EQ(VIPManager::Instance.get(), first);
}

}  // namespace
