#pragma once
// A level object that any unit of the squad walks into, once: a unit to recruit for this level, a squad
// bonus, or an arithmetic operation on the squad's size (add, multiply, subtract, divide). The hero is never
// removed by an operation.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "squad/UnitsManager.h"

namespace game {

class Player_Collectable : public engine::Component {
  ENGINE_TYPE(Player_Collectable)

 public:
  enum class CollectableType { UNIT = 0, BONUS = 1, MATH_OPERATION = 2 };
  enum class OperationType { NONE = 0, ADD = 1, MULT = 2, SUB = 3, DIV = 4 };
  enum class BonusType { FIRERATE = 0, DAMAGE = 1, SPEED = 2, SHIELD = 3, HEAL = 4, MAXHP = 5, DRONE = 6 };

  static void Reflect(engine::FieldsBuilder<Player_Collectable>& b);

  static constexpr float kHealBonus = 50.0f;
  static constexpr int kMaxHealthBonus = 25;

  CollectableType type = CollectableType::MATH_OPERATION;
  OperationType operationType = OperationType::NONE;
  int operationValue = 0;
  bool isDivsionPunitive = false;
  UnitType unitTypeToCollect = UnitType::None;
  BonusType bonusTypeToCollect = BonusType::FIRERATE;
  // Already used.
  bool hasColid = false;

  void OnTriggerEnter(engine::Collider& other) override;

  // What the object does to the squad; the object itself then shrinks away.
  void Apply();

 private:
  void ApplyBonus(UnitsManager& squad);
  void ApplyOperation(UnitsManager& squad);
  // `count` times, one unit of the last unit's kind dies; stops when only the hero is left.
  static void RemoveUnits(UnitsManager& squad, int count);
  // `copies` recruits for this level from the first template of the kind, or from every one.
  static void RecruitKind(UnitsManager& squad, UnitType kind, int copies, bool everyTemplate);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::Player_Collectable::CollectableType,
                  {"UNIT", game::Player_Collectable::CollectableType::UNIT},
                  {"BONUS", game::Player_Collectable::CollectableType::BONUS},
                  {"MATH_OPERATION", game::Player_Collectable::CollectableType::MATH_OPERATION})
ENGINE_ENUM_NAMES(game::Player_Collectable::OperationType, {"NONE", game::Player_Collectable::OperationType::NONE},
                  {"ADD", game::Player_Collectable::OperationType::ADD},
                  {"MULT", game::Player_Collectable::OperationType::MULT},
                  {"SUB", game::Player_Collectable::OperationType::SUB},
                  {"DIV", game::Player_Collectable::OperationType::DIV})
ENGINE_ENUM_NAMES(game::Player_Collectable::BonusType, {"FIRERATE", game::Player_Collectable::BonusType::FIRERATE},
                  {"DAMAGE", game::Player_Collectable::BonusType::DAMAGE},
                  {"SPEED", game::Player_Collectable::BonusType::SPEED},
                  {"SHIELD", game::Player_Collectable::BonusType::SHIELD},
                  {"HEAL", game::Player_Collectable::BonusType::HEAL},
                  {"MAXHP", game::Player_Collectable::BonusType::MAXHP},
                  {"DRONE", game::Player_Collectable::BonusType::DRONE})
