#pragma once
// The buy-all control of a seasonal panel: it shows the all-rewards offer's price once the catalogue has it,
// hides itself when the offer is owned or nothing is left to take, and its press opens the event's panel
// and asks the store for the offer.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanelName.h"

namespace game {

class ProductIAP;
class ProductIAPAllChristmasRewards;
class ProductIAPAllHalloweenRewards;
class UI_PanelSeasonal;

class BuyAllSeasonal : public engine::Component {
  ENGINE_TYPE(BuyAllSeasonal)
 public:
  static void Reflect(engine::FieldsBuilder<BuyAllSeasonal>& b);
  static constexpr const char* kRetryName = "RefreshIAPButton";
  static constexpr float kRetrySeconds = 0.5f;

  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Object> Loading;
  bool debug = false;

  void OnStart() override;
  void InitializeButton();
  // Hides the control once every card of the event's panel is owned or can be taken.
  void CheckIfDisable();
  void RefreshIAPButton();
  // The press.
  void Action();

 protected:
  // The event's offer as set on the control, looked up in the catalogue when not set yet.
  virtual ProductIAP* Offer() { return nullptr; }
  virtual UI_PanelSeasonal* EventPanel() const { return nullptr; }
  virtual UIPanelName EventPanelName() const { return UIPanelName::HALLOWEEN; }
};

class BuyAllHalloween : public BuyAllSeasonal {
  ENGINE_TYPE(BuyAllHalloween)
 public:
  static void Reflect(engine::FieldsBuilder<BuyAllHalloween>& b);
  engine::Ref<ProductIAPAllHalloweenRewards> buyAllHalloweenIAP;

 protected:
  ProductIAP* Offer() override;
  UI_PanelSeasonal* EventPanel() const override;
  UIPanelName EventPanelName() const override { return UIPanelName::HALLOWEEN; }
};

class BuyAllChristmas : public BuyAllSeasonal {
  ENGINE_TYPE(BuyAllChristmas)
 public:
  static void Reflect(engine::FieldsBuilder<BuyAllChristmas>& b);
  engine::Ref<ProductIAPAllChristmasRewards> buyAllChristmasIAP;

  // The Christmas control starts with its buy button hidden, and nothing shows it again.
  void OnStart() override;

 protected:
  ProductIAP* Offer() override;
  UI_PanelSeasonal* EventPanel() const override;
  UIPanelName EventPanelName() const override { return UIPanelName::CHRISTMAS; }
};

}  // namespace game
