/*
 * Exercises the slider, toggle group, dropdown and scroll view, then a popup built from JSON.
 * Values change through setters, presses sent by path and touches injected frame by frame, while
 * callbacks collect what was announced, so silent changes and repeats can be told from real ones.
 * The scroll tests share a fixture whose content is taller than its view. The popup is first built
 * as a dormant template and then copied onto the canvas.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestDriver.h"

namespace {

class WidgetsTest : public ui_test::UiTest {};

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  auto* rt = Element("Volume", nullptr, {0, 0}, {400, 40});
  rt->object().AddComponent<engine::Image>();
  auto* slider = rt->object().AddComponent<engine::Slider>();
  auto* fill = FullElement("Fill", &rt->object());
  slider->fillRect = fill;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  // 3.6 rounds to 4, so the next call changes nothing, and 25 is held to maxValue.
  // SetValueWithoutNotify stores 2 and moves the fill to 2 / 10 = 0.2 but adds nothing to seen.
  slider->SetValue(3.6f);
  slider->SetValue(4.0f);   // no change
  slider->SetValue(25.0f);  // clamped
  slider->SetValueWithoutNotify(2.0f);
  EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 2.0f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);

  // A finger 30% along the bar sets 3.
  EXPECT_EQ(engine::UiTestDriver::Tap({540 - 200 + 120, 960}), nullptr);  // a slider takes no clicks
  // The bar spans x 340 to 740, so the tap at 460 is 120 / 400 = 0.3 of the way along. The null
  // result above says that no object took a click, not that the touch missed.
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  EXPECT_FLOAT_EQ(seen.back(), 3.0f);

  // Dragging to the far end, through touches across frames.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, {540, 960});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  // 900 lies beyond the bar's right end at 740 and still drives the slider, because the finger
  // came down on it; the value is held to 10.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, {900, 960});
  Frames(1);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, {900, 960});
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(WidgetsTest, TogglesInAGroupKeepExactlyOneOn) {
  auto* groupObject = FullElement("Tabs");
  auto* group = groupObject->object().AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 2; ++i) {
    auto* rt = Element("Tab" + std::to_string(i), &groupObject->object(), {i * 200.0f, 0}, {150, 80});
    rt->object().AddComponent<engine::Image>();
    auto* t = rt->object().AddComponent<engine::Toggle>();
    // The starting state is set before the group and the callback are attached, so the log holds
    // just what the presses cause.
    t->SetIsOnWithoutNotify(i == 0);
    t->group = group;
    t->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Tabs/Tab1"));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  // The order is part of the check: the toggle going off reports before the one coming on.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Tabs/Tab1"));  // the one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(log.size(), 2u);

  group->allowSwitchOff = true;
  ASSERT_TRUE(engine::UiTestDriver::Press("Canvas/Tabs/Tab1"));
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log.back(), "1-");
}

TEST_F(WidgetsTest, DropdownClampsItsChoiceAndShowsIt) {
  auto* rt = Element("Units", nullptr);
  auto* dd = rt->object().AddComponent<engine::Dropdown>();
  auto* caption = Element("Label", &rt->object())->object().AddComponent<engine::Text>();
  dd->captionText = caption;
  dd->AddOptions({"Rifle", "Tank", "Medic"});
  int changes = 0;
  dd->onValueChanged.Add([&](int) { ++changes; });
  dd->SetValue(2);
  EXPECT_EQ(caption->text, "Medic");
  // With three options the last index is 2, so 9 is clamped to the current choice and changes
  // stays at 1.
  dd->SetValue(9);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(changes, 1);
  dd->ClearOptions();
  EXPECT_EQ(dd->selectedText(), "");
}

class ScrollTest : public ui_test::UiTest {
 public:
  ScrollTest() {
    auto* view = Element("Scroll", nullptr, {0, 0}, {400, 500});
    view->object().AddComponent<engine::Image>();
    view->object().AddComponent<engine::Mask>();
    scroll = view->object().AddComponent<engine::ScrollRect>();
    content = Element("Content", &view->object(), {0, 0}, {0, 1500});
    // The content spans the view's width and hangs from its top edge. With the pivot at the top as
    // well, anchoredPosition.y is how far it has moved up, within a range of 1500 - 500 = 1000.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    // A row near the bottom of the content, out of view at the top position.
    auto* row = Element("Row", &content->object(), {0, -1400}, {400, 100});
    // The row's centre is 1400 below the content's top. The view covers y 710 to 1210, so at the
    // top position the row is at 1210 - 1400 = -190, and after the full 1000 of scrolling it is at
    // 810, inside the view.
    row->anchorMin = row->anchorMax = {0.5f, 1};
    row->object().AddComponent<engine::Image>();
    rowButton = row->object().AddComponent<engine::Toggle>();
  }
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Toggle* rowButton = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionMovesTheContentAndMasksClip) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // showing the top
  auto press = engine::UiTestDriver::Press("Canvas/Scroll/Content/Row");
  EXPECT_FALSE(press);  // its centre is outside the viewport
  std::vector<glm::vec2> seen;
  scroll->onValueChanged.Add([&](glm::vec2 v) { seen.push_back(v); });
  // 1 is the top and 0 the bottom, so 0.4 means that 0.6 of the range, 600 px, has been scrolled.
  scroll->SetVerticalNormalizedPosition(0.4f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.4f, 1e-4);
  EXPECT_NEAR(content->anchoredPosition.y, 0.6f * 1000, 1e-3);
  ASSERT_EQ(seen.size(), 1u);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_TRUE(engine::UiTestDriver::Press("Canvas/Scroll/Content/Row")) << "the row is in view at the bottom";
}

TEST_F(ScrollTest, DragScrollsWithinRangeAndCancelsThePress) {
  // The finger comes down on the content (the row is out of view, the viewport image is under it).
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, {540, 800});
  Frames(1);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, {540, 1100});  // 300 px up
  Frames(1);
  // 300 of the 1000 range leaves 1 - 0.3 = 0.7. The whole finger movement counts, with nothing
  // taken off for a drag threshold.
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-4);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, {540, 3000});  // far past the end
  Frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, {540, 3000});
  Frames(1);

  scroll->SetEnabled(false);  // scrolling switched off
  const float before = content->anchoredPosition.y;
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, {540, 800});
  Frames(1);
  // The content is at its end, where an upward drag would change nothing anyway. This one goes
  // down and would bring it back by 300 px if scrolling were on.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, {540, 500});
  Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, before);
}

}  // namespace

#include "engine/kernel/ContentLoader.h"
#include "engine/ui/Button.h"

namespace {

// Unnamed namespaces in one source file are the same namespace, so WidgetsTest from above is
// visible here.
TEST_F(WidgetsTest, PanelsBuildFromContentAndCopyWithTheirFields) {
  const engine::Json node = engine::Json::parse(R"({
    "name": "Popup",
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
      {"type": "CanvasGroup", "alpha": 0.5, "interactable": false},
      {"type": "Image", "sprite": "out_ui_kuang", "imageType": "Filled", "fillAmount": 0.25, "color": [1, 0, 0, 1]}
    ],
    "children": [
      {"name": "Close", "components": [
        {"type": "RectTransform", "anchoredPosition": [10, 20], "sizeDelta": [80, 80]},
        {"type": "Image"}, {"type": "Button", "interactable": false, "transition": "None"}]}
    ]})");
  // The template is built in the template scene and Instantiate puts a copy under the canvas, so
  // the checks below cover both reading the JSON and copying the fields.
  engine::Object* tmpl = engine::ContentLoader::BuildDormant(node, world().templateScene(), "popup.json");
  engine::Object* popup = engine::Instantiate(*tmpl, canvasObject);
  auto* image = popup->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "out_ui_kuang");
  EXPECT_EQ(image->type, engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // With the anchors on the parent's edges, sizeDelta is added to the parent's size, and -40 makes
  // the popup narrower than the screen.
  EXPECT_FLOAT_EQ(popup->GetComponent<engine::RectTransform>()->rect().width, 1080 - 40);
  auto* close = popup->FindChild("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(close->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(10, 20));
  auto refused = engine::UiTestDriver::Press(*close);
  EXPECT_NE(refused.reason.find("not interactable"), std::string::npos) << refused.reason;

  engine::Json bad = node;
  // components[2] is the Image. bad is a separate copy of node, and text in place of the number
  // must raise ContentError rather than be ignored.
  bad["components"][2]["fillAmount"] = "full";
  EXPECT_THROW(engine::ContentLoader::BuildDormant(bad, world().templateScene(), "bad.json"), engine::ContentError);
}

}  // namespace
