// The game scene with the sample content, headless: a run walks the rooms of its level by clearing them.
#include <algorithm>

#include "FlowFixture.h"
#include "economy/AchievementsManager.h"
#include "economy/LotteryManager.h"
#include "economy/RewardManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/time/Clock.h"
#include "flow/CameraController.h"
#include "flow/HelicopterController.h"
#include "flow/VirtualJoystickController.h"
#include "ui/UIController.h"

using namespace game;

namespace {

// Build index that LoadGame passes to LoadSceneNow. The retry test compares the active scene's
// index with it and expects index 1 once the player is back in the menu.
constexpr int kGameScene = 2;

// Drives whole runs through a few helpers. A test sets preferences, static mode flags or save
// files first, then calls LoadGame, then StartSession, and after that alternates ClearRoom and
// NextRoom. Everything set up beforehand has to be in place before LoadGame, because the level,
// the room and the squad found right after the load already depend on it.
class GameSceneTest : public flowtest::FlowTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it. The accessors below
  // dereference the two instances asserted here without a check of their own.
  void LoadGame() {
    world().LoadSceneNow(kGameScene);
    Frames(1);
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(LevelController::Instance);
  }
  GameManager& Run() { return *GameManager::Instance; }
  LevelController& Level() { return *LevelController::Instance; }
  // Looks the room up afresh on each call, since currentRoom is a different room after NextRoom.
  // Keep the result only while the run stays in one room.
  RoomController& Room() { return *Level().currentRoom; }
  // Reads the flag through ModeKey, so the same helper works for a Normal run and for a solo run,
  // which stores its progress under other keys.
  bool Cleared() const { return Int(GameManager::ModeKey("HasClearedRoom")) == 1; }

  // Closes whatever lottery popup the room or the level opened; its close resumes the run.
  void CloseLotteries() {
    for (LotteryManager* lottery : engine::FindObjectsOfType<LotteryManager>()) lottery->Close();
  }

  // Plays the current room until it is cleared, the way its type is cleared.
  void ClearRoom() {
    RoomController& room = Room();
    SCOPED_TRACE("slot " + std::to_string(Level().currentRoomIndex) + " room " + room.ID);
    // The flag is tested before each pass, so a room that is already cleared costs no frames. The
    // limit of 1200 frames makes a room that never clears fail the assertion below instead of
    // hanging the test.
    for (int frame = 0; frame < 1200 && !Cleared(); ++frame) {
      CloseLotteries();
      switch (room.roomType) {
        case RoomType::Normal:
        case RoomType::SoloRun:
        case RoomType::Wave:
          // The list is asked for again on every frame, so enemies that become active later, as in
          // a wave, are killed too. Inactive ones are passed over until then.
          for (EnemyController* enemy : room.enemiesManager->AllEnemies())
            if (enemy->object().activeInHierarchy()) Kill(enemy);
          break;
        case RoomType::Boss:   // the boss's death
        case RoomType::Wheel:  // the wheel's claim
          room.RoomClearedCallback();
          break;
        // Other types, the tutorial room among them, get nothing but frames and have to clear by
        // themselves. A new type that needs an action to clear must get its own case here, or the
        // loop runs out.
        default:
          break;
      }
      Frames(1);
    }
    ASSERT_TRUE(Cleared());
  }

  // What the extraction does once the squad stands in the zone: the next room is built and the run resumes.
  void NextRoom() {
    // Taken before Transport, which moves the index on. All the checks below count from this
    // value.
    int from = Level().currentRoomIndex;
    Frames(70);  // a cleared room's lottery opens a second later
    CloseLotteries();
    ASSERT_TRUE(HelicopterController::Instance);
    EXPECT_TRUE(Room().hasCalledHelico);
    // Called directly, so the squad does not have to walk into the zone and the helicopter does
    // not have to be waiting there.
    HelicopterController::Instance->Transport();
    // Waits for both conditions, because the index can already show the new room while the run is
    // not playing yet. The two assertions after the loop tell which of them was missing.
    for (int frame = 0; frame < 120 && !(Level().currentRoomIndex == from + 1 && Run().IsPlaying()); ++frame)
      Frames(1);
    ASSERT_EQ(Level().currentRoomIndex, from + 1);
    ASSERT_TRUE(Run().IsPlaying());
    // These are the plain keys of a Normal run. A solo run leaves CurrentRoomIndex at 0, so its
    // test repeats the steps of this helper instead of calling it.
    EXPECT_EQ(Int("CurrentRoomIndex"), from + 1);
    EXPECT_EQ(Str("CurrentRoomID"), Room().ID);
    // The flag has to be down again for the new room. If it stayed up, the next ClearRoom would
    // leave its loop at once and pass without playing anything.
    EXPECT_FALSE(Cleared());
  }
};

TEST_F(GameSceneTest, AFirstRunPlaysTheTutorialLevelThenTheFirstWorld) {
  LoadGame();
  EXPECT_EQ(Level().object().name(), "Level_Tuto(Clone)");
  EXPECT_EQ(Run().CurrentGameState, GameState::INITIAL_STATE);
  EXPECT_EQ(Room().ID, "TUTO_01");
  EXPECT_TRUE(UnitsManager::Instance->initialized);
  Run().StartSession(1);
  ClearRoom();
  NextRoom();
  EXPECT_EQ(Room().ID, "NORMAL_A");
  // The label counts from one while currentRoomIndex counts from zero: index 1 of two rooms reads
  // 2/2.
  EXPECT_EQ(UIController::Instance->roomProgressText->text, "ROOM 2/2");
  ClearRoom();
  EXPECT_EQ(Run().CurrentGameState, GameState::LEVEL_SUCCESS);
  ASSERT_TRUE(RewardManager::Instance);
  EXPECT_EQ(RewardManager::Instance->reward->title, "RIFLE");

  // The recap's continue control after the last room.
  LevelManager::Instance->LevelUp();
  EXPECT_EQ(LevelManager::GetPlayerPrefCurrentTheme(), 1);
  EXPECT_EQ(LevelManager::GetPlayerPrefCumulativeLevel(), 1);

  // The second load picks up what LevelUp stored: theme 1 and cumulative level 1 now lead to the
  // first world's level instead of the tutorial.
  LoadGame();
  EXPECT_EQ(Level().object().name(), "Level_W1_L1(Clone)");
  EXPECT_EQ(Run().CurrentGameState, GameState::PAUSED) << "the start lottery of a squad of one";
  CloseLotteries();
  EXPECT_TRUE(Run().IsPlaying());
  Run().StartSession(1);
  const int slots = static_cast<int>(Level().roomsSetup.size());
  for (int slot = 0; slot < slots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ASSERT_EQ(Level().currentRoomIndex, slot);
    ClearRoom();
    // The last slot has no room after it. Clearing it ends the run in LEVEL_SUCCESS, so no
    // helicopter is called upon there.
    if (slot + 1 < slots) NextRoom();
  }
  EXPECT_EQ(Run().CurrentGameState, GameState::LEVEL_SUCCESS);
  EXPECT_EQ(RewardManager::Instance->reward->title, "GEMS");
}

TEST_F(GameSceneTest, TheTutorialsFightIsWonByTheSquadsOwnFireAgainstEnemiesThatFightBack) {
  // The saved amounts leave the hero out: two units, both rifles, make the squad of three asserted
  // below.
  SetInt("UnitsAmount", 2);
  SetInt("RiflesAmount", 2);
  LoadGame();
  Run().StartSession(1);
  ClearRoom();
  NextRoom();
  ASSERT_EQ(Room().roomType, RoomType::Normal);
  // Read before the fight, because the amount falls to 0 as the room is cleared. It is compared
  // with EnemiesKilled at the end.
  const int enemies = Room().enemiesManager->currentEnemiesAmount;
  ASSERT_GT(enemies, 0);
  UnitsManager& squad = *UnitsManager::Instance;
  ASSERT_EQ(squad.units.size(), 3u);
  VirtualJoystickController* stick = engine::FindObjectOfType<VirtualJoystickController>();
  ASSERT_TRUE(stick);
  // With the component switched off, the loop below can write its input by hand and stand in for
  // the finger.
  stick->SetEnabled(false);

  // The player walks the squad on while no enemy is near and stops to let it fight.
  bool chased = false;
  const float full = squad.maxHealthPoints;
  float lowest = squad.HealthPoints();
  // Ends on a cleared room, on a run that is no longer playing, such as a lost one, or after 3600
  // frames. Only the first of these passes the checks below.
  for (int frame = 0; frame < 60 * 60 && !Cleared() && Run().IsPlaying(); ++frame) {
    bool near = false;
    for (EnemyController* enemy : Room().enemiesManager->AllEnemies()) {
      // One enemy closer than 7 units to the squad's middle is enough to stop the walk: at 6.9 the
      // input is zero, at 7.0 it is still full ahead.
      near = near || glm::distance(enemy->transform().position(), squad.GetMiddlePosition()) < 7.0f;
      chased = chased || enemy->CurrentState() == EnemyController::State::Chasing;
    }
    stick->input = near ? glm::vec2(0.0f) : glm::vec2(0.0f, 1.0f);
    // Keeps the minimum over all frames, so a wound that heals before the end still counts as
    // damage.
    lowest = std::min(lowest, squad.HealthPoints());
    Frames(1);
  }
  EXPECT_TRUE(Cleared());
  EXPECT_EQ(Int("EnemiesKilled"), enemies);
  EXPECT_TRUE(chased) << "the enemies ran at the squad";
  EXPECT_LT(lowest, full) << "and hurt it";
  EXPECT_FALSE(squad.units.empty());
  ASSERT_TRUE(CameraController::Instance);
  EXPECT_EQ(CameraController::Instance->targets.size(), squad.units.size()) << "the camera frames the squad";
}

TEST_F(GameSceneTest, EveryRoomSendsTheLevelStartOnce) {
  // Theme 1 with cumulative level 1 starts in the first world and skips the tutorial.
  SetInt(LevelManager::Key_CurrentTheme, 1);
  SetInt(LevelManager::Key_CumulativeLevel, 1);
  SetInt("UnitsAmount", 3);  // no start lottery
  auto starts = [] {
    int n = 0;
    // Counts over the whole event list each time, so the result is a running total and not the
    // number since the last call.
    for (const auto& e : engine::PublisherSdk::AnalyticsEvents()) n += e.type == "level_start";
    return n;
  };
  LoadGame();
  Run().StartSession(1);
  EXPECT_EQ(starts(), 1);
  const int slots = static_cast<int>(Level().roomsSetup.size());
  ASSERT_GT(slots, 1);
  for (int slot = 0; slot < slots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ClearRoom();
    if (slot + 1 < slots) NextRoom();
    // With three slots the totals are 2, 3 and 3: each move to a next room adds one event, and
    // clearing the last room adds none.
    EXPECT_EQ(starts(), slot + 1 < slots ? slot + 2 : slots) << "panels shown in a run send none";
  }
  EXPECT_EQ(Run().CurrentGameState, GameState::LEVEL_SUCCESS);
}

TEST_F(GameSceneTest, WinningTheFirstLevelAdvancesItsAchievement) {
  SetInt(LevelManager::Key_CurrentTheme, 1);
  SetInt(LevelManager::Key_CumulativeLevel, 1);
  SetInt("UnitsAmount", 3);    // no start lottery
  AchievementsSaveData today;  // the rooms goal is among today's dailies
  // The file must carry today's day number and be written before LoadGame, so that the manager
  // starts with these three dailies and Find returns the rooms goal.
  today.dayLastRefresh = engine::Clock::Current().LocalNow().DayOfYear();
  today.dailyAchievementsIDs = {"10_ROOMS_PLAYED_DAILY", "ENEMIES_KILLED_DAILY", "GOLD_SPENT_INGAME_DAILY"};
  const auto stream = today.Serialize();
  ASSERT_TRUE(
      engine::Files::WriteAll(dataDir() / "Achievements.dat", std::string(stream.begin(), stream.end())));
  LoadGame();
  ASSERT_TRUE(AchievementsManager::Instance);
  // References, so the checks after the run see the progress as it has grown. After the relaunch
  // the test asks the new manager instead of using them.
  const auto& rooms = *AchievementsManager::Instance->Find("10_ROOMS_PLAYED_DAILY");
  const auto& waves = *AchievementsManager::Instance->Find("WAVE_ROOM_COMPLETED");
  EXPECT_EQ(waves.currentProgress, 0);
  Run().StartSession(1);
  const int slots = static_cast<int>(Level().roomsSetup.size());
  int waveRooms = 0;
  for (int slot = 0; slot < slots; ++slot) {
    // Counted before the room is left, since Room() means the next one after NextRoom.
    waveRooms += Room().roomType == RoomType::Wave;
    ClearRoom();
    if (slot + 1 < slots) NextRoom();
  }
  ASSERT_EQ(Run().CurrentGameState, GameState::LEVEL_SUCCESS);
  // Without a wave room the comparison below would hold as 0 == 0 and prove nothing.
  ASSERT_GT(waveRooms, 0);
  EXPECT_EQ(waves.currentProgress, waveRooms) << "one for each wave room of the level";
  EXPECT_EQ(rooms.currentProgress, slots) << "one for each room played";
  EXPECT_GT(AchievementsManager::Instance->GetClaimableCount(), 0);
  Relaunch();
  flowtest::ResetFlowStatics();
  LoadGame();
  EXPECT_EQ(AchievementsManager::Instance->Find("WAVE_ROOM_COMPLETED")->currentProgress, waveRooms)
      << "kept in the file";
}

TEST_F(GameSceneTest, TheFixedLevelPlaysTheRoomsPlacedInIt) {
  SetInt(LevelManager::Key_CurrentTheme, 1);
  // The level index counts from zero within its world, so 1 stands for Level_W1_L2.
  SetInt(LevelManager::Key_CurrentLevel, 1);
  SetInt(LevelManager::Key_CumulativeLevel, 2);
  SetInt("UnitsAmount", 3);
  LoadGame();
  EXPECT_EQ(Level().object().name(), "Level_W1_L2(Clone)");
  EXPECT_EQ(Room().ID, "FIXED_0");
  Run().StartSession(1);
  ClearRoom();
  NextRoom();
  EXPECT_EQ(Room().ID, "FIXED_1");
  ClearRoom();
  EXPECT_EQ(Run().CurrentGameState, GameState::LEVEL_SUCCESS);
  LevelManager::Instance->LevelUp();
  EXPECT_EQ(LevelManager::GetPlayerPrefCurrentTheme(), 2) << "the world's last level leads to the next world";
}

TEST_F(GameSceneTest, ARelaunchRestoresTheSavedRoomCleared) {
  SetInt(LevelManager::Key_CurrentTheme, 1);
  SetInt(LevelManager::Key_CumulativeLevel, 1);
  SetInt("UnitsAmount", 3);  // no start lottery
  LoadGame();
  Run().StartSession(1);
  ClearRoom();
  NextRoom();
  ASSERT_EQ(Room().roomType, RoomType::Normal);
  std::string id = Room().ID;
  // The second room is cleared but not left. The saved state is therefore index 1 with the cleared
  // flag up, which is what the relaunch has to restore: the same room, without enemies.
  ClearRoom();

  Relaunch();
  flowtest::ResetFlowStatics();
  LoadGame();
  EXPECT_EQ(Level().currentRoomIndex, 1);
  EXPECT_EQ(Room().ID, id);
  EXPECT_EQ(Room().enemiesManager->currentEnemiesAmount, 0);
  Frames(1);
  EXPECT_TRUE(Room().hasCalledHelico) << "the cleared room calls the helicopter again";
}

TEST_F(GameSceneTest, RetryReloadsTheGameSceneAfterItsDelayAndGiveUpGoesToTheMenu) {
  LoadGame();
  // The Ref turns false once its manager is destroyed, which is how the test sees that the scene
  // was really reloaded.
  engine::Ref<GameManager> first = GameManager::Instance;
  Run().StartSession(1);
  Run().Retry(0.5f);
  Frames(10);
  EXPECT_TRUE(first) << "not before the delay";
  Frames(40);
  EXPECT_FALSE(first);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(Run().CurrentGameState, GameState::INITIAL_STATE);
  EXPECT_EQ(world().activeScene().buildIndex(), kGameScene);
  // Past the tutorial, so that the menu keeps the player; the way back goes through the closing overlay.
  SetInt("PlayedV10.0", 1);
  SetInt("LM_CumulativeLevel", 1);
  // Run() now gives the manager of the reloaded scene. The menu is not there after 10 frames, but
  // has to be after 40.
  Run().BackToMainMenu(false);
  Frames(10);
  EXPECT_EQ(world().activeScene().buildIndex(), kGameScene);
  Frames(30);
  EXPECT_EQ(world().activeScene().buildIndex(), 1);
}

// One row of the table below: the static flags and the season to set before loading, then the
// level object's name and the ID of its first room.
struct ModeCase {
  GameMode mode;
  bool seasonal;
  SeasonalEventType season;
  const char* level;
  const char* room;
};

TEST_F(GameSceneTest, EveryModePlaysItsOwnLevel) {
  const ModeCase cases[] = {
      {GameMode::GoldRoom, false, SeasonalEventType::None, "Level_GoldRoom(Clone)", "GOLD_01"},
      {GameMode::Endless, false, SeasonalEventType::None, "Level_Endless(Clone)", "ENDLESS_01"},
      {GameMode::Endless, true, SeasonalEventType::Halloween, "Level_Endless_Halloween(Clone)", "ENDLESS_01"},
      {GameMode::Endless, true, SeasonalEventType::Christmas, "Level_Endless_Christmas(Clone)", "ENDLESS_01"},
      {GameMode::SoloRun, false, SeasonalEventType::None, "Level_SoloRun(Clone)", "TUTO_01"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.level);
    GameManager::gameMode = c.mode;
    GameManager::isSeasonalVariant = c.seasonal;
    // Created before the load, so that the season is known when the seasonal variant picks its
    // level.
    engine::Object* season = engine::Object::Create("Season");
    season->AddComponent<SeasonalEventManager>()->currentSeasonalEventType = c.season;
    LoadGame();
    EXPECT_EQ(Level().object().name(), c.level);
    ASSERT_TRUE(Level().currentRoom);
    EXPECT_EQ(Room().ID, c.room);
    EXPECT_EQ(Level().currentRoomIndex, 0);
    // Removed before the next pass creates its own manager with another season.
    engine::DestroyImmediate(&SeasonalEventManager::Instance->object());
  }
}

TEST_F(GameSceneTest, ASoloRunWalksItsGeneratedRoomsUnderItsOwnKeys) {
  GameManager::gameMode = GameMode::SoloRun;
  LoadGame();
  Run().StartSession(1);
  const int slots = static_cast<int>(Level().roomsSetup.size());
  for (int slot = 0; slot < slots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ClearRoom();
    if (slot + 1 < slots) {
      Frames(70);
      CloseLotteries();
      HelicopterController::Instance->Transport();
      // A fixed wait in place of NextRoom's loop; the index has to have moved on by then.
      Frames(60);
      ASSERT_EQ(Level().currentRoomIndex, slot + 1);
      EXPECT_EQ(Int("SoloRunCurrentRoomIndex"), slot + 1);
    }
  }
  EXPECT_EQ(Run().CurrentGameState, GameState::LEVEL_SUCCESS);
  EXPECT_NE(Int("HasClearedRoom"), 1) << "the Normal run's room stays as it was";
  EXPECT_EQ(Int("CurrentRoomIndex"), 0);
}

}  // namespace
