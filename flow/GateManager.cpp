/*
 * Places gates on drawn positions when a split room starts, and turns the value of a crossed gate
 * into units gained or lost. OnStart draws distinct positions, then gives the i-th copy the i-th
 * drawn gate entry. CreateUnit does its arithmetic on the size of unitObj, the list that Recruit
 * extends and the loss cases empty from the back.
 */
#include "flow/GateManager.h"

#include <algorithm>

#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "flow/GameManager.h"
#include "flow/Gate.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(GateManager, engine::Component, "GateManager")

void GateManager::Reflect(engine::FieldsBuilder<GateManager>& b) {
  b.Field("gateTemplate", &GateManager::gateTemplate).Field("doublePos", &GateManager::doublePos);
}

int GateManager::DoubleNum() const {
  GateDate* asset = GateDate::Instance();
  return asset ? asset->gateSerializeCount() : 0;
}

void GateManager::OnCreate() {
  inst = this;
}

void GateManager::OnDestroy() {
  if (inst.get() == this) inst = nullptr;
}

void GateManager::OnStart() {
  if (!GameManager::isDoubleMode || !gateTemplate) return;
  // More gates than positions would never end the draw: each position takes at most one gate.
  const size_t wanted = std::min(static_cast<size_t>(std::max(DoubleNum(), 0)), doublePos.size());
  // A pick that is already in the list is thrown away and drawn again, so the chosen positions are
  // distinct.
  while (doublePosDic.size() < wanted) {
    const engine::Ref<engine::Object>& pick =
        doublePos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(doublePos.size())))];
    if (std::find(doublePosDic.begin(), doublePosDic.end(), pick) == doublePosDic.end())
      doublePosDic.push_back(pick);
  }
  for (size_t i = 0; i < doublePosDic.size(); ++i) {
    engine::Object* position = doublePosDic[i].get();
    if (!position) continue;
    engine::Object* copy = engine::Instantiate(*gateTemplate, position);
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    // The draw picks nothing when DoubleNum finds no asset, so this loop counts on the asset being
    // there. A gate beyond the last entry keeps the template's own values.
    const std::vector<GateSerialize>& drawn = GateDate::Instance()->GetGateSerialize();
    if (Gate* gate = copy->GetComponent<Gate>(); gate && i < drawn.size()) gate->gateSerialize = drawn[i];
  }
}

void GateManager::Recruit(int count) {
  UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad) return;
  const UnitController* rifle = nullptr;
  for (const engine::Ref<UnitController>& candidate : squad->unitPrefabs)
    if (candidate && candidate->type == UnitType::Rifle) {
      rifle = candidate.get();
      break;
    }
  if (!rifle) return;
  for (int i = 0; i < count; ++i)
    if (UnitController* unit = squad->RecruitUnitRet(*rifle)) unitObj.emplace_back(unit);
}

void GateManager::CreateUnit(const GateSerialize& date) {
  const int g = static_cast<int>(unitObj.size());
  const int v = date.value;
  int a = 0;
  switch (date.type) {
    case GateType::PLUS:
      Recruit(v);
      return;
    case GateType::MULTIPLY:
      // The total being multiplied is g + 1, one more than the gate units. With g = 3, times 2
      // recruits 1 * 4, which makes 7 gate units and a total of 8.
      Recruit((v - 1) * (g + 1));
      return;
    case GateType::SUBTRACT:
      a = g - v + 1;
      break;
    case GateType::DIVIDE:
      a = g > v ? (g + 1) / v : 0;
      break;
  }
  UnitsManager* squad = UnitsManager::Instance.get();
  if (squad) squad->depopUnits = true;
  auto dieLast = [this, squad] {
    engine::Ref<UnitController> unit = unitObj.back();
    unitObj.pop_back();
    // A gate unit that already died some other way only leaves the list.
    if (unit && squad && std::find(squad->units.begin(), squad->units.end(), unit) != squad->units.end())
      unit->Die(true);
  };
  // Here a is the new total, so a - 1 gate units stay. With g = 7, minus 3 gives a = 5 and leaves
  // 4; divide by 2 gives a = 4 and leaves 3. Below 2 none stay.
  if (a >= 2) {
    while (static_cast<int>(unitObj.size()) >= a) dieLast();
  } else {
    while (!unitObj.empty()) dieLast();
  }
}

}  // namespace game
