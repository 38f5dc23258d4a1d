// The season pass: the season's file across restarts (read back field by field through the strict reader),
// a damaged or oversized file, the season chosen at waking, level-up chains, skips, claims once per step
// and per track, and the jackpot's pours and claim.
#include "economy/BattlePassManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassDisplayer.h"
#include "economy/BattlePassDynamicUILock.h"
#include "economy/BattlePassItemDisplayer.h"
#include "economy/CurrencyManager.h"
#include "economy/JackpotManager.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/ui/Text.h"
#include "publisher/VQToolTimeManager.h"
#include "shop/PurchaseValidationController.h"
#include "support/TestWorld.h"
#include "ui/HintPanel.h"

namespace {

using game::BattlePass;
using game::BattlePassData;
using game::BattlePassManager;
using game::BattlePassSave;
using game::CurrencyType;
using game::ZqPlayerPrefs;
using RewardType = BattlePassData::Item::RewardType;

// Fixture for the season pass without a shipped scene. A test stores what it needs in preferences
// or the season's file, builds a screen if a level-up has to play, and only then calls Wake, since
// the manager picks its season and reads its file while waking. The clock starts at noon on 1
// March 2026, which the day counts in the tests rely on.
class SeasonPassTest : public testing_support::WorldTest {
 protected:
  SeasonPassTest() {
    ZqPlayerPrefs::ClearCaches();
    SetNow(engine::DateTime(2026, 3, 1, 12, 0, 0));
  }
  // These statics outlive the test's world, so they are put back for whichever test runs next.
  ~SeasonPassTest() override {
    ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
    game::BattlePassItemDisplayer::isUnlock = false;
  }

  // The device clock, which the day counts follow while no network date is known.
  void SetNow(engine::DateTime local) {
    // The time manager's statics are reset after the clock is set, so that no time remembered from
    // before the change is used.
    clock().SetLocal(local);
    game::VQToolTimeManager::ResetStatics();
  }

  // A season of `steps` steps of 100 experience each; the free track gives 10 gold per step, the premium
  // track 5 gems.
  BattlePass* Season(const std::string& id, int steps = 4, int duration = 30) {
    // The world's asset table takes ownership, and the returned pointer lives as long as that
    // world. The number of assets is part of the key, so a second season with the same id gets an
    // entry of its own instead of destroying the first.
    auto season = std::make_unique<BattlePass>();
    season->id = id;
    season->duration = duration;
    season->extraStepsRequiredXP = 100;
    season->extraStepsGoldsReward = 1000;
    for (int i = 0; i < steps; ++i) {
      BattlePassData::Step step;
      step.freeItem.type = RewardType::GOLD;
      step.freeItem.quantity = 10;
      step.premiumItem.type = RewardType::GEMS;
      step.premiumItem.quantity = 5;
      season->steps.push_back(step);
    }
    BattlePass* asset = season.get();
    world().assets()["Season_" + id + std::to_string(world().assets().size())] = std::move(season);
    return asset;
  }

  // A manager waking with these seasons, as a scene would bring it.
  BattlePassManager* Wake(std::vector<BattlePass*> seasons, int current = 0) {
    // Built inactive because the manager chooses its season as it wakes: the list and the current
    // index must be there first. The frame after activation lets its start-up finish.
    engine::Object* object = engine::Object::Create("BattlePassManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<BattlePassManager>();
    for (BattlePass* season : seasons) manager->battlePassDatas.emplace_back(season);
    manager->currentSeasonIndex = current;
    object->SetActive(true);
    Frames(1);
    return manager;
  }

  // A relaunch: a killed app gets no quit step. The seasons of the next waking belong to the new world.
  void Restart() {
    // Stored preferences and season files survive this, while objects and seasons do not. Loops
    // that restart between cases therefore delete the season file themselves, and pointers from
    // before the call must not be used.
    Relaunch();
    ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
  }

  std::filesystem::path File(const std::string& id) const { return dataDir() / ("BattlePassProgress_" + id + ".dat"); }
  // Reads the file itself, not the manager's memory, so it shows what was really written. A
  // missing file fails the test and gives a default record, which lets the remaining checks run.
  BattlePassSave Saved(const std::string& id) const {
    const auto bytes = engine::Files::ReadAll(File(id));
    EXPECT_TRUE(bytes) << File(id);
    if (!bytes) return {};
    return BattlePassSave::Deserialize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  }
  void Write(const std::string& id, const BattlePassSave& save) {
    const auto stream = save.Serialize();
    ASSERT_TRUE(engine::Files::WriteAll(File(id), std::string_view(reinterpret_cast<const char*>(stream.data()),
                                                                   stream.size())));
  }
  // Progress and previous progress are equal, as if all experience had already been shown. The
  // number of entries is free, so a file can disagree with its season about the number of steps;
  // entries start out uncollected.
  static BattlePassSave Record(int level, int progress, double start, size_t entries) {
    BattlePassSave save;
    save.level = level;
    save.progress = save.previousProgress = progress;
    save.previousDateInMilliseconds = start;
    save.battlePassStepSaves.resize(entries);
    return save;
  }
  double Ms(engine::DateTime local) const { return BattlePassManager::MillisecondsSinceEpoch(local); }

  // The amounts are stored before the component is added, so the wallet wakes with them.
  game::CurrencyManager* Wallet(int gold, int gems) {
    ZqPlayerPrefs::SetInt(game::CurrencyManager::kGoldKey, gold);
    ZqPlayerPrefs::SetInt(game::CurrencyManager::kGemsKey, gems);
    return engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
  }

  // The smallest pass screen: a lock without an animation, so a level-up plays at once.
  game::BattlePassDisplayer* Screen() {
    // Call this before Wake: the manager finds the displayer while waking. Without one, LevelUp
    // has no unlock to play and the level stays as it was.
    engine::Object* screen = engine::Object::Create("Screen");
    auto* displayer = screen->AddComponent<game::BattlePassDisplayer>();
    auto* lock = engine::Object::Create("Lock", screen)->AddComponent<game::BattlePassDynamicUILock>();
    lock->battlePassDisplayer = displayer;
    displayer->dynamicLock = lock;
    return displayer;
  }
  // Called after Wake, with one frame run before the jar is used so that it can read its stored
  // amount.
  game::JackpotManager* Jar(game::BattlePassDisplayer& screen) {
    auto* jar = engine::Object::Create("Jar", &screen.object())->AddComponent<game::JackpotManager>();
    screen.jackpot = jar;
    return jar;
  }

  game::BattlePassItemDisplayer* Cell(BattlePassManager& pass, int row, bool premium) {
    auto* cell = engine::Object::Create("Cell")->AddComponent<game::BattlePassItemDisplayer>();
    const BattlePassData::Step& step = pass.battlePass->steps[static_cast<size_t>(row)];
    // Rows count from 0 and levels from 1, so at level 2 rows 0 and 1 are reached and row 3 is
    // not. The answer is handed to Setup once; a cell made before the level or the premium pass
    // changes has to be made again.
    const bool reached = row < pass.level;
    cell->Setup(premium ? step.premiumItem : step.freeItem, reached && (!premium || pass.isPremium), row, premium);
    return cell;
  }
};

TEST_F(SeasonPassTest, ProgressSurvivesARestartThroughTheSeasonFile) {
  BattlePass* season = Season("s1");
  BattlePassManager* pass = Wake({season});
  // The first waking writes the file at once, before the season's start is known.
  BattlePassSave first = Saved("s1");
  EXPECT_EQ(first.level, 1);
  EXPECT_EQ(first.progress, 0);
  EXPECT_FALSE(first.isPremium);
  // The file still has 0 here although the manager already knows its start, checked below: the
  // date reaches the file with the next save.
  EXPECT_EQ(first.previousDateInMilliseconds, 0);
  EXPECT_EQ(first.battlePassStepSaves.size(), 4u);
  EXPECT_EQ(pass->previousDateInMilliseconds, Ms(engine::DateTime(2026, 3, 1, 12, 0, 0)));

  pass->UpdateProgress(40);
  pass->level = 3;
  pass->isPremium = true;
  pass->battlePass->steps[1].premiumItem.isCollected = true;
  pass->battlePass->steps[2].freeItem.isCollected = true;
  pass->SaveBP();

  const BattlePassSave saved = Saved("s1");
  EXPECT_EQ(saved.progress, 40);
  // UpdateProgress adds experience without moving previousProgress, so the gap between the two, 0
  // to 40 here, is what has been gained since.
  EXPECT_EQ(saved.previousProgress, 0);
  EXPECT_EQ(saved.level, 3);
  EXPECT_TRUE(saved.isPremium);
  EXPECT_EQ(saved.previousDateInMilliseconds, Ms(engine::DateTime(2026, 3, 1, 12, 0, 0)));
  ASSERT_EQ(saved.battlePassStepSaves.size(), 4u);
  EXPECT_TRUE(saved.battlePassStepSaves[1].premiumItemSave.isCollected);
  EXPECT_FALSE(saved.battlePassStepSaves[1].freeItemSave.isCollected);
  EXPECT_TRUE(saved.battlePassStepSaves[2].freeItemSave.isCollected);

  // Nine days later the 30-day season is still running. The start must stay at 1 March; taking the
  // new date instead would lengthen the season at each launch.
  SetNow(engine::DateTime(2026, 3, 10, 9, 0, 0));
  Restart();
  // A newly built season with every flag unset, so the collected flags checked below can only come
  // from the file.
  BattlePassManager* again = Wake({Season("s1")});
  EXPECT_EQ(again->progress, 40);
  EXPECT_EQ(again->level, 3);
  EXPECT_TRUE(again->isPremium);
  EXPECT_TRUE(again->battlePass->steps[1].premiumItem.isCollected);
  EXPECT_TRUE(again->battlePass->steps[2].freeItem.isCollected);
  EXPECT_FALSE(again->battlePass->steps[0].freeItem.isCollected);
  EXPECT_EQ(again->previousDateInMilliseconds, Ms(engine::DateTime(2026, 3, 1, 12, 0, 0)));
}

TEST_F(SeasonPassTest, ExperienceIsSavedWhenTheGameGoesToTheBackground) {
  BattlePassManager* pass = Wake({Season("s1")});
  pass->UpdateProgress(7);
  EXPECT_EQ(Saved("s1").progress, 0) << "kills count in memory only";
  // Going to the background is the moment to save, because a phone may end the app there without
  // any further call.
  pass->OnApplicationPause(true);
  EXPECT_EQ(Saved("s1").progress, 7);
}

TEST_F(SeasonPassTest, ADamagedFileIsKeptAsideAndTheSeasonStartsAfresh) {
  Season("s1");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // manager wakes.
  std::ofstream(File("s1"), std::ios::binary) << "not a season at all";
  BattlePassManager* pass = Wake({Season("s1")});
  EXPECT_EQ(pass->level, 1);
  EXPECT_EQ(pass->progress, 0);
  EXPECT_TRUE(log().Contains("is damaged"));
  const auto aside = testing_support::KeptAside(File("s1"));
  ASSERT_EQ(aside.size(), 1u);
  // The old bytes are kept unchanged under another name, so the fresh file written in their place
  // destroys nothing.
  EXPECT_EQ(*engine::Files::ReadAll(aside[0]), "not a season at all");
  EXPECT_EQ(Saved("s1").level, 1) << "a fresh file replaces the damaged one";
}

TEST_F(SeasonPassTest, AFileWithMoreStepsThanTheSeasonAppliesOnlyTheSeasonsSteps) {
  // Six entries for a season of four steps. The last two have no step to go to and must be ignored
  // rather than applied past the end of the list.
  BattlePassSave save = Record(2, 10, Ms(engine::DateTime(2026, 3, 1)), 6);
  for (auto& entry : save.battlePassStepSaves) entry.freeItemSave.isCollected = true;
  Write("s1", save);
  BattlePassManager* pass = Wake({Season("s1", 4)});
  EXPECT_EQ(pass->level, 2);
  for (const auto& step : pass->battlePass->steps) EXPECT_TRUE(step.freeItem.isCollected);
  pass->SaveBP();
  EXPECT_EQ(Saved("s1").battlePassStepSaves.size(), 4u) << "the next save writes the season's own steps";
}

// The current index points at the new season, and the old one is kept in two cases: it is still
// running, or it has ended with its last step reached and gold in its jar. From 1 January to 1
// March is 59 days, so a duration of 90 is still running and one of 30 is over. Level 4 is the
// last of four steps.
TEST_F(SeasonPassTest, TheSeasonChosenAtWaking) {
  const double start = Ms(engine::DateTime(2026, 1, 1));  // 59 days before now
  struct Case {
    const char* name;
    int savedLevel;
    int jackpot;
    int duration;
    const char* expected;
  };
  const Case cases[] = {
      {"running season first in the list", 1, 0, 90, "old"},
      {"ended, last step reached, gold in its jar", 4, 1, 30, "old"},
      {"ended with an empty jar", 4, 0, 30, "new"},
      {"ended before the last step", 3, 500, 30, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Both files go, because waking writes one for the chosen season and the next case would
    // otherwise read it.
    std::filesystem::remove(File("old"));
    std::filesystem::remove(File("new"));
    Write("old", Record(c.savedLevel, 0, start, 4));
    ZqPlayerPrefs::SetInt("JackpotAmountKey_old", c.jackpot);
    BattlePassManager* pass = Wake({Season("old", 4, c.duration), Season("new")}, 1);
    EXPECT_EQ(pass->battlePass->id, c.expected);
  }
}

TEST_F(SeasonPassTest, AnEndedSeasonWithGoldInItsJarRunsOverTime) {
  // Meets all the conditions for staying on an ended season: level 4 of 4, a filled jar, and 30
  // days that ran out at the end of January. The remaining time is then negative rather than held
  // at zero.
  Write("s1", Record(4, 0, Ms(engine::DateTime(2026, 1, 1)), 4));
  ZqPlayerPrefs::SetInt("JackpotAmountKey_s1", 1000);
  BattlePassManager* pass = Wake({Season("s1")});
  EXPECT_TRUE(pass->isOverTime);
  EXPECT_LT(pass->GetRemainingTime(), engine::TimeSpan::Zero());
}

TEST_F(SeasonPassTest, OneLevelUpOpensEveryStepItsExperienceCovers) {
  game::BattlePassDisplayer* screen = Screen();
  BattlePassManager* pass = Wake({Season("s1", 6)});
  ASSERT_EQ(pass->battlePassDisplayer.get(), screen);
  // At 100 a step, 250 covers two: 250 - 100 - 100 leaves 50, and the level goes from 2 to 4. Six
  // steps keep the chain short of the last one, where spare experience would go to the jar.
  pass->level = 2;
  pass->progress = 250;
  pass->LevelUp(true);  // the lock plays at once here and ends in OnLevelUp
  EXPECT_EQ(pass->level, 4);
  EXPECT_EQ(pass->progress, 50);
  EXPECT_EQ(pass->previousProgress, 50);
  EXPECT_EQ(Saved("s1").level, 4);
  EXPECT_FALSE(screen->shallAnimateUnlocking);
}

TEST_F(SeasonPassTest, TheLevelChangesOnlyWhenTheUnlockEnds) {
  BattlePassManager* pass = Wake({Season("s1")});  // no screen, so no unlock to play
  // LevelUp takes the 100 at once, 120 to 20, but raising the level is left to OnLevelUp, which
  // the unlock calls when it ends. With no screen that call never comes.
  pass->progress = 120;
  pass->LevelUp(true);
  EXPECT_EQ(pass->level, 1);
  EXPECT_EQ(pass->progress, 20);
}

TEST_F(SeasonPassTest, SkipsForGoldTakeTheStepsExperienceSkipsForGemsKeepItOnceConfirmed) {
  struct Case {
    CurrencyType currency;
    int gold, gems;
    int level, progress, gold_after, gems_after;
  };
  // All cases start with 30 experience on a step that asks for 100. Gold costs 300 and the step
  // still takes its experience, 30 - 100 = -70, so the player owes it. Gems cost 30 and leave the
  // 30 experience alone. With 29 gems, or a currency that has no skip, nothing changes.
  const Case cases[] = {
      {CurrencyType::Soft, 1000, 0, 2, -70, 700, 0},
      {CurrencyType::Hard, 0, 100, 2, 30, 0, 70},
      {CurrencyType::Hard, 0, 29, 1, 30, 0, 29},      // refused with a toast
      {CurrencyType::Seasonal, 1000, 100, 1, 30, 1000, 100},  // no skip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.currency));
    Restart();
    std::filesystem::remove(File("s1"));
    game::CurrencyManager* wallet = Wallet(c.gold, c.gems);
    Screen();
    BattlePass* season = Season("s1");
    // Index 1 is the step that a player at level 1 is about to open.
    season->steps[1].unlockCurrency = c.currency;
    season->steps[1].unlockPrice = c.currency == CurrencyType::Soft ? 300 : 30;
    BattlePassManager* pass = Wake({season});
    auto* confirmation = engine::Object::Create("Confirm")->AddComponent<game::PurchaseValidationController>();
    confirmation->popUp = engine::Object::Create("Popup", &confirmation->object());
    confirmation->price = engine::Object::Create("Price", &*confirmation->popUp)->AddComponent<engine::Text>();
    pass->progress = 30;
    pass->TryUnlockStep();
    if (c.currency == CurrencyType::Hard && c.gems >= 30) {
      EXPECT_EQ(pass->level, 1) << "gems wait for the confirmation";
      EXPECT_EQ(confirmation->price->text, "30");
      confirmation->ValidatePurchase();
      // The first call uses up the pending purchase, so the second finds none: one level and 30
      // gems, not two levels and 60.
      confirmation->ValidatePurchase();  // a double tap skips one step
    }
    EXPECT_EQ(confirmation->HasPending(), false);
    EXPECT_EQ(pass->level, c.level);
    EXPECT_EQ(pass->progress, c.progress);
    EXPECT_EQ(wallet->totalCurrency, c.gold_after);
    EXPECT_EQ(wallet->totalHardCurrency, c.gems_after);
    if (c.gems == 29) {
      // The refusal is shown to the player as a hint saying that there are not enough gems.
      EXPECT_EQ(game::HintPanel::Instance()->text->text, "钻石不足");
    }
  }
}

TEST_F(SeasonPassTest, ARewardIsCollectedOncePerStepAndTrack) {
  game::CurrencyManager* wallet = Wallet(0, 0);
  BattlePassManager* pass = Wake({Season("s1")});
  pass->level = 2;
  game::BattlePassItemDisplayer* free0 = Cell(*pass, 0, false);
  free0->Collect();
  free0->Collect();
  // The wallet is paid as the icons land, so the total is read after they have had time to arrive.
  // The second Collect came before that, which means the cell must refuse it on its own.
  Frames(120);  // the flying icons land
  EXPECT_EQ(wallet->totalCurrency, 10);
  EXPECT_TRUE(Saved("s1").battlePassStepSaves[0].freeItemSave.isCollected);
  EXPECT_FALSE(Saved("s1").battlePassStepSaves[0].premiumItemSave.isCollected);

  // The premium reward of the same row waits for the premium pass; then it is collected once too.
  game::BattlePassItemDisplayer* premium0 = Cell(*pass, 0, true);
  premium0->Collect();
  EXPECT_EQ(wallet->totalHardCurrency, 0);
  pass->GoPremium();
  // The old cell was set up as locked and does not learn of the purchase, so a new one is made for
  // the same row.
  premium0 = Cell(*pass, 0, true);
  premium0->Collect();
  premium0->Collect();
  Frames(120);
  EXPECT_EQ(wallet->totalHardCurrency, 5);
  EXPECT_TRUE(Saved("s1").battlePassStepSaves[0].premiumItemSave.isCollected);

  // A row still ahead collects nothing.
  Cell(*pass, 3, false)->Collect();
  Frames(120);
  EXPECT_EQ(wallet->totalCurrency, 10);
}

TEST_F(SeasonPassTest, KeyRewardsNeverTakeTheKeysAboveThree) {
  BattlePass* season = Season("s1");
  season->steps[0].freeItem.type = RewardType::KEY;
  // 2 held + 2 granted would be 4, and the grant stops at 3. The keys are stored at once, without
  // waiting for icons, and the previous amount is stored with the same capped value.
  season->steps[0].freeItem.quantity = 2;
  ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys", 2);
  BattlePassManager* pass = Wake({season});
  Cell(*pass, 0, false)->Collect();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0), 3);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Key_PreviousKeysAmount", 0), 3);
}

TEST_F(SeasonPassTest, EachJackpotPourTakesAPortionOfExperience) {
  struct Case {
    int reward, jarBefore, progress;
    int jarAfter, progressAfter;
  };
  // A pour costs 100 experience and is split into 20 coins of equal whole value: 1000 / 20 = 50,
  // and 1005 / 20 is also 50, so 1000 goes in. A reward below 20 makes that many coins of 1. From
  // 29990 the jar takes only 10 more, yet the full 100 experience is spent. With 230, two pours
  // leave 30.
  const Case cases[] = {
      {1000, 0, 100, 1000, 0},       // 20 coins of 50
      {15, 0, 100, 15, 0},           // 15 coins of 1
      {1005, 0, 100, 1000, 0},       // the remainder of 1005 / 20 is not poured
      {1000, 29990, 100, 30000, 0},  // the jar stops full
      {1000, 0, 230, 2000, 30},      // two pours in a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reward) + " " + std::to_string(c.jarBefore) + " " + std::to_string(c.progress));
    Restart();
    std::filesystem::remove(File("s1"));
    ZqPlayerPrefs::SetInt("JackpotAmountKey_s1", c.jarBefore);
    game::BattlePassDisplayer* screen = Screen();
    BattlePass* season = Season("s1");
    season->extraStepsGoldsReward = c.reward;
    BattlePassManager* pass = Wake({season});
    game::JackpotManager* jar = Jar(*screen);
    Frames(1);
    // OnLevelUp raises the level without taking experience itself, so all of the case's progress
    // is still there when level 4, the last, is reached and the pours begin.
    pass->level = 3;
    pass->progress = c.progress;
    pass->OnLevelUp();
    EXPECT_EQ(pass->level, 4);
    EXPECT_EQ(pass->progress, c.progressAfter) << "taken at once, before the coins land";
    Frames(120);
    EXPECT_EQ(jar->JackpotAmount(), c.jarAfter);
    EXPECT_EQ(ZqPlayerPrefs::GetInt("JackpotAmountKey_s1", 0), c.jarAfter);
  }
}

// The jar pays out in equal whole coins, so 1003 gives 1000 and keeps 3. The remainder stays in
// the jar instead of being lost or rounded up.
TEST_F(SeasonPassTest, TheJarIsClaimedOnlyAfterTheSeasonAndKeepsTheRemainder) {
  struct Case {
    int jar, gained, left;
  };
  const Case cases[] = {{30000, 30000, 0}, {1003, 1000, 3}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jar);
    Restart();
    std::filesystem::remove(File("s1"));
    game::CurrencyManager* wallet = Wallet(0, 0);
    ZqPlayerPrefs::SetInt("JackpotAmountKey_s1", c.jar);
    // Thirty days from 1 January have passed by 1 March, so the season has ended. It is also the
    // only one in the list, so it is the one woken even with an empty jar.
    Write("s1", Record(4, 0, Ms(engine::DateTime(2026, 1, 1)), 4));  // ended 29 days ago
    game::BattlePassDisplayer* screen = Screen();
    BattlePassManager* pass = Wake({Season("s1")});
    game::JackpotManager* jar = Jar(*screen);
    auto* claim = engine::Object::Create("Claim")->AddComponent<engine::Button>();
    jar->claimButton = claim;
    Frames(1);
    // The control answers once the season is over, even for an empty jar, while isOverTime also
    // needs gold in it. Claiming the empty jar must simply pay nothing.
    EXPECT_EQ(claim->interactable, true);
    EXPECT_EQ(pass->isOverTime, c.jar > 0);
    jar->CollectJackpotAnim();
    Frames(120);
    EXPECT_EQ(wallet->totalCurrency, c.gained);
    EXPECT_EQ(jar->JackpotAmount(), c.left);
  }

  // While the season runs the claim control does not answer.
  Restart();
  // Without a file the season begins at this waking, so its 30 days are still ahead and the claim
  // control must stay off.
  std::filesystem::remove(File("s1"));
  game::BattlePassDisplayer* screen = Screen();
  Wake({Season("s1")});
  game::JackpotManager* jar = Jar(*screen);
  auto* claim = engine::Object::Create("Claim")->AddComponent<engine::Button>();
  jar->claimButton = claim;
  Frames(1);
  EXPECT_FALSE(claim->interactable);
}

}  // namespace
