#include "economy/BattlePassItemDisplayer.h"

#include <string>

#include "core/VibrationManager.h"
#include "economy/BattlePassManager.h"
#include "engine/log/Log.h"
#include "engine/ui/PersistentCall.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/HintPanel.h"
#include "ui/Pulse.h"

namespace game {

ENGINE_REGISTER(BattlePassItemDisplayer, engine::Component, "BattlePassItemDisplayer")
ENGINE_OPERATIONS(BattlePassItemDisplayer, ENGINE_OP(Collect))

void BattlePassItemDisplayer::Reflect(engine::FieldsBuilder<BattlePassItemDisplayer>& b) {
  b.Field("previewImage", &BattlePassItemDisplayer::previewImage)
      .Field("quantity", &BattlePassItemDisplayer::quantity)
      .Field("lockGO", &BattlePassItemDisplayer::lockGO)
      .Field("collectedGO", &BattlePassItemDisplayer::collectedGO)
      .Field("background", &BattlePassItemDisplayer::background)
      .Field("regularColor", &BattlePassItemDisplayer::regularColor)
      .Field("canBeCollectedColor", &BattlePassItemDisplayer::canBeCollectedColor)
      .Field("isPremiumItem", &BattlePassItemDisplayer::isPremiumItem)
      .Field("pulse", &BattlePassItemDisplayer::pulse);
}

void BattlePassItemDisplayer::Setup(const BattlePassData::Item& shownItem, bool collectable, int row,
                                    bool premium) {
  item = shownItem;
  canBeCollected = collectable;
  level = row;
  isPremiumItem = premium;
  const bool waiting = canBeCollected && !item.isCollected;
  if (engine::Image* image = previewImage.get()) {
    image->sprite = item.icon;
    image->SetEnabled(item.type != BattlePassData::Item::RewardType::NONE);
  }
  if (engine::TextBase* text = quantity.get()) {
    text->object().SetActive(item.quantity > 1);
    text->text = std::to_string(item.quantity);
  }
  if (engine::Image* back = background.get()) back->color = waiting ? canBeCollectedColor : regularColor;
  if (engine::Object* lock = lockGO.get()) lock->SetActive(!canBeCollected);
  if (Pulse* beat = pulse.get()) beat->SetEnabled(waiting);
  if (engine::Object* collected = collectedGO.get()) collected->SetActive(item.isCollected);
}

void BattlePassItemDisplayer::Collect() {
  if (isUnlock) {
    HintPanel::Instance()->Show(kWaitText);
    return;
  }
  FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get();
  if (tutorial && tutorial->isSequenceOccuring) tutorial->NextStep();
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (pass == nullptr) return;
  if (!canBeCollected || item.isCollected) {
    // A premium reward of a row already opened: the premium pass is what is missing.
    if (!pass->isPremium && isPremiumItem && level < pass->level) {
      pass->ShowPremiumCTA();
    } else if (item.isCollected) {
      engine::Log::Info("已领取");
    }
    return;
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  pass->CollectItem(*this);
}

}  // namespace game
