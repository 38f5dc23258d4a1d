/*
 * Shows the progress of a kill-driven piggy bank and answers whether it can be bought and at which
 * step. The kill count comes from PiggyBankManager and the thresholds from piggyBankData, whose
 * steps must be sorted by rising killsRequired, because the last one is taken as the maximum and
 * the current step is searched from the end. Enabling the component rebuilds the markers and
 * refreshes the display; a later change in kills needs another UpdateDisplay to show.
 */
#include "shop/PiggyBank.h"

#include <algorithm>
#include <string>

#include "engine/kernel/World.h"
#include "shop/BuyPiggyBankButton.h"
#include "shop/PiggyBankManager.h"
#include "shop/PiggyBankStepDisplayer.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPPiggyBank.h"

namespace game {

ENGINE_REGISTER(PiggyBank, engine::Component, "PiggyBank")

void PiggyBank::Reflect(engine::FieldsBuilder<PiggyBank>& b) {
  b.Field("piggyBankData", &PiggyBank::piggyBankData);
  b.Field("progressBar", &PiggyBank::progressBar);
  b.Field("minTransform", &PiggyBank::minTransform);
  b.Field("maxTransform", &PiggyBank::maxTransform);
  b.Field("killCountText", &PiggyBank::killCountText);
  b.Field("descriptionText", &PiggyBank::descriptionText);
  b.Field("progressBarImage", &PiggyBank::progressBarImage);
  b.Field("stepDisplayerPrefab", &PiggyBank::stepDisplayerPrefab);
  b.Field("buyButton", &PiggyBank::buyButton);
}

void PiggyBank::OnEnable() {
  BuildStepMarkers();
  UpdateDisplay();
}

void PiggyBank::BuildStepMarkers() {
  // Markers from an earlier enabling are destroyed first, otherwise they would pile up on the bar.
  for (auto it = stepDisplayers.rbegin(); it != stepDisplayers.rend(); ++it)
    if (PiggyBankStepDisplayer* marker = it->get()) engine::Destroy(&marker->object());
  stepDisplayers.clear();
  const PiggyBankData* data = piggyBankData.get();
  engine::Object* markerTemplate = stepDisplayerPrefab.get();
  engine::RectTransform* bar = progressBar.get();
  if (data == nullptr || markerTemplate == nullptr || bar == nullptr) return;
  const float maximum = static_cast<float>(GetMaxKillsRequired());
  const glm::vec2 from = minTransform ? minTransform->anchoredPosition : glm::vec2(0.0f);
  const glm::vec2 to = maxTransform ? maxTransform->anchoredPosition : glm::vec2(0.0f);
  for (const PiggyBankStep& step : data->steps) {
    engine::Object* copy = engine::Instantiate(*markerTemplate, bar->transform().position(),
                                               markerTemplate->transform().localRotation(), &bar->object());
    auto* marker = copy->GetComponent<PiggyBankStepDisplayer>();
    if (marker == nullptr) continue;
    stepDisplayers.emplace_back(marker);
    // The step's share of the maximum places it between the two ends: 50 of 200 gives 0.25, so
    // with ends at -100 and 100 the marker sits at -50.
    const float t = std::clamp(static_cast<float>(step.killsRequired) / maximum, 0.0f, 1.0f);
    if (engine::RectTransform* rect = marker->rectTransform.get()) {
      rect->anchoredPosition = from + (to - from) * t + glm::vec2(0.0f, kMarkerLift);
    }
    if (engine::TextBase* gems = marker->gemsRewardText.get()) gems->text = std::to_string(step.gemsReward);
  }
}

// Zero is returned for no data or no steps, and UpdateDisplay checks for it before dividing.
int PiggyBank::GetMaxKillsRequired() const {
  const PiggyBankData* data = piggyBankData.get();
  return data == nullptr || data->steps.empty() ? 0 : data->steps.back().killsRequired;
}

bool PiggyBank::IsPurchasable() const {
  const ProductIAPPiggyBank* offer = GetProductIAPPiggyBank();
  if (offer != nullptr && offer->ownIT) return false;
  const PiggyBankData* data = piggyBankData.get();
  if (data == nullptr) return false;
  const int kills = PiggyBankManager::GetKillCount();
  // Reaching one step is enough; the bank need not be full. An empty list gives false.
  return std::any_of(data->steps.begin(), data->steps.end(),
                     [kills](const PiggyBankStep& step) { return kills >= step.killsRequired; });
}

bool PiggyBank::IsFull() const {
  return PiggyBankManager::GetKillCount() >= GetMaxKillsRequired();
}

// With steps at 100, 200 and 300, 250 kills give index 1. Index 0 also comes back when no step is
// reached, so the index alone does not show that one was.
int PiggyBank::GetCurrentStepIndex() const {
  const PiggyBankData* data = piggyBankData.get();
  if (data == nullptr) return 0;
  const int kills = PiggyBankManager::GetKillCount();
  for (int i = static_cast<int>(data->steps.size()) - 1; i >= 0; --i)
    if (data->steps[static_cast<size_t>(i)].killsRequired <= kills) return i;
  return 0;
}

PiggyBankStep PiggyBank::GetCurrentPiggyBankStep() const {
  const PiggyBankData* data = piggyBankData.get();
  // The empty list is caught here, since GetCurrentStepIndex returns 0 for it and the lookup would
  // run past the end.
  if (data == nullptr || data->steps.empty()) return {};
  return data->steps[static_cast<size_t>(GetCurrentStepIndex())];
}

ProductIAPPiggyBank* PiggyBank::GetProductIAPPiggyBank() const {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  const PiggyBankData* data = piggyBankData.get();
  return catalog == nullptr || data == nullptr ? nullptr : catalog->GetPiggyBankOffer(data->ID);
}

void PiggyBank::UpdateDisplay() {
  const int maximum = GetMaxKillsRequired();
  const int kills = PiggyBankManager::GetKillCount();
  if (engine::Image* fill = progressBarImage.get())
    fill->SetFillAmount(maximum > 0 ? static_cast<float>(kills) / static_cast<float>(maximum) : 0.0f);
  // The text is capped, so 350 kills of 300 read 300/300.
  if (engine::TextBase* count = killCountText.get())
    count->text = std::to_string(std::clamp(kills, 0, maximum)) + "/" + std::to_string(maximum);
  if (engine::TextBase* description = descriptionText.get()) {
    std::string& text = description->text;
    const std::string max = std::to_string(maximum);
    // The search resumes behind the inserted number. The text is changed in place, so later
    // refreshes find no asterisk and the first number stays.
    for (size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + max.size()))
      text.replace(at, 1, max);
  }
  if (BuyPiggyBankButton* button = buyButton.get()) button->RefreshIAPButton();
}

}  // namespace game
