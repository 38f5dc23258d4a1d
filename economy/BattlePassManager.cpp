/*
 * Runs one season from its asset and its save file. OnCreate chooses the season, loads its file
 * and lets Initialize start, end or show it; the file name depends on the season's id, and the
 * start date comes from the file. Level-ups travel through LevelUp, the lock's animation and
 * OnLevelUp, while rewards travel from a cell to CollectItem. Both paths change the state in
 * memory, refresh the pass screen and call SaveBP. Displayer and Widget cache the screen objects
 * that these steps share.
 */
#include "economy/BattlePassManager.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/GameCenterRemoteSave.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassDisplayer.h"
#include "economy/BattlePassItemDisplayer.h"
#include "economy/BattlePassWidget.h"
#include "economy/CurrencyManager.h"
#include "economy/GoldRoomKeys.h"
#include "economy/JackpotManager.h"
#include "economy/PackOpening.h"
#include "engine/format/NrbfError.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "flow/MainMenuManager.h"
#include "publisher/VQToolTimeManager.h"
#include "shop/CallToActionManager.h"
#include "shop/PurchaseValidationController.h"
#include "squad/HeroManager.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/HintPanel.h"

namespace game {

ENGINE_REGISTER(BattlePassManager, engine::Component, "BattlePassManager")

using RewardType = BattlePassData::Item::RewardType;

void BattlePassManager::Reflect(engine::FieldsBuilder<BattlePassManager>& b) {
  // These three values come from the scene's data; level, progress and dates are running state and
  // come from the season file instead.
  b.Field("battlePassDatas", &BattlePassManager::battlePassDatas)
      .Field("currentSeasonIndex", &BattlePassManager::currentSeasonIndex)
      .Field("startingLevel", &BattlePassManager::startingLevel);
}

// ---- waking ----

void BattlePassManager::OnCreate() {
  // Must precede LoadBP, which builds the file path from the id of the chosen season.
  ChooseSeason();
  LoadBP();
  // The newest manager wins: it has just read the file the scene change wrote.
  if (BattlePassManager* older = Instance.get(); older && older != this) engine::Destroy(&older->object());
  Instance = this;
  engine::KeepAcrossLoads(&object());
  UpdateWidgetDisplay();
  // Comes after LoadBP because a start date of 0 means a season not yet begun: run earlier, it
  // would take a running season for a new one.
  Initialize();
}

void BattlePassManager::OnStart() {
  RepairFirstSeasonSkin();
}

void BattlePassManager::OnDestroy() {
  // A replaced manager may be destroyed after the newer one has taken Instance; the test keeps it
  // from clearing its successor.
  if (Instance.get() == this) Instance = nullptr;
}

void BattlePassManager::OnApplicationPause(bool paused) {
  // A phone often ends a paused game without telling it: the experience gathered so far is kept here.
  if (paused) SaveBP();
}

void BattlePassManager::OnApplicationQuit() {
  SaveBP();
}

// Walks the seasons in list order and takes the first whose saved run is still open or whose
// jackpot is unclaimed. Without such a save, currentSeasonIndex decides. A season the player has
// begun therefore goes on even when the index already points to another one.
void BattlePassManager::ChooseSeason() {
  const BattlePass* chosen = nullptr;
  for (const auto& ref : battlePassDatas) {
    const BattlePass* season = ref.get();
    if (season == nullptr || !HasExistingSave(*season)) continue;
    const std::optional<BattlePassSave> save = ReadSave(*season);
    if (!save) continue;
    // The limit is inclusive: with a duration of 30, a season exactly 30.0 days old still runs and
    // one of 30.1 days has ended.
    if (GetElapsedTime(save->previousDateInMilliseconds).TotalDays() <= season->duration) {
      // The jackpot is read by the season's own key here because JackpotAmount works on
      // battlePass, which is not chosen yet.
      chosen = season;
    } else if (save->level >= season->StepCount() &&
               ZqPlayerPrefs::GetInt(kJackpotKeyPrefix + season->id, 0) >= 1) {
      chosen = season;  // ended, but its jackpot still waits to be claimed
    }
    if (chosen) break;
  }
  if (chosen == nullptr && !battlePassDatas.empty()) {
    // An index outside the list is pulled to the nearest season: with three seasons, 5 becomes 2
    // and -1 becomes 0. The empty list is excluded above, since the upper bound would then be -1.
    const int index = std::clamp(currentSeasonIndex, 0, static_cast<int>(battlePassDatas.size()) - 1);
    if (index != currentSeasonIndex)
      engine::Log::Error("BattlePassManager: no season at index " + std::to_string(currentSeasonIndex) +
                         "; the season at " + std::to_string(index) + " runs");
    chosen = battlePassDatas[static_cast<size_t>(index)].get();
  }
  // Reached with an empty list or an empty reference at the index. battlePass then keeps its
  // default object, so the other methods can still dereference it.
  if (chosen == nullptr) {
    engine::Log::Warning("BattlePassManager: no season asset; the season pass does not run");
    return;
  }
  // The cast copies just the BattlePassData part into a new object. Collected flags set during
  // play change this copy and leave the season asset as it was.
  battlePass = std::make_shared<BattlePassData>(static_cast<const BattlePassData&>(*chosen));
}

// Decides between four cases: no season, a season that starts now, one that has ended, and one
// still running. Both screen objects are looked up first because later refreshes of the pass
// screen use the cached reference without searching.
void BattlePassManager::Initialize() {
  BattlePassDisplayer* displayer = Displayer(true);
  BattlePassWidget* widget = Widget(true);
  if (battlePass->id.empty()) {
    if (widget) widget->object().SetActive(false);
    return;
  }
  if (previousDateInMilliseconds == 0) {
    previousDateInMilliseconds = MillisecondsSinceEpoch(Now());  // the season starts now for this player
  } else if (GetElapsedTime(previousDateInMilliseconds).TotalDays() > battlePass->duration) {
    // An ended season stays visible only for a player at the last step with gold in the jackpot;
    // for all others the widget disappears.
    if (!IsAtLastStep() || JackpotAmount() <= 0) {
      if (widget) widget->object().SetActive(false);
      return;
    }
    // Set before Setup, which receives this manager and can read the flag.
    isOverTime = true;
    if (displayer) displayer->Setup(*this);
    UpdateWidgetDisplay();
    return;
  }
  if (displayer) displayer->Setup(*this);
}

// Runs at every start and is harmless to repeat: ownIt stops the skin from being given twice.
void BattlePassManager::RepairFirstSeasonSkin() {
  // Early builds could miss the black knight of the first season's premium track.
  if (battlePass->id != "season_1" || !isPremium || level < 25) return;
  HeroManager* hero = HeroManager::instance.get();
  if (hero == nullptr) return;
  SkinScript_Hero* skin = hero->GetSkin(skinType::BattlePass_Knight_Black);
  if (skin && !skin->ownIt) skin->Get();
}

// ---- the file ----

std::filesystem::path BattlePassManager::FilePathOf(const BattlePassData& pass) {
  // Joined as text because the prefix begins with a slash: the path operator would take it for a
  // path from the root and drop the data folder. For the id "season_1" the name ends in
  // "/BattlePassProgress_season_1.dat".
  return engine::Paths::PersistentDataPath().string() + kFilePrefix + pass.id + ".dat";
}

bool BattlePassManager::HasExistingSave(const BattlePassData& pass) {
  return !pass.id.empty() && engine::Files::Exists(FilePathOf(pass));
}

std::optional<BattlePassSave> BattlePassManager::ReadSave(const BattlePassData& pass) {
  const std::filesystem::path path = FilePathOf(pass);
  const std::optional<std::string> bytes = engine::Files::ReadAll(path);
  try {
    // Thrown into the catch just below, so an unreadable file takes the same way as a damaged one:
    // set aside, logged, and answered with nothing.
    if (!bytes) throw engine::nrbf::FormatError("the file cannot be read");
    return BattlePassSave::Deserialize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  } catch (const engine::nrbf::FormatError& e) {
    // Moved, not copied: the season then starts afresh, and no later damaged file replaces this one.
    const std::optional<std::filesystem::path> aside = engine::Files::KeepAside(path);
    engine::Log::Error("BattlePassManager: the season file " + path.string() + " is damaged (" + e.what() +
                       "); the season starts afresh" +
                       (aside ? " and the file is kept as " + aside->filename().string() : std::string()));
    return std::nullopt;
  }
}

void BattlePassManager::LoadBP() {
  if (battlePass->id.empty()) return;
  engine::Files::RemoveStaleTemporary(FilePath());
  // A first run writes the starting values at once, so the season has a file from then on.
  if (!engine::Files::Exists(FilePath())) {
    SaveBP();
    return;
  }
  const std::optional<BattlePassSave> save = ReadSave(*battlePass);
  if (!save) {
    SaveBP();
    return;
  }
  Apply(*save);
}

// Copies a read file into the running state. Steps are matched by position, so the order of the
// steps in a season must stay the same once players have saves of it.
void BattlePassManager::Apply(const BattlePassSave& save) {
  isPremium = save.isPremium;
  level = save.level;
  progress = save.progress;
  previousProgress = save.previousProgress;
  previousDateInMilliseconds = save.previousDateInMilliseconds;
  // A season shortened after release leaves more entries than steps: the rest is ignored.
  auto& steps = battlePass->steps;
  // The shorter list sets the count: 30 saved entries against 25 steps apply 25, while 25 entries
  // against 30 steps leave the last five as the season asset has them.
  const size_t count = std::min(steps.size(), save.battlePassStepSaves.size());
  if (count < save.battlePassStepSaves.size())
    engine::Log::Warning("BattlePassManager: the season file holds " +
                         std::to_string(save.battlePassStepSaves.size()) + " steps, the season has " +
                         std::to_string(steps.size()));
  for (size_t i = 0; i < count; ++i) {
    steps[i].freeItem.isCollected = save.battlePassStepSaves[i].freeItemSave.isCollected;
    steps[i].premiumItem.isCollected = save.battlePassStepSaves[i].premiumItemSave.isCollected;
  }
}

// The reverse of Apply: one entry per step, in step order, with the free flag before the premium
// one. A new saved value has to be added in both methods.
BattlePassSave BattlePassManager::Gather() const {
  BattlePassSave save;
  save.isPremium = isPremium;
  save.level = level;
  save.progress = progress;
  save.previousProgress = previousProgress;
  save.previousDateInMilliseconds = previousDateInMilliseconds;
  for (const auto& step : battlePass->steps)
    save.battlePassStepSaves.push_back({{step.freeItem.isCollected}, {step.premiumItem.isCollected}});
  return save;
}

void BattlePassManager::SaveBP() {
  if (battlePass->id.empty()) return;
  try {
    // The whole stream is built before the file is touched, so a failed Serialize leaves the
    // previous file as it was.
    const std::vector<std::uint8_t> stream = Gather().Serialize();
    engine::Files::WriteAll(FilePath(),
                            std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
  } catch (const engine::nrbf::FormatError& e) {
    engine::Log::Error(std::string("BattlePassManager: the season cannot be saved: ") + e.what());
    return;
  }
  // The cloud save is requested only while a main menu exists, and not after a failed Serialize,
  // which has returned above.
  if (MainMenuManager::Instance.get())
    if (GameCenterRemoteSave* cloud = GameCenterRemoteSave::Instance.get()) cloud->Save();
}

// Takes the player back to the starting level with nothing collected; isPremium is kept. With
// resetDate the start becomes 0, and the next Initialize that finds it so begins the season anew.
void BattlePassManager::ClearProgress(bool resetDate) {
  level = startingLevel;
  progress = previousProgress = 0;
  if (resetDate) previousDateInMilliseconds = 0;
  for (auto& step : battlePass->steps) step.freeItem.isCollected = step.premiumItem.isCollected = false;
  SaveBP();
}

// ---- time ----

engine::DateTime BattlePassManager::Now() {
  return VQToolTimeManager::Now();
}

// Midnight of 2 January 1970 on the local clock gives 86,400,000, whatever the time zone.
double BattlePassManager::MillisecondsSinceEpoch(engine::DateTime localTime) {
  // The local time is counted as if it were universal time, as the stored starts always were.
  return (localTime.WithKind(engine::DateTimeKind::Unspecified) - engine::DateTime(1970, 1, 1)).TotalMilliseconds();
}

engine::TimeSpan BattlePassManager::GetElapsedTime(double previousDateMilliseconds) {
  // Now is stripped of its kind in the same way as when the start was stored, so both sides count
  // from the same 1970 base.
  return Now().WithKind(engine::DateTimeKind::Unspecified) -
         engine::DateTime(1970, 1, 1).AddMilliseconds(previousDateMilliseconds);
}

engine::TimeSpan BattlePassManager::GetRemainingTime() const {
  // Start plus duration: a 30-day season begun 10 days ago has 20 days left.
  const engine::DateTime end =
      engine::DateTime(1970, 1, 1).AddMilliseconds(previousDateInMilliseconds).AddDays(battlePass->duration);
  return end - Now().WithKind(engine::DateTimeKind::Unspecified);
}

// ---- reads ----

const BattlePassData::Step* BattlePassManager::CurrentStep() const {
  if (StepCount() == 0) return nullptr;
  // The clamp matters at the end of the pass: with 30 steps, level 30 is valid but has no entry,
  // so steps[29] is returned. The pointer refers into battlePass and must not outlive it.
  return &battlePass->steps[static_cast<size_t>(std::clamp(level, 0, StepCount() - 1))];
}

int BattlePassManager::CurrentRequirement() const {
  // Tested first because CurrentStep would give the last step's own cost here, not the cost of a
  // jackpot portion.
  if (IsAtLastStep()) return battlePass->extraStepsRequiredXP;
  const BattlePassData::Step* step = CurrentStep();
  return step ? step->requiredXP : 0;
}

int BattlePassManager::JackpotAmount() const {
  return ZqPlayerPrefs::GetInt(kJackpotKeyPrefix + battlePass->id, 0);
}

BattlePassDisplayer* BattlePassManager::Displayer(bool lookUp) {
  // A search of the scene happens only when the caller asks for it and the cached reference is
  // empty. With false, a screen not found before counts as absent.
  if (lookUp && !battlePassDisplayer.get()) battlePassDisplayer = engine::FindObjectOfType<BattlePassDisplayer>(true);
  return battlePassDisplayer.get();
}

BattlePassWidget* BattlePassManager::Widget(bool lookUp) {
  if (lookUp && !battlePassWidget.get()) battlePassWidget = engine::FindObjectOfType<BattlePassWidget>(true);
  return battlePassWidget.get();
}

// ---- level-ups ----

void BattlePassManager::LevelUp(bool resetProgress) {
  // Below this line level is less than the step count, so it can index the steps.
  if (IsAtLastStep()) return;
  if (resetProgress) {
    // The cost is that of the step being passed, as level has not risen yet. With a cost of 100,
    // progress 130 leaves 30, and a gold skip at 40 leaves -60, which later experience must make
    // up.
    progress -= battlePass->steps[static_cast<size_t>(level)].requiredXP;
    previousProgress = progress;
  }
  // The lock's unlock animation ends in OnLevelUp.
  if (BattlePassDisplayer* displayer = Displayer(false))
    if (BattlePassDynamicUILock* lock = displayer->dynamicLock.get()) lock->Unlock();
}

// Raises the level once for the step already paid, then goes on while the remaining experience
// covers the next one. Say level is 3, progress 250, and steps 4 and 5 cost 100 and 200: level
// becomes 4, 100 is taken, level becomes 5, and 150 is short of 200. The result is level 5 with
// progress 150.
void BattlePassManager::OnLevelUp() {
  const int steps = StepCount();
  if (steps == 0) return;
  for (;;) {
    // The minimum holds the level at the step count when the jackpot calls this method again at
    // the last step.
    level = std::min(steps, level + 1);
    if (level == steps) {
      if (progress >= battlePass->extraStepsRequiredXP) {
        BattlePassDisplayer* displayer = Displayer(false);
        if (JackpotManager* jackpot = displayer ? displayer->jackpot.get() : nullptr) {
          jackpot->AddGoldAnim(battlePass->extraStepsGoldsReward);  // takes its portion, then comes back here
          // Refresh and save are left out here because the call that follows the pour does them.
          return;
        }
      }
      break;
    }
    const int required = battlePass->steps[static_cast<size_t>(level)].requiredXP;
    // progress now counts towards the step just reached; its cost is taken only when the loop is
    // about to pass it.
    if (progress < required) break;
    progress -= required;
    previousProgress = progress;
  }
  UpdateDisplayer(level);
  UpdateWidgetDisplay();
  SaveBP();
  BattlePassDisplayer* displayer = Displayer(false);
  // The unlock has just played, so the request made by UpdatePreviousProgress is settled.
  if (displayer) displayer->shallAnimateUnlocking = false;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  // The season-pass lesson's third step points at the reward the level-up has just opened.
  FirstTimeUserExperienceManager* tutorial = engine::FindObjectOfType<FirstTimeUserExperienceManager>(true);
  // At level 1 the opened row is row 0, hence level - 1. The size tests cover a lesson with fewer
  // than three steps and a screen with fewer rows than the level.
  if (tutorial && displayer && tutorial->seasonPassTutoSteps.size() > 2 && level >= 1 &&
      level - 1 < static_cast<int>(displayer->stepDisplayers.size()))
    if (BattlePassStepDisplayer* row = displayer->stepDisplayers[static_cast<size_t>(level - 1)].get())
      if (BattlePassItemDisplayer* cell = row->freeItemDisplayer.get())
        tutorial->seasonPassTutoSteps[2].targetRectTransform = cell->GetComponent<engine::RectTransform>();
}

void BattlePassManager::UpdatePreviousProgress() {
  // Asks for the unlock animation only when experience has changed since the last call. With a
  // requirement of 100, going from 80 to 120 sets the flag; a second call at 120 does not.
  if (progress != previousProgress && progress >= CurrentRequirement())
    if (BattlePassDisplayer* displayer = Displayer(true)) displayer->shallAnimateUnlocking = true;
  previousProgress = progress;
}

// ---- skips ----

void BattlePassManager::TryUnlockStep() {
  // Past the last step there is nothing to skip, and steps[level] below would lie outside the
  // list.
  if (IsAtLastStep()) return;
  const BattlePassData::Step& step = battlePass->steps[static_cast<size_t>(level)];
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr) return;
  switch (step.unlockCurrency) {
    case CurrencyType::Hard:
      // This only decides whether to open the confirmation; the gems are taken later, in
      // UnlockStep.
      if (wallet->totalHardCurrency < step.unlockPrice) {
        HintPanel::Instance()->Show("钻石不足");
        return;
      }
      if (PurchaseValidationController* confirmation = PurchaseValidationController::Instance.get()) {
        // The skip applies to the step shown: a level reached meanwhile leaves the gems where they are.
        engine::Ref<BattlePassManager> self(this);
        const int shownLevel = level;
        PurchaseValidationController::Request request;
        request.requester = engine::Ref<engine::Component>(this);
        request.price = step.unlockPrice;
        // Runs after the popup's answer, when the manager may be gone, so it holds a Ref and
        // compares the level before paying.
        request.confirm = [self, shownLevel] {
          BattlePassManager* pass = self.get();
          if (pass == nullptr || pass->level != shownLevel) return false;
          pass->UnlockStep();
          return true;
        };
        confirmation->OpenPopUpButtonBattlePassStep(std::move(request));
      } else {
        engine::Log::Error("No gem confirmation in the scene: the step is not skipped");
      }
      return;
    case CurrencyType::Soft:
      if (wallet->totalCurrency < step.unlockPrice) {
        // The offer is given the missing amount: a price of 500 with 320 in the wallet asks for
        // 180.
        if (CallToActionManager* offers = CallToActionManager::Instance.get())
          offers->ShowGoldCTA(step.unlockPrice - wallet->totalCurrency);
        return;
      }
      // The level rises only if the gold was really taken. The true makes LevelUp deduct the
      // step's experience too, unlike the gem skip.
      if (wallet->RemoveCurrency(step.unlockPrice, CurrencyType::Soft, true)) LevelUp(true);
      return;
    case CurrencyType::Seasonal:
      return;
  }
}

void BattlePassManager::UnlockStep() {
  if (IsAtLastStep()) return;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  const int price = battlePass->steps[static_cast<size_t>(level)].unlockPrice;
  // The balance may have changed while the popup was open, so the result of the removal decides,
  // not the earlier test.
  if (wallet == nullptr || !wallet->RemoveCurrency(price, CurrencyType::Hard, true)) return;
  LevelUp(false);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUpgradeSound();
}

// ---- rewards ----

void BattlePassManager::CollectItem(BattlePassItemDisplayer& itemDisplayer) {
  // Fills both cached references now, because UpdateDisplayer below does not search for the screen
  // itself.
  Displayer(true);
  Widget(true);
  const int row = itemDisplayer.level;
  if (row < 0 || row >= StepCount()) return;
  BattlePassData::Step& step = battlePass->steps[static_cast<size_t>(row)];
  // A reference into the running season, not the cell's copy: this is the flag that Gather writes
  // to the file.
  BattlePassData::Item& item = itemDisplayer.isPremiumItem ? step.premiumItem : step.freeItem;
  // A second request for the same reward, from a tap or from a finished video, ends here and pays
  // nothing.
  if (item.isCollected) return;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  switch (item.type) {
    case RewardType::NONE:
      engine::Log::Error("🎱 | BattlePassManager | Cannot collect item of type NONE");
      break;
    case RewardType::KEY:
      GoldRoomKeys::Add(item.quantity);
      break;
    case RewardType::GEMS:
    case RewardType::GOLD:
      if (wallet)
        wallet->AddCurrency(item.quantity, 0, item.type == RewardType::GEMS ? CurrencyType::Hard : CurrencyType::Soft,
                            false, &itemDisplayer.object(), true);
      break;
    case RewardType::SKIN:
      if (HeroManager* hero = HeroManager::instance.get())
        if (SkinScript_Hero* skin = hero->GetSkin(item.skinType)) skin->Get();
      break;
    case RewardType::BLISTER:
      PackOpening::OpenBlister(item.blisterType);
      break;
    case RewardType::LOOTBOX:
      PackOpening::OpenLootBox(item.lootboxType);
      break;
  }
  // Both flags are needed: the season's is saved, and the cell's own copy is what Collect and
  // OpenAD test. They are set before the refresh and the save so that both see the reward as
  // taken.
  item.isCollected = true;
  itemDisplayer.item.isCollected = true;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUpgradeSound();
  UpdateDisplayer(level);
  SaveBP();
}

// ---- premium ----

void BattlePassManager::GoPremium() {
  // Obtaining the pass again changes nothing and does not replay the sound.
  if (isPremium) return;
  isPremium = true;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayLevelSuccessSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  UpdateDisplayer(level);
  SaveBP();
}

void BattlePassManager::GoFreemium() {
  if (!isPremium) return;
  // Collected flags of premium rewards stay set, so returning to premium does not let them be
  // collected twice.
  isPremium = false;
  UpdateDisplayer(level);
  SaveBP();
}

void BattlePassManager::ShowPremiumCTA() {
  if (isPremium) return;
  if (CallToActionManager* offers = CallToActionManager::Instance.get()) offers->ShowBattlePassCTA();
}

// ---- screens ----

void BattlePassManager::UpdateWidgetDisplay() {
  // The menu may wake with its title screen still hidden: the widget is looked up hidden ones included.
  BattlePassWidget* widget = Widget(true);
  // A season without steps has nothing to show, and the dereference below needs a step.
  if (widget == nullptr || CurrentStep() == nullptr) return;
  // The step is handed over before UpdateDisplay so that the widget draws the values that follow
  // against the right step.
  widget->step = *CurrentStep();
  widget->UpdateDisplay(progress, previousProgress, level, false, IsAtLastStep());
}

void BattlePassManager::UpdateDisplayer(int index) {
  ++displayerRefreshes_;
  if (BattlePassDisplayer* displayer = Displayer(false)) displayer->UpdateDisplay(index);
}

}  // namespace game
