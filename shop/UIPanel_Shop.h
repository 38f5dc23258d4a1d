#pragma once
// The daily shop's panel: showing it marks the shop open, refreshes the shop and arranges its blocks (the
// running seasonal event's all-rewards offer while some of its rewards are left, the no-ads block giving
// way to its replacement once ads are gone, the world pack once it is owned).
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIPanel.h"

namespace game {

class ProductCatalog;

class UIPanel_Shop : public UIPanel {
  ENGINE_TYPE(UIPanel_Shop)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Shop>& b);

  static inline engine::Ref<UIPanel_Shop> Instance;
  static constexpr float kTutorialScroll = 0.4f;

  engine::Ref<engine::ScrollRect> rect;
  engine::Ref<engine::Object> noAdsElement;
  engine::Ref<engine::Object> noAdsReplacement;
  engine::Ref<engine::Object> worldPackElement;
  engine::Ref<engine::Object> worldPackReplacement;
  engine::Ref<engine::Object> seasonalElementContainer;
  // One per seasonal event, Halloween first.
  std::vector<engine::Ref<engine::Object>> seasonalElements;

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowInstantly() override;
  void Show(float animDuration) override;
  void setOpen();
  void ReorganizeShop();

 private:
  void ShowSeasonalBlock(const ProductCatalog* catalog);
};

}  // namespace game
