// The ad bridge: placement names, the gates in front of interstitials, the bonus an interstitial may pay,
// and the room kept for the banner.
#include <gtest/gtest.h>

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "shop/VIPManager.h"
#include "tests/publisher/AdsFixture.h"

namespace {

using game::RUZURE::AdManager;
using game::RUZURE::ADNAME;
using game::RUZURE::ADNAMEName;
using publishertest::AdsTest;
using publishertest::CountCalls;

TEST_F(AdsTest, PlacementNamesMapToTheirPositions) {
  // Placement to position is many to one: both free-upgrade shops share dj_mfzs, so a position
  // cannot be turned back into its placement. The last four rows must all fall through to NONE,
  // for wrong case, a trailing space, empty text and an unknown name.
  const struct {
    const char* placement;
    ADNAME position;
  } cases[] = {
      {"UpgradeSquadPanel:Refresh", ADNAME::upgrade_dj_mfzs},
      {"REWARDED_SPEED_LOOTBOX", ADNAME::box_mfzs},
      {"BUBBLE_REWARDED:CARD", ADNAME::fast_mfzs},
      {"InGameShopFreeUpgrade", ADNAME::dj_mfzs},
      {"BlackMarketFreeUpgrade", ADNAME::dj_mfzs},
      {"GOLD ROOM:ExtendTime", ADNAME::buff_mfzs},
      {"xuanzejiangli", ADNAME::coin_mfzs},
      {"RefreshShopPart:SquadCards", ADNAME::item_mfzs},
      {"addonekey", ADNAME::NONE},  // the match is case-sensitive
      {"AddOneKey ", ADNAME::NONE},
      {"", ADNAME::NONE},
      {"BoostYourSquad", ADNAME::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AdManager::Instance().GetAdName(c.placement), c.position) << '"' << c.placement << '"';
  EXPECT_EQ(ADNAMEName(ADNAME::NONE), "NONE");
  EXPECT_EQ(ADNAMEName(ADNAME::revive_video), "revive_video");
  // Pins the enumerator's number, so an entry added or removed before it fails here instead of
  // silently shifting the values.
  EXPECT_EQ(static_cast<int>(ADNAME::revive_video), 39);
}

TEST_F(AdsTest, InterstitialsStopForTheNoAdsKeyTheDebugSwitchAndTheLevelRule) {
  // The room index counts from zero while minLevel counts levels from one. Room 1 is level 2,
  // below 3, so level_win stays shut; room 2 is level 3 and opens. The last row shows that the
  // rule leaves restart_game alone even on level 1.
  const struct {
    const char* what;
    const char* config;
    int noAds;
    int room;  // "CurrentRoomIndex"; the publisher's rule lets level_win show from level 3 on
    ADNAME position;
    bool opened;
  } cases[] = {
      {"plain", "{}", 0, 0, ADNAME::restart_game, true},
      {"no ads bought", "{}", 1, 0, ADNAME::restart_game, false},
      {"no ads bought, banner", "{}", 1, 0, ADNAME::banner, false},
      {"ad debug", R"({"switches": {"ISADDEBUG": true}})", 0, 0, ADNAME::restart_game, false},
      {"level rule, early level", R"({"ads": {"minLevel": 3}})", 0, 1, ADNAME::level_win, false},
      {"level rule, late enough", R"({"ads": {"minLevel": 3}})", 0, 2, ADNAME::level_win, true},
      {"level rule, other position", R"({"ads": {"minLevel": 3}})", 0, 0, ADNAME::restart_game, true},
  };
  for (const auto& c : cases) {
    Configure(c.config);
    // Several rows open restart_game, so the records are cleared before each one; otherwise the
    // open from the first row would be counted in the rows that expect none. Both stored keys are
    // rewritten per row for the same reason.
    engine::PublisherSdk::ClearRecords();
    game::ZqPlayerPrefs::SetInt(AdManager::kNoAdsKey, c.noAds);
    game::ZqPlayerPrefs::SetInt("CurrentRoomIndex", c.room);
    AdManager::Instance().OpenAd(c.position);
    EXPECT_EQ(CountCalls("OpenAd", std::string(ADNAMEName(c.position))), c.opened ? 1 : 0) << c.what;
  }
}

TEST_F(AdsTest, AnInterstitialWithThePlaqueStatusPaysOneHundredGoldOnce) {
  Configure(R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0, "rewardStatus": 1}})");
  game::CurrencyManager* wallet = Wallet();
  // The check is on the difference, so the test does not depend on how much gold a new wallet
  // starts with.
  const int start = wallet->totalCurrency;
  Ready("pause");
  Ready("banner");
  // Both ads are loaded and both are opened, yet the total may rise by 100 only, not 200.
  AdManager::Instance().OpenAd(ADNAME::banner);
  AdManager::Instance().OpenAd(ADNAME::pause);
  EXPECT_EQ(wallet->totalCurrency, start);  // paid when the ad ends, not when it opens
  Frames(3);
  EXPECT_EQ(wallet->totalCurrency, start + 100);
  ASSERT_NE(LastEvent("ad_plaque_change"), nullptr);
  // More frames after the payment show that the finished ad does not pay a second time.
  Frames(10);
  EXPECT_EQ(wallet->totalCurrency, start + 100);

  Configure(kFastAds);  // no plaque status: nothing extra
  Ready("pause");
  AdManager::Instance().OpenAd(ADNAME::pause);
  Frames(3);
  EXPECT_EQ(wallet->totalCurrency, start + 100);
}

TEST_F(AdsTest, AReadyAnswerIsKeptButANotReadyOneIsAskedAgain) {
  // The fixture empties the readiness cache, so this first question really reaches a publisher
  // that has nothing to offer. The same position turning true below proves that the refusal was
  // not stored.
  Configure(R"({"ads": {"fill": false}})");
  EXPECT_FALSE(AdManager::Instance().IsAdReady(ADNAME::box_mfzs));
  Configure(kFastAds);
  Ready("box_mfzs");
  EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::box_mfzs));
  Configure(R"({"ads": {"fill": false}})");
  EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::box_mfzs));  // remembered for the process
  EXPECT_EQ(LastEvent("ad_video_ready")->attributes.front().second, "box_mfzs");
}

TEST_F(AdsTest, TheBannerSpaceIsKeptUnlessAdsAreOffForThePlayer) {
  const struct {
    bool noAds;
    bool vip;
    float offset;
  } cases[] = {{false, false, 100}, {true, false, 0}, {false, true, 0}};
  for (const auto& c : cases) {
    game::UserConfig::SetNoAds(c.noAds);
    // Both settings are stored before the two managers are created, so they are already in place
    // when either one starts.
    game::ZqPlayerPrefs::SetInt(game::VIPManager::kVIPKey, c.vip ? 1 : 0);
    game::VIPManager* vip = engine::Object::Create("VIP")->AddComponent<game::VIPManager>();
    // No row expects -1, so a manager that never writes the offset fails even in the rows that
    // expect 0.
    game::UIController::lastBottomOffsetPIXELS = -1;
    game::MonetizationManager* manager = Monetization();
    // Without an interface frame the height waits for the next frame to apply it.
    EXPECT_EQ(game::UIController::lastBottomOffsetPIXELS, c.offset) << c.noAds << c.vip;
    // Both managers go at once, not at the end of a frame, so the next row never runs beside those
    // of the previous one.
    engine::DestroyImmediate(&manager->object());
    engine::DestroyImmediate(&vip->object());
  }
}

TEST_F(AdsTest, TheInterstitialBookingKeepsItsSpacing) {
  game::MonetizationManager* manager = Monetization();
  manager->ShowInterstitial("unit");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Interstitial will not be showed for a configuration reason"));
  EXPECT_EQ(manager->interstitialTotalCount, 0);
  // Frames run at 60 to the second, so this is 31 seconds of game time. The first request comes
  // right after the manager starts and is refused without being counted; the second falls outside
  // the spacing and raises both the session count and the stored total.
  Frames(31 * 60);
  manager->ShowInterstitial("unit");
  EXPECT_EQ(manager->interstitialSessionCount, 1);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::MonetizationManager::kInterstitialTotalKey, 0), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
