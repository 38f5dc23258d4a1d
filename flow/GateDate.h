#pragma once
// The gates of the split endless mode: their operations and the designers' asset "Gate" with the pools of
// gate entries, how many gates of each kind a room gets, and the rooms' floor materials.
#include <string>
#include <vector>

#include "engine/kernel/Asset.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Material;
}

namespace game {

enum class GateType { PLUS = 0, SUBTRACT = 1, MULTIPLY = 2, DIVIDE = 3 };

// One gate entry: the operation and its operand (1 or more).
struct GateSerialize {
  GateType type = GateType::PLUS;
  int value = 1;

  // "+", "-", "x", "÷"; "" for a value outside the enumeration.
  std::string Des() const;

  static void Reflect(engine::FieldsBuilder<GateSerialize>& b) {
    b.Field("type", &GateSerialize::type).Field("value", &GateSerialize::value);
  }
};

class GateDate : public engine::Asset {
  ENGINE_TYPE(GateDate)

 public:
  static void Reflect(engine::FieldsBuilder<GateDate>& b);

  static constexpr const char* kAssetName = "Gate";

  std::vector<GateSerialize> plus, subtract, multiply, divide;
  int plusNum = 0, subtractNum = 0, multiplyNum = 0, divideNum = 0;
  // The working list, drawn again on every request.
  std::vector<GateSerialize> gateSerialize;
  // The split mode's floors are the first four, the other rooms' floor the last.
  std::vector<engine::Ref<engine::Material>> floorMat;

  static inline engine::Ref<GateDate> _Instance;
  // The cached asset, loaded from the resources on first use; none (logged) when it is missing.
  static GateDate* Instance();

  int gateSerializeCount() const { return plusNum + subtractNum + multiplyNum + divideNum; }
  // plusNum entries drawn from `plus`, then subtractNum from `subtract`, multiplyNum from `multiply` and
  // divideNum from `divide`, each a uniform pick with repetition.
  const std::vector<GateSerialize>& GetGateSerialize();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::GateType, {"PLUS", game::GateType::PLUS}, {"SUBTRACT", game::GateType::SUBTRACT},
                  {"MULTIPLY", game::GateType::MULTIPLY}, {"DIVIDE", game::GateType::DIVIDE})
