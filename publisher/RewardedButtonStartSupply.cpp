#include "publisher/RewardedButtonStartSupply.h"

#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "flow/MainMenuManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonStartSupply, RewardedButton, "RewardedButtonStartSupply")

namespace {

// The squad count keys of the kinds that can be lent.
constexpr const char* kLendable[] = {"PaladinsAmount", "FutureSoldiersAmount", "SkyBeamOperatorsAmount"};

}  // namespace

void RewardedButtonStartSupply::CollectReward() {
  RewardedButton::CollectReward();
  std::vector<std::string> unowned;
  for (const char* key : kLendable)
    if (ZqPlayerPrefs::GetInt(key, 0) == 0) unowned.emplace_back(key);
  if (unowned.empty()) {
    // The control is not meant to be offered then; the run still starts, without a loan.
    engine::Log::Warning("Start supply: every unit that can be lent is owned already; nothing lent");
  } else {
    const std::string& drawn = unowned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unowned.size())))];
    ZqPlayerPrefs::SetInt("Temp" + drawn, 1);
  }
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->ActivateGameScene(false);
}

}  // namespace game
