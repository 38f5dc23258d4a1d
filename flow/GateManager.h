#pragma once
// The gates of a split endless room. At the start of the room it puts gates on randomly chosen positions;
// a gate that a unit walks through applies its operation to the squad: plus and times recruit rifle units,
// minus and divide make gate-recruited units die. The hero is never touched.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "flow/GateDate.h"

namespace game {

class UnitController;

class GateManager : public engine::Component {
 public:
  ENGINE_TYPE(GateManager)

 public:
  static void Reflect(engine::FieldsBuilder<GateManager>& b);

  static inline engine::Ref<GateManager> inst;

  engine::Ref<engine::Object> gateTemplate;
  std::vector<engine::Ref<engine::Object>> doublePos;
  // The chosen positions, in the order chosen.
  std::vector<engine::Ref<engine::Object>> doublePosDic;
  // Every unit gates recruited and gates have not removed (dead or alive).
  std::vector<engine::Ref<UnitController>> unitObj;

  int DoubleNum() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void CreateUnit(const GateSerialize& date);

 private:
  void Recruit(int count);
};

}  // namespace game
