/*
 * Checks where UI rectangles end up under anchors, canvas scaling and the layout groups, and how
 * canvas groups combine through parents. The tests build elements under the fixture's canvas,
 * whose centre is pixel (540, 960), and compare them with hand-worked numbers. Layout results are
 * read after canvas->UpdateTree() or a forced rebuild, which is run again after sizes or settings
 * change.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Rect;

class RectTest : public ui_test::UiTest {};

TEST_F(RectTest, AnchorsStretchAndPinToTheParent) {
  auto* parent = Element("Parent", nullptr, {0, 0}, {400, 300});
  auto* inset = FullElement("Inset", &parent->object());
  // The offsets are measured from the parent's lower left and upper right corners: width 400 - 10
  // - 30 = 360, height 300 - 20 - 40 = 240. The rect is relative to the pivot in the middle, hence
  // -180 and -120.
  inset->SetOffsetMin({10, 20});
  inset->SetOffsetMax({-30, -40});
  EXPECT_EQ(inset->rect(), (Rect{-180, -120, 360, 240}));
  EXPECT_EQ(inset->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(inset->offsetMax(), glm::vec2(-30, -40));

  // Pinned to the top right corner, 10 px in.
  auto* corner = Element("Corner", &parent->object(), {-10, -10}, {50, 50});
  // With the anchors and the pivot at (1, 1), anchoredPosition runs from the parent's top right
  // corner to the element's own, so the 50 px box ends 10 px in from the right edge and starts 60
  // px in.
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  auto c = corner->GetWorldCorners();
  EXPECT_FLOAT_EQ(c[2].x, 540 + 200 - 10);
  EXPECT_FLOAT_EQ(c[2].y, 960 + 150 - 10);
  EXPECT_FLOAT_EQ(c[0].x, 540 + 200 - 60);

  // The parent grows: the pinned element follows its corner, the stretched one its edges.
  parent->sizeDelta = {600, 300};
  EXPECT_FLOAT_EQ(corner->GetWorldCorners()[2].x, 540 + 300 - 10);
  EXPECT_FLOAT_EQ(inset->rect().width, 560);
  // Axis 0 is the width.
  corner->SetSizeWithCurrentAnchors(0, 80);
  EXPECT_FLOAT_EQ(corner->rect().width, 80);
}

TEST_F(RectTest, PointsConvertBetweenRectanglesAndTheScreen) {
  auto* a = Element("A", nullptr, {-200, 100}, {100, 100});
  auto* b = Element("B", nullptr, {300, -100}, {200, 50});
  b->object().transform().SetLocalScale({2, 2, 1});
  // A's centre is 500 px left and 200 px up of B's centre; B's units are 2 px.
  EXPECT_EQ(engine::RectTransform::ConvertPoint(*a, *b, {0, 0}), glm::vec2(-250, 100));
  EXPECT_EQ(engine::RectTransform::ConvertPoint(*b, *a, {-250, 100}), glm::vec2(0, 0));
  // (860, 870) is 20 px right of and 10 px above B's centre at (840, 860); the scale of 2 halves
  // that to (10, 5).
  auto local = b->ScreenPointToLocalPoint({540 + 300 + 20, 960 - 100 + 10});
  ASSERT_TRUE(local);
  EXPECT_EQ(*local, glm::vec2(10, 5));
  EXPECT_TRUE(b->ContainsScreenPoint({540 + 300 + 190, 860}));  // B spans 400 px on screen
  EXPECT_FALSE(b->ContainsScreenPoint({540 + 300 + 210, 860}));
}

TEST_F(RectTest, MovingTheTransformBecomesTheAnchoredPosition) {
  auto* e = Element("E", nullptr, {10, 20}, {100, 100});
  e->SyncChain();
  EXPECT_EQ(e->object().transform().position(), glm::vec3(550, 980, 0));
  // 60 px right of and 40 px above the canvas centre must read back as (60, 40). The sync after
  // this edit matters: it settles the Transform before the anchored position is written, so the
  // later write wins.
  e->object().transform().SetPosition({600, 1000, 0});  // a tween moving it in pixels
  e->SyncChain();
  EXPECT_EQ(e->anchoredPosition, glm::vec2(60, 40));
  e->anchoredPosition = {0, 0};  // and code setting the anchored position wins when the Transform is untouched
  e->SyncChain();
  EXPECT_EQ(e->object().transform().position(), glm::vec3(540, 960, 0));
}

struct ScalerCase {
  float match;
  float scale;
};
class ScalerCases : public ui_test::UiTest, public testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerCases, CanvasSizeFollowsTheReferenceResolution) {
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 1136};
  scaler->matchWidthOrHeight = GetParam().match;
  // Matching the width gives 1080 / 640 = 1.6875, matching the height 1920 / 1136, about 1.6901,
  // and 0.5 their geometric mean, about 1.6888. The values lie close together, so the tolerance
  // must stay well below 0.001 to tell them apart.
  EXPECT_NEAR(canvas->scaleFactor(), GetParam().scale, 1e-4);
  EXPECT_NEAR(canvas->canvasSize().x, 1080 / GetParam().scale, 1e-2);
  EXPECT_NEAR(canvas->canvasSize().y, 1920 / GetParam().scale, 1e-2);
  // A full-screen element still covers the screen in pixels.
  auto c = FullElement("Full")->GetWorldCorners();
  EXPECT_NEAR(c[0].x, 0, 1e-3);
  EXPECT_NEAR(c[2].y, 1920, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Matches, ScalerCases,
                         testing::Values(ScalerCase{0.0f, 1080.0f / 640.0f}, ScalerCase{1.0f, 1920.0f / 1136.0f},
                                         ScalerCase{0.5f, std::sqrt(1080.0f / 640.0f * 1920.0f / 1136.0f)}));

TEST_F(RectTest, CanvasGroupsCombineThroughParents) {
  auto* outer = FullElement("Outer");
  auto* middle = FullElement("Middle", &outer->object());
  auto* inner = FullElement("Inner", &middle->object());
  auto* g1 = outer->object().AddComponent<engine::CanvasGroup>();
  auto* g2 = middle->object().AddComponent<engine::CanvasGroup>();
  g1->alpha = 0.5f;
  g2->alpha = 0.5f;
  g1->interactable = false;
  const engine::Object& leaf = inner->object();
  // Alpha multiplies up through the parents, 0.5 * 0.5 = 0.25, while a single group with
  // interactable off is enough to switch the leaf off.
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.25f);
  EXPECT_FALSE(engine::CanvasGroup::EffectiveInteractable(leaf));
  EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(leaf));

  g2->ignoreParentGroups = true;  // the walk stops at the middle group
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  EXPECT_TRUE(engine::CanvasGroup::EffectiveInteractable(leaf));

  g2->ignoreParentGroups = false;
  g2->SetEnabled(false);  // a disabled group counts for nothing
  g1->blocksRaycasts = false;
  EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  EXPECT_FALSE(engine::CanvasGroup::EffectiveBlocksRaycasts(leaf));
  // The canvas object sits above both groups, so g1's setting does not reach it.
  EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(canvasObject->transform().object()));
}

class LayoutTest : public ui_test::UiTest {
 public:
  engine::RectTransform* Child(engine::RectTransform* parent, const std::string& name, float prefW, float prefH,
                               float minW = -1) {
    // The 10 by 10 starting size differs from the preferred sizes used below, so a matching box
    // shows that the group did the sizing.
    auto* rt = Element(name, &parent->object(), {0, 0}, {10, 10});
    auto* le = rt->object().AddComponent<engine::LayoutElement>();
    le->preferredWidth = prefW;
    le->preferredHeight = prefH;
    le->minWidth = minW;
    return rt;
  }
  // Left, top edges relative to the parent's top left; size.
  static glm::vec4 Box(engine::RectTransform* parent, engine::RectTransform* child) {
    // World y points up, so the distance from the top is the parent's top minus the child's.
    // Corners 0, 1 and 2 are bottom left, top left and top right.
    auto p = parent->GetWorldCorners(), c = child->GetWorldCorners();
    return {c[1].x - p[1].x, p[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
  }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingAndSpacing) {
  auto* list = Element("List", nullptr, {0, 0}, {300, 400});
  auto* group = list->object().AddComponent<engine::VerticalLayoutGroup>();
  // The first two values are horizontal and the last two vertical, which leaves a width of 300 -
  // 10 - 10 = 280. B starts at 5 + 50 + 4 = 59 and C at 59 + 75 + 4 = 138: the inactive child
  // takes neither height nor spacing.
  group->padding = {10, 10, 5, 5};
  group->spacing = 4;
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = true;
  group->childForceExpandHeight = false;
  auto* a = Child(list, "A", 40, 50);
  auto* b = Child(list, "B", 40, 75, 75);
  auto* hidden = Child(list, "Hidden", 40, 500);
  hidden->object().SetActive(false);
  auto* c = Child(list, "C", 40, 50);
  canvas->UpdateTree();
  EXPECT_EQ(Box(list, a), glm::vec4(10, 5, 280, 50));
  EXPECT_EQ(Box(list, b), glm::vec4(10, 59, 280, 75));
  EXPECT_EQ(Box(list, c), glm::vec4(10, 138, 280, 50));
  EXPECT_FLOAT_EQ(group->PreferredSize(1), 5 + 50 + 4 + 75 + 4 + 50 + 5);
  // Across the stacking direction the largest minimum counts, B's 75, plus the padding.
  EXPECT_FLOAT_EQ(group->MinSize(0), 10 + 75 + 10);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthAndAligns) {
  auto* row = Element("Row", nullptr, {0, 0}, {320, 100});
  auto* group = row->object().AddComponent<engine::HorizontalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = true;
  group->childForceExpandHeight = false;
  group->childAlignment = engine::TextAnchor::MiddleCenter;
  auto* a = Child(row, "A", 100, 40);
  auto* b = Child(row, "B", 60, 20);
  canvas->UpdateTree();
  // The preferred widths take 160 of the 320, so each child gains 80: 100 + 80 = 180 and 60 + 80 =
  // 140. Heights are not expanded but centred: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
  EXPECT_EQ(Box(row, a), glm::vec4(0, 30, 180, 40));  // 60 spare px, half each
  EXPECT_EQ(Box(row, b), glm::vec4(180, 40, 140, 20));

  // Too narrow: children shrink from preferred towards their minimums.
  group->childForceExpandWidth = false;
  a->GetComponent<engine::LayoutElement>()->minWidth = 50;
  b->GetComponent<engine::LayoutElement>()->minWidth = 50;
  row->sizeDelta.x = 130;
  canvas->UpdateTree();
  // The row has 30 px beyond the two minimums, where the preferred widths would need 60, so each
  // child gets half of its own range: 75 and 55, which together fill the 130.
  EXPECT_FLOAT_EQ(Box(row, a).z, 50 + 50 * (30.0f / 60.0f));
  EXPECT_FLOAT_EQ(Box(row, b).z, 50 + 10 * (30.0f / 60.0f));
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  auto* grid = Element("Grid", nullptr, {0, 0}, {340, 400});
  auto* g = grid->object().AddComponent<engine::GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 5};
  g->padding = {5, 5, 5, 5};
  std::vector<engine::RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Element("Cell" + std::to_string(i), &grid->object()));
  canvas->UpdateTree();
  // The padding leaves 330: three columns need 3 * 100 + 2 * 10 = 320 and a fourth would need 430.
  // Cell 2 therefore starts at 5 + 2 * 110 = 225, and cell 3 opens the second row at 5 + 80 + 5 =
  // 90.
  EXPECT_EQ(g->Columns(5, 340), 3);
  EXPECT_EQ(Box(grid, cells[0]), glm::vec4(5, 5, 100, 80));
  EXPECT_EQ(Box(grid, cells[2]), glm::vec4(225, 5, 100, 80));
  EXPECT_EQ(Box(grid, cells[3]), glm::vec4(5, 90, 100, 80));
  EXPECT_FLOAT_EQ(g->PreferredSize(1), 5 + 80 + 5 + 80 + 5);

  g->constraint = engine::GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  canvas->UpdateTree();
  EXPECT_EQ(Box(grid, cells[2]), glm::vec4(5, 90, 100, 80));
}

TEST_F(LayoutTest, FitterSizesToTheTextsPreferredSize) {
  auto* label = Element("Label", nullptr, {0, 0}, {10, 10});
  auto* text = label->object().AddComponent<engine::Text>();
  text->fontSize = 30;
  text->text = "<size=60>Hello</size> 你好";
  auto* fitter = label->object().AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::FitMode::PreferredSize;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label);
  EXPECT_EQ(text->visibleText(), "Hello 你好");
  // Six characters at half width, the space included, and two at full width make 5 units of 30, so
  // 150. The tag adds no characters, and its size of 60 does not enter the width.
  EXPECT_FLOAT_EQ(label->rect().width, (6 * 0.5f + 2) * 30);
  EXPECT_FLOAT_EQ(label->rect().height, 10);  // the vertical axis is left alone

  // A fitted list grows with its children.
  auto* list = Element("List", nullptr, {0, 0}, {200, 10});
  auto* group = list->object().AddComponent<engine::VerticalLayoutGroup>();
  group->padding = {0, 0, 10, 10};
  list->object().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  Child(list, "A", 10, 60);
  Child(list, "B", 10, 40);
  group->childControlHeight = true;
  canvas->UpdateTree();
  // The padding and the preferred heights add up to 10 + 60 + 40 + 10, replacing the starting
  // height of 10.
  EXPECT_FLOAT_EQ(list->rect().height, 120);
}

}  // namespace
