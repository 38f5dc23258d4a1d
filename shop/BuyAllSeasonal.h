#pragma once
// The controls that sell every reward of a seasonal event at once. Each shows its offer's price once the
// catalogue has it, and goes away once the offer is owned or nothing is left to take on the event's panel.
// The press shows the event's panel and asks the store for the offer.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanelName.h"

namespace game {

class ProductIAP;
class UI_PanelSeasonal;

class BuyAllSeasonal : public engine::Component {
  ENGINE_TYPE(BuyAllSeasonal)
 public:
  static void Reflect(engine::FieldsBuilder<BuyAllSeasonal>& b);

  static constexpr const char* kRefreshName = "RefreshIAPButton";
  static constexpr float kRefreshDelay = 0.5f;

  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Object> Loading;
  bool debug = false;

  void OnStart() override;

  void InitializeButton();
  void CheckIfDisable();
  void RefreshIAPButton();
  void Action();

 protected:
  virtual engine::Ref<ProductIAP>& Offer() = 0;
  virtual ProductIAP* CatalogueOffer() const = 0;
  virtual const UI_PanelSeasonal* EventPanel() const = 0;
  virtual UIPanelName EventPanelName() const = 0;
};

class BuyAllHalloween : public BuyAllSeasonal {
  ENGINE_TYPE(BuyAllHalloween)
 public:
  static void Reflect(engine::FieldsBuilder<BuyAllHalloween>& b);

  engine::Ref<ProductIAP> buyAllHalloweenIAP;

 protected:
  engine::Ref<ProductIAP>& Offer() override { return buyAllHalloweenIAP; }
  ProductIAP* CatalogueOffer() const override;
  const UI_PanelSeasonal* EventPanel() const override;
  UIPanelName EventPanelName() const override { return UIPanelName::HALLOWEEN; }
};

class BuyAllChristmas : public BuyAllSeasonal {
  ENGINE_TYPE(BuyAllChristmas)
 public:
  static void Reflect(engine::FieldsBuilder<BuyAllChristmas>& b);

  engine::Ref<ProductIAP> buyAllChristmasIAP;

  // Its buy button is hidden from the start.
  void OnStart() override;

 protected:
  engine::Ref<ProductIAP>& Offer() override { return buyAllChristmasIAP; }
  ProductIAP* CatalogueOffer() const override;
  const UI_PanelSeasonal* EventPanel() const override;
  UIPanelName EventPanelName() const override { return UIPanelName::CHRISTMAS; }
};

}  // namespace game
