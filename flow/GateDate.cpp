/*
 * Supplies a room's gate entries from one shared asset. Instance loads it and keeps the reference;
 * GetGateSerialize draws from its four pools into a list held by the asset itself, and Des turns
 * an entry's type into its sign.
 */
#include "flow/GateDate.h"

#include "engine/kernel/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/Material.h"

namespace game {

ENGINE_REGISTER(GateDate, engine::Asset, "GateDate")

std::string GateSerialize::Des() const {
  switch (type) {
    case GateType::PLUS:
      return "+";
    case GateType::SUBTRACT:
      return "-";
    case GateType::MULTIPLY:
      return "x";
    case GateType::DIVIDE:
      return "÷";
  }
  return "";
}

void GateDate::Reflect(engine::FieldsBuilder<GateDate>& b) {
  b.Field("plus", &GateDate::plus)
      .Field("subtract", &GateDate::subtract)
      .Field("multiply", &GateDate::multiply)
      .Field("divide", &GateDate::divide)
      .Field("plusNum", &GateDate::plusNum)
      .Field("subtractNum", &GateDate::subtractNum)
      .Field("multiplyNum", &GateDate::multiplyNum)
      .Field("divideNum", &GateDate::divideNum)
      .Field("floorMat", &GateDate::floorMat);
}

GateDate* GateDate::Instance() {
  // After a failed load the reference stays empty, so every later call tries, and logs, again.
  if (!_Instance) {
    _Instance = engine::Resources::Load<GateDate>(kAssetName);
    if (!_Instance) engine::Log::Error("No gate asset \"Gate\" in the resources");
  }
  return _Instance.get();
}

const std::vector<GateSerialize>& GateDate::GetGateSerialize() {
  // Callers receive a reference to this member, so the next request replaces what they hold; copy
  // the list to keep a draw.
  gateSerialize.clear();
  // An empty pool adds nothing, whatever its count, so the list can be shorter than
  // gateSerializeCount().
  auto draw = [this](const std::vector<GateSerialize>& pool, int count) {
    for (int i = 0; i < count && !pool.empty(); ++i)
      gateSerialize.push_back(
          pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
  };
  draw(plus, plusNum);
  draw(subtract, subtractNum);
  draw(multiply, multiplyNum);
  draw(divide, divideNum);
  return gateSerialize;
}

}  // namespace game
