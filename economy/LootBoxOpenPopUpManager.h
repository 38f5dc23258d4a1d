#pragma once
// The touch area of the pack opening popup, kept across scene loads: a tap hurries or closes the show of
// whichever manager has one under way, and a held finger tears a card pack open.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class UIPanel;

class LootBoxOpenPopUpManager : public engine::Component,
                                public engine::IPointerClickHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
 public:
  ENGINE_TYPE(LootBoxOpenPopUpManager)

 public:
  static void Reflect(engine::FieldsBuilder<LootBoxOpenPopUpManager>& b);

  static inline engine::Ref<LootBoxOpenPopUpManager> Instance;

  engine::Ref<UIPanel> uiPanel;
  bool isHolding = false;

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void OnClick();
  void StartHolding() { isHolding = true; }
  void OnHold();
  void EndHolding();

  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  void OnPointerDown(engine::PointerEventData&) override { StartHolding(); }
  void OnPointerUp(engine::PointerEventData&) override { EndHolding(); }
};

}  // namespace game
