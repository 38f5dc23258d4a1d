#pragma once
// Children in cells of one size, filled row by row from the top left. The column count is fixed, follows
// from a fixed row count, or (flexible) is as many as fit the width.
#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
  ENGINE_TYPE(GridLayoutGroup)
 public:
  static void Reflect(FieldsBuilder<GridLayoutGroup>& b);

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  float MinSize(int axis) override;
  float PreferredSize(int axis) override;
  void Arrange() override;
  // Columns for `count` children in a group `width` wide.
  int Columns(int count, float width) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridConstraint, {"Flexible", engine::GridConstraint::Flexible},
                  {"FixedColumnCount", engine::GridConstraint::FixedColumnCount},
                  {"FixedRowCount", engine::GridConstraint::FixedRowCount})
