/*
 * Derives a column count and from it the group's sizes and the position of each cell. Columns is
 * the shared rule: PreferredSize uses it to count rows for the height and Arrange uses it to place
 * children, so both agree while the width stays the same.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(GridLayoutGroup, LayoutGroup, "GridLayoutGroup")

void GridLayoutGroup::Reflect(FieldsBuilder<GridLayoutGroup>& b) {
  b.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::Columns(int count, float width) const {
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return fixed;
    case GridConstraint::FixedRowCount:
      // Rounds up so that all children fit in the given rows: 7 children in 3 rows need (7 + 2) /
      // 3 = 3 columns.
      return std::max(1, (count + fixed - 1) / fixed);
    case GridConstraint::Flexible:
      break;
  }
  const float step = cellSize.x + spacing.x;
  // A step that is not positive cannot be divided by, so all children go in one row.
  if (step <= 0) return std::max(1, count);
  // N cells have N - 1 gaps, so one spacing is added before dividing: width 320 without padding,
  // cell 100 and spacing 10 give 330 / 110 = 3. The small addition keeps rounding error from
  // losing the last column.
  return std::max(1, static_cast<int>(std::floor((width - Padding(0) + spacing.x + 0.001f) / step)));
}

namespace {
float Span(int cells, float cell, float gap) {
  return cells <= 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
}
}  // namespace

float GridLayoutGroup::MinSize(int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  // A flexible grid can shrink to a single column, so one cell is its least width.
  if (axis == 0 && constraint == GridConstraint::Flexible) return Padding(0) + (n > 0 ? cellSize.x : 0.0f);
  return PreferredSize(axis);
}

float GridLayoutGroup::PreferredSize(int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    // Aims at a roughly square grid whatever the present width: 10 children give 4 columns.
    int cols = constraint == GridConstraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                                                       : Columns(n, 0.0f);
    cols = std::min(cols, std::max(n, 1));
    return Padding(0) + Span(n > 0 ? cols : 0, cellSize.x, spacing.x);
  }
  // The height follows from the present width, so the width has to be settled before this is
  // asked.
  auto* own = GetComponent<RectTransform>();
  const int cols = Columns(n, own ? own->rect().width : 0.0f);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  return Padding(1) + Span(rows, cellSize.y, spacing.y);
}

void GridLayoutGroup::Arrange() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  auto children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Rect r = own->rect();
  // Limited to the child count so that alignment centres on occupied cells, not on empty columns.
  const int cols = std::min(Columns(n, r.width), n);
  const int rows = (n + cols - 1) / cols;
  const float startX = static_cast<float>(padding.left) + (r.width - Padding(0) - Span(cols, cellSize.x, spacing.x)) * AlignmentFactor(0);
  const float startY = static_cast<float>(padding.top) + (r.height - Padding(1) - Span(rows, cellSize.y, spacing.y)) * AlignmentFactor(1);
  for (int i = 0; i < n; ++i) {
    const int c = i % cols, row = i / cols;
    Place(*children[static_cast<size_t>(i)], 0, startX + static_cast<float>(c) * (cellSize.x + spacing.x), cellSize.x);
    Place(*children[static_cast<size_t>(i)], 1, startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace engine
