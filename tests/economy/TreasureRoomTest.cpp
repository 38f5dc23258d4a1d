// The treasure room of the shipped game scene, opened by its developer key: keys added and used, the chests
// and the way out the panel offers, and the road of keys.
#include <gtest/gtest.h>

#include <string>

#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/TR_ChestManager.h"
#include "economy/TR_ChestTween.h"
#include "economy/TR_KeyManager.h"
#include "economy/TR_PannelTreasureRoom_KeyDisplayer.h"
#include "economy/TR_RoadToChestRoomOverlay.h"
#include "engine/input/InputInjector.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Image.h"
#include "flow/FlowFixture.h"
#include "shop/ShopItem_Spawnable.h"

namespace {

using game::TR_ChestTween;
using game::TR_KeyManager;
using game::ZqPlayerPrefs;

// The helpers look up the panel, its parts and the chests anew on each call, so they follow
// whichever scene Room loaded last; a reference kept across two Room calls would not.
class TreasureRoomTest : public flowtest::FlowTest {
 protected:
  // The game scene with `stored` treasure keys kept from before, the room opened by its key.
  TR_KeyManager& Room(int stored) {
    game::RUZURE::DevicePerformanceDetecter::IsDetected = true;
    // Stored before the scene loads, so that its key manager starts from this count.
    ZqPlayerPrefs::SetInt(TR_KeyManager::CURRENT_TREASURE_KEY_NUMBER_KEY, stored);
    world().LoadSceneNow(2);
    Frames(2);
    EXPECT_FALSE(Panel().activeSelf()) << "the room is closed until asked for";
    // The key is held for one frame and then let go, so that a later Room call in the same test
    // makes a fresh press.
    engine::InputInjector::NextKey(engine::KeyCode::P, true);
    Frames(1);
    engine::InputInjector::NextKey(engine::KeyCode::P, false);
    Frames(2);
    EXPECT_TRUE(Panel().activeSelf());
    return *TR_KeyManager::Instance();
  }
  static engine::Object& Panel() {
    // The argument takes inactive objects into the search: Room asks for the panel while it is
    // still closed, and the result is dereferenced without a check.
    return engine::FindObjectOfType<game::TR_PannelTreasureRoom_KeyDisplayer>(true)->object();
  }
  static engine::Object& Part(const std::string& name) {
    for (engine::Object* child : Panel().children())
      if (child->name() == name) return *child;
    // An unknown name fails the test but still returns a valid object, so the caller's next check
    // does not crash. Direct children alone are searched.
    ADD_FAILURE() << name;
    return Panel();
  }
  static std::vector<TR_ChestTween*> Chests() {
    std::vector<TR_ChestTween*> chests;
    // Unqualified, this name is the helper below and not the game type.
    for (const auto& ref : TR_ChestManager().Instance()->_allChests) chests.push_back(ref.get());
    return chests;
  }
  static game::TR_ChestManager& TR_ChestManager() { return *game::TR_ChestManager::Instance(); }
  void Open(TR_ChestTween& chest) {
    chest.Action();
    Frames(40);
  }
  static int Gold() { return ZqPlayerPrefs::GetInt(game::CurrencyManager::kGoldKey, 0); }
};

TEST_F(TreasureRoomTest, OpeningTheRoomFillsTheKeysUpToTheMaximum) {
  // From 0 and from 1 the count ends at 3 with nothing refused; starting at the maximum of 3
  // leaves it there and logs one refusal.
  const struct { int stored, keys, refusals; } cases[] = {{0, 3, 0}, {1, 3, 0}, {3, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The log keeps growing over the cases, so each case compares with the count taken before its
    // own opening.
    const int refused =
        log().Count("Can't add more key : current key number would be higher than max key number");
    EXPECT_EQ(Room(c.stored).CurrentKeyNumber(), c.keys);
    EXPECT_EQ(
        log().Count("Can't add more key : current key number would be higher than max key number") - refused,
        c.refusals);
    // With 1 stored the room shows 3 keys while the store still says 1. The default of -1 tells a
    // missing entry from a stored 0.
    EXPECT_EQ(ZqPlayerPrefs::GetInt(TR_KeyManager::CURRENT_TREASURE_KEY_NUMBER_KEY, -1), c.stored)
        << "added keys are not stored";
  }
}

TEST_F(TreasureRoomTest, EachChestUsesOneKeyOnceAndTheLastKeyOffersAVideo) {
  TR_KeyManager& keys = Room(0);
  const std::vector<TR_ChestTween*> chests = Chests();
  ASSERT_EQ(chests.size(), 3u);
  int skins = 0;
  for (TR_ChestTween* chest : chests) skins += chest->GetChestType() == TR_ChestTween::ChestType::Skin;
  EXPECT_EQ(skins, 1);
  ASSERT_TRUE(TR_ChestManager().bestRewardGO) << "the best reward turns above the chests";

  const int gold = Gold();
  Open(*chests[0]);
  EXPECT_TRUE(chests[0]->HasBeenRecolted());
  EXPECT_EQ(keys.CurrentKeyNumber(), 2);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(TR_KeyManager::CURRENT_TREASURE_KEY_NUMBER_KEY, -1), 2)
      << "a used key is stored";
  Open(*chests[0]);
  EXPECT_EQ(keys.CurrentKeyNumber(), 2) << "a collected chest uses no key";
  EXPECT_TRUE(Part("Keys").activeSelf());
  EXPECT_FALSE(Part("MoreKeys").activeSelf());

  Open(*chests[1]);
  // Three keys less two chests leaves one, and this takes it to 0 with the third chest still
  // closed, the state in which more keys are offered.
  keys.UseKey();  // the last key goes elsewhere, a chest still closed
  EXPECT_EQ(keys.CurrentKeyNumber(), 0);
  EXPECT_FALSE(Part("Keys").activeSelf());
  EXPECT_TRUE(Part("MoreKeys").activeSelf());
  EXPECT_TRUE(Part("NoThanks").activeSelf());
  Open(*chests[2]);
  EXPECT_FALSE(chests[2]->HasBeenRecolted()) << "no key, nothing happens";
  // Any of the chests may hold the skin, so each opened one is asked for its type. The third is
  // left out: a payout without a key would break the sum.
  int expected = gold;
  for (TR_ChestTween* chest : {chests[0], chests[1]})
    if (chest->GetChestType() == TR_ChestTween::ChestType::Money) expected += chest->_moneyAmount;
  EXPECT_EQ(Gold(), expected);

  // From 0 this just reaches the maximum. Two keys remain after the last chest, so the key display
  // goes because no closed chest is left, not for want of keys.
  keys.AddKey(3);
  Open(*chests[2]);
  EXPECT_TRUE(TR_ChestManager().AllChestsAreUnlocked());
  EXPECT_TRUE(Part("Home").activeSelf()) << "only the way home is left";
  EXPECT_FALSE(Part("MoreKeys").activeSelf());
  EXPECT_FALSE(Part("Keys").activeSelf());
}

TEST_F(TreasureRoomTest, TheRoadsFinalStepLightsAtExactlyThreeKeys) {
  game::RUZURE::DevicePerformanceDetecter::IsDetected = true;
  world().LoadSceneNow(2);
  Frames(2);
  auto* road = engine::FindObjectOfType<game::TR_RoadToChestRoomOverlay>(true);
  ASSERT_NE(road, nullptr);
  TR_KeyManager& keys = *TR_KeyManager::Instance();
  for (int k = 0; k <= 3; ++k) {
    SCOPED_TRACE(k);
    // Written directly, past AddKey and UseKey, so Refresh has to be called by hand. At 2, steps 0
    // and 1 are lit with their trophies, while step 2 and the final step stay dark.
    keys._currentKeyNumber = k;
    road->Refresh();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(road->_roadStepsFill[static_cast<size_t>(i)]->color,
                i < k ? road->_roadStepEnabledColor : road->_roadStepDisabledColor);
      EXPECT_EQ(road->_trophysEnabled[static_cast<size_t>(i)]->activeSelf(), i < k);
    }
    EXPECT_EQ(road->_finalStepFill->color,
              k == 3 ? road->_roadStepEnabledColor : road->_roadStepDisabledColor);
  }
  keys.OpenChestRoom();
  EXPECT_FALSE(road->object().activeSelf()) << "hidden while the room is open";
}

}  // namespace
