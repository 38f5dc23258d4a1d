/*
 * Draws one reward cell from the season's data and turns a tap on it into a collection, a premium
 * offer or a video. Setup copies the reward and its state into the cell; Collect reads that state
 * and hands an allowed collection to the manager's CollectItem. In a video cell both the tap and
 * the added button end in OpenAD, which checks the state again before collecting.
 */
#include "economy/BattlePassItemDisplayer.h"

#include <string>

#include "core/VibrationManager.h"
#include "economy/BattlePassManager.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/ui/PersistentCall.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "publisher/IsReadyVideo.h"
#include "publisher/RUZURE/AdManager.h"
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
  // Setup can run again on the same cell, so butVideoAD guards against a second button; a
  // collected reward gets none.
  if (!butVideoAD && object().name() == kVideoCellName && !item.isCollected) AddVideoButton();
  const bool waiting = canBeCollected && !item.isCollected;
  if (engine::Image* image = previewImage.get()) {
    image->sprite = item.icon;
    image->SetEnabled(item.type != BattlePassData::Item::RewardType::NONE);
  }
  if (engine::TextBase* text = quantity.get()) {
    // The number shows from 2 upwards; a single reward appears as its icon alone.
    text->object().SetActive(item.quantity > 1);
    text->text = std::to_string(item.quantity);
  }
  if (engine::Image* back = background.get()) back->color = waiting ? canBeCollectedColor : regularColor;
  if (engine::Object* lock = lockGO.get()) lock->SetActive(!canBeCollected);
  if (Pulse* beat = pulse.get()) beat->SetEnabled(waiting);
  if (engine::Object* collected = collectedGO.get()) collected->SetActive(item.isCollected);
}

void BattlePassItemDisplayer::Collect() {
  // The flag is static, so one waiting level-up blocks the tap on every cell at once.
  if (isUnlock) {
    HintPanel::Instance()->Show(kWaitText);
    return;
  }
  FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get();
  // The tutorial moves on before the reward is checked, so a tap on a cell that cannot be
  // collected advances it too.
  if (tutorial && tutorial->isSequenceOccuring) tutorial->NextStep();
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (pass == nullptr) return;
  if (!canBeCollected || item.isCollected) {
    // A premium reward of a row already opened: the premium pass is what is missing.
    if (!pass->isPremium && isPremiumItem && level < pass->level) {
      // Rows below the pass level are open: at level 3, a premium cell of row 2 brings the offer,
      // one of row 3 does nothing.
      pass->ShowPremiumCTA();
    } else if (item.isCollected) {
      engine::Log::Info("已领取");
    }
    return;
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (!butVideoAD) {
    pass->CollectItem(*this);
    return;
  }
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  if (!ads.IsAdReady(RUZURE::ADNAME::revive_video)) {
    HintPanel::Instance()->Show(kNoVideo);
    return;
  }
  // The cell may be destroyed while the video plays, so the callback holds a Ref and tests it
  // instead of keeping a bare pointer.
  engine::Ref<BattlePassItemDisplayer> self(this);
  ads.OpenAd(RUZURE::ADNAME::revive_video, [self](bool watched) {
    if (BattlePassItemDisplayer* cell = self.get(); cell && watched) cell->OpenAD(true);
  });
}

void BattlePassItemDisplayer::AddVideoButton() {
  const engine::Object* button = engine::Resources::LoadTemplate(kVideoButton);
  if (button == nullptr) return engine::Log::Error(std::string("No ") + kVideoButton + " for the season pass's video cell");
  engine::Object* copy = engine::Instantiate(*button, &object(), false);
  copy->transform().SetLocalPosition(glm::vec3(0.0f, -129.0f, 0.0f));
  copy->transform().SetLocalScale(glm::vec3(1.0f));
  // Set before the component lookup: from here on Collect treats this as a video cell.
  butVideoAD = copy;
  if (IsReadyVideo* video = copy->GetComponent<IsReadyVideo>()) {
    engine::Ref<BattlePassItemDisplayer> self(this);
    video->callBack = [self](bool watched) {
      if (BattlePassItemDisplayer* cell = self.get()) cell->OpenAD(watched);
    };
  }
}

void BattlePassItemDisplayer::OpenAD(bool state) {
  if (!state) return;
  // The video button answers on rows still ahead too: only a reward that can be taken is collected.
  if (!canBeCollected || item.isCollected) return;
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (pass == nullptr) return;
  pass->CollectItem(*this);
  // Removed only after CollectItem, which marks the reward collected; a later Setup then finds
  // isCollected set and adds no new button.
  if (engine::Object* video = butVideoAD.get()) engine::Destroy(video);
  butVideoAD = nullptr;
}

}  // namespace game
