// Analytics events carry the level id and the run's values as text attributes, in the order they are built.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/SettingsStore.h"
#include "engine/time/DateTime.h"
#include "squad/HeroManager.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

using game::TJ;
using publishertest::PublisherTest;
using Attributes = engine::AnalyticsAttributes;

class AnalyticsTest : public PublisherTest {};

TEST_F(AnalyticsTest, LevelIdIsWorldAndRoomCountedFromOne) {
  EXPECT_EQ(TJ::LevelId(), "1-1");  // nothing stored yet
  struct Case {
    int theme;
    int room;
    const char* id;
  };
  // Both stored values count from zero and each gets one added: theme 3 with room 11 gives "4-12".
  // A missing key reads as 0, which is why the empty store gives "1-1".
  for (const Case& c : {Case{1, 0, "2-1"}, Case{1, 4, "2-5"}, Case{3, 11, "4-12"}}) {
    game::ZqPlayerPrefs::SetInt("LM_CurrentTheme", c.theme);
    game::ZqPlayerPrefs::SetInt("CurrentRoomIndex", c.room);
    EXPECT_EQ(TJ::LevelId(), c.id);
  }
}

TEST_F(AnalyticsTest, FinishLevelSendsTheLevelEventThenPlayAndHero) {
  game::ZqPlayerPrefs::SetInt("LM_CurrentTheme", 1);
  game::ZqPlayerPrefs::SetInt("CurrentRoomIndex", 4);
  // The perk level comes back as the "fire" attribute of self_hero. The perks that are not stored
  // are sent as "0" and not left out.
  game::ZqPlayerPrefs::SetInt("IDPerks_FireRate_LVL", 3);
  TJ::self_play_HP = 42;
  TJ::self_play_start = 1;
  TJ::FinishLevel();

  const auto& events = engine::PublisherSdk::AnalyticsEvents();
  // An assertion that stops the test, since the lines below index the list and would read past its
  // end if an event were missing.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, "level_finish");
  EXPECT_EQ(events[0].name, "2-5");
  EXPECT_EQ(events[0].score, "");
  EXPECT_EQ(events[1].name, "self_play");
  EXPECT_EQ(events[1].attributes,
            (Attributes{{"level", "2-5"}, {"start", "1"}, {"squadmate", "0"}, {"HP", "42"}, {"pass", "1"}}));
  EXPECT_EQ(events[2].name, "self_hero");
  EXPECT_EQ(events[2].attributes, (Attributes{{"level", "2-5"},
                                              {"health", "0"},
                                              {"fire", "3"},
                                              {"attack", "0"},
                                              {"gem", "0"},
                                              {"dodge", "0"},
                                              {"outfit", ""}}));
  // With no HeroManager in the scene the event still goes out, with an empty outfit, and the gap
  // is only logged.
  EXPECT_TRUE(log().Contains("场景里面没有：HeroManager"));
}

TEST_F(AnalyticsTest, TheSquadIsCountedLiveAndTheOutfitIsTheSkinsSprite) {
  auto* squad = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
  squad->unitsAmount = 7;  // the stored squad, not what is in the room
  // The inactive unit stays in the list but is not counted, so squadmate is 2: neither the list's
  // 3 nor the stored 7.
  for (bool active : {true, true, false}) {
    auto* unit = engine::Object::Create("Unit")->AddComponent<game::UnitController>();
    unit->object().SetActive(active);
    squad->units.emplace_back(unit);
  }
  auto* hero = engine::Object::Create("Hero")->AddComponent<game::HeroManager>();
  struct Skin {
    game::skinType type;
    bool owned;
    const char* sprite;
  };
  // Going through the list, Normal and Banana are taken, the second Normal is dropped because its
  // type is already there, and VIP is dropped as not owned. Banana is then the last one left.
  for (Skin s :
       {Skin{game::skinType::Normal, true, "tile_normal"}, Skin{game::skinType::Banana, true, "tile_banana"},
        Skin{game::skinType::Normal, true, "tile_second_normal"},
        Skin{game::skinType::VIP, false, "tile_vip"}}) {
    auto* skin = engine::Object::Create("Skin")->AddComponent<game::SkinScript_Hero>();
    skin->type = s.type;
    skin->ownIt = s.owned;
    skin->nameSkin = "NAME";
    skin->spriteSkin = s.sprite;
    hero->listSkins.emplace_back(skin);
  }
  TJ::FailLevel();
  // The attributes keep the order they were added in, so index 2 is squadmate, after level and
  // start.
  EXPECT_EQ(LastEvent("self_play")->attributes[2], (std::pair<std::string, std::string>{"squadmate", "2"}));
  // The last owned skin in the manager's order, a second skin of a type already listed left out.
  EXPECT_EQ(LastEvent("self_hero")->attributes.back(),
            (std::pair<std::string, std::string>{"outfit", "tile_banana"}));
}

TEST_F(AnalyticsTest, FailLevelReportsPassZero) {
  TJ::FailLevel();
  // A level event is named by its level id, so it is looked up as "1-1", the id when nothing is
  // stored. Its type tells a failure from a finish.
  const auto* failed = LastEvent("1-1");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->type, "level_fail");
  EXPECT_EQ(LastEvent("self_play")->attributes.back(), (std::pair<std::string, std::string>{"pass", "0"}));
}

TEST_F(AnalyticsTest, RunEventsWithTheirAttributes) {
  // These statics feed more than one event: self_play_HP also fills the HP of self_solo, and
  // gameAward fills the award of both self_solo and self_bonus.
  TJ::self_play_HP = 7;
  TJ::gameRevive = 1;
  TJ::gameAward = 1;
  TJ::oT = 1;
  game::ZqPlayerPrefs::SetInt(TJ::kSoloNumberKey, 2);
  game::ZqPlayerPrefs::SetInt(TJ::kBonusNumberKey, 5);
  TJ::Self_solo();
  TJ::Self_bonus();
  TJ::Self_cards("RIFLE", "MAX");
  TJ::Ad_video_ready("rotary_mfzs");
  TJ::Ad_plaque_change("level_win");
  TJ::App_home_show();

  EXPECT_EQ(LastEvent("self_solo")->attributes,
            (Attributes{{"number", "2"}, {"HP", "7"}, {"revive", "1"}, {"pass", "0"}, {"award", "1"}}));
  EXPECT_EQ(LastEvent("self_bonus")->attributes, (Attributes{{"number", "5"}, {"OT", "1"}, {"award", "1"}}));
  EXPECT_EQ(LastEvent("self_cards")->attributes, (Attributes{{"type", "RIFLE"}, {"stage", "MAX"}}));
  EXPECT_EQ(LastEvent("ad_video_ready")->attributes, (Attributes{{"ad_pos", "rotary_mfzs"}}));
  // The two ad events name their position differently, "ad_pos" in one and "pod" in the other, so
  // their keys cannot be swapped.
  EXPECT_EQ(LastEvent("ad_plaque_change")->attributes, (Attributes{{"pod", "level_win"}}));
  ASSERT_NE(LastEvent("app_home_show"), nullptr);
  EXPECT_TRUE(LastEvent("app_home_show")->attributes.empty());
}

TEST_F(AnalyticsTest, TheGameLogGetsTheJsonOnlyWhenLoggingIsOn) {
  TJ::Self_cards("RIFLE", "2");
  EXPECT_FALSE(log().Contains("\"type\":\"RIFLE\""));
  EXPECT_NE(LastEvent("self_cards"), nullptr);  // still sent
  // The switch governs only the local log line. The event itself was sent with logging off, as the
  // check above shows.
  Configure(R"({"switches": {"LOGENABLE": true}})");
  TJ::Self_cards("RIFLE", "2");
  EXPECT_TRUE(log().Contains(R"(<color=yellow>{"type":"RIFLE","stage":"2"}</color>)"));
}

TEST_F(AnalyticsTest, EventsAreWrittenToTheAnalyticsFile) {
  ASSERT_TRUE(engine::PublisherSdk::SetDataFolder(dataDir()));
  TJ::Self_cards("SHOTGUN", "1");
  // The file is read while the data folder is still set, so each event has to reach the file by
  // the time the call that sent it returns.
  std::ifstream in(dataDir() / engine::PublisherSdk::kAnalyticsFileName);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(R"("attributes":{"type":"SHOTGUN","stage":"1"})"), std::string::npos)
      << text.str();
  // The folder is process-wide and is cleared for the next test. The check above is an EXPECT, so
  // this line runs even when the text does not match.
  engine::PublisherSdk::SetDataFolder({});
}

TEST_F(AnalyticsTest, ModeLaunchCountsOnlyAfterTheDayWasSeen) {
  // The clock is pinned so that all the launches below fall on one day, whatever the real date is.
  clock().SetLocal(engine::DateTime(2026, 3, 10, 9, 0, 0));
  TJ::gamePass = 1;
  game::ZqPlayerPrefs::SetInt(TJ::kSoloNumberKey, 4);
  game::ZqPlayerPrefs::SetInt(TJ::kEndlessNumberKey, 6);

  // The first call of the day goes to the reset: the solo count drops from 4 to 0 and gamePass
  // from 1 to 0, while the endless count stays at 6, without the 1 passed in.
  TJ::self_solo_Number(TJ::Gametype::WUJIN, 1);  // first ask of the day: only the solo counter resets
  EXPECT_EQ(TJ::gamePass, 0);
  EXPECT_EQ(TJ::_self_solo_Number(), 0);
  EXPECT_EQ(TJ::_self_endless_Number(), 6);

  // The day is now known, so each call adds to its own mode: WUJIN takes endless from 6 to 7,
  // GUIDAN takes solo from 0 to 1, and JIANGLI starts the bonus count at 1.
  TJ::self_solo_Number(TJ::Gametype::WUJIN, 1);
  TJ::self_solo_Number(TJ::Gametype::GUIDAN, 1);
  TJ::self_solo_Number(TJ::Gametype::JIANGLI, 1);
  EXPECT_EQ(TJ::_self_endless_Number(), 7);
  EXPECT_EQ(TJ::_self_solo_Number(), 1);
  EXPECT_EQ(TJ::_self_bonus_Number(), 1);
}

}  // namespace
