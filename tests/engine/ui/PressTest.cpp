/*
 * Checks when a button accepts a press and when the press is refused. The fixture puts a button in
 * a full-screen panel and counts its clicks. A table of cases then alters that scene, presses by
 * path through the test driver, and compares the click count and the refusal text. The touch tests
 * inject fingers by pixel position instead; an injected touch takes effect when a frame runs, so
 * the order of injecting and stepping frames matters.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestDriver.h"

namespace {

using engine::UiTestDriver;

class PressTest : public ui_test::UiTest {
 public:
  PressTest() {
    panel = FullElement("Panel");
    group = panel->object().AddComponent<engine::CanvasGroup>();
    // The panel fills the screen, so the button's centre is (540, 960 - 200) = (540, 760) and it
    // covers x 390 to 690 and y 700 to 820. The pixel positions in the touch tests rely on this.
    auto* rt = Element("PlayButton", &panel->object(), {0, -200}, {300, 120});
    buttonObject = &rt->object();
    buttonObject->AddComponent<engine::Image>();
    button = buttonObject->AddComponent<engine::Button>();
    button->onClick.Add([this] { ++clicks; });
  }

  // A full-screen image drawn after the panel.
  engine::Image* Blocker(engine::Object* parent = nullptr) {
    // With no parent given the image goes under the canvas after the panel, and so lies over the
    // button.
    auto* rt = FullElement("Blocker", parent);
    return rt->object().AddComponent<engine::Image>();
  }
  // Another root canvas with a full-screen image, earlier in the hierarchy than the panel's canvas.
  engine::Canvas* OtherCanvas(bool raycaster) {
    engine::Object* o = engine::Object::Create("Other");
    // Index 0 puts this canvas before the fixture's, so in the cases below it is the sorting
    // order, not the place in the hierarchy, that brings it in front.
    o->SetSiblingIndex(0);
    auto* c = o->AddComponent<engine::Canvas>();
    o->AddComponent<engine::RectTransform>();
    if (raycaster) o->AddComponent<engine::GraphicRaycaster>();
    FullElement("Cover", o)->object().AddComponent<engine::Image>();
    return c;
  }

  engine::RectTransform* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Object* buttonObject = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

struct PressCase {
  const char* name;
  std::function<void(PressTest&)> setup;
  bool pressed;
  // Compared as a substring when pressed is false; cases that expect a press leave it empty and it
  // is not looked at.
  const char* reason;  // a fragment of the refusal
};

class PressCases : public PressTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PressCases, PressReachesOnlyAPressableButton) {
  const PressCase& c = GetParam();
  // The setup edits a scene in which the press would otherwise succeed, as the Plain case shows,
  // so a refusal comes from the edit.
  c.setup(*this);
  engine::PressResult r = UiTestDriver::Press("Canvas/Panel/PlayButton");
  EXPECT_EQ(r.pressed, c.pressed) << r.reason;
  EXPECT_EQ(clicks, c.pressed ? 1 : 0);
  if (!c.pressed) {
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressCases,
    testing::Values(
        PressCase{"Plain", [](PressTest&) {}, true, ""},
        PressCase{"ButtonInactive", [](PressTest& t) { t.buttonObject->SetActive(false); }, false, "inactive"},
        PressCase{"PanelInactive", [](PressTest& t) { t.panel->object().SetActive(false); }, false,
                  "Canvas/Panel is switched off"},
        PressCase{"NotInteractable", [](PressTest& t) { t.button->interactable = false; }, false, "not interactable"},
        PressCase{"ButtonComponentDisabled", [](PressTest& t) { t.button->SetEnabled(false); }, false, "disabled"},
        PressCase{"GroupNotInteractable", [](PressTest& t) { t.group->interactable = false; }, false, "canvas group"},
        PressCase{"GroupLetsTouchesThrough", [](PressTest& t) { t.group->blocksRaycasts = false; }, false,
                  "blocksRaycasts"},
        PressCase{"TransparentGroupStillPresses", [](PressTest& t) { t.group->alpha = 0.0f; }, true, ""},
        PressCase{"InputDisabled", [](PressTest&) { engine::EventSystem::SetInputEnabled(false); }, false,
                  "input is disabled"},
        PressCase{"NoEventSystem", [](PressTest& t) { t.eventSystem->object().SetActive(false); }, false,
                  "input is disabled"},
        PressCase{"CoveredByLaterSibling", [](PressTest& t) { t.Blocker(); }, false, "covered by Canvas/Blocker"},
        PressCase{"BlockerNotRaycastTarget", [](PressTest& t) { t.Blocker()->raycastTarget = false; }, true, ""},
        PressCase{"BlockerDisabledImage", [](PressTest& t) { t.Blocker()->SetEnabled(false); }, true, ""},
        PressCase{"BlockerGroupLetsThrough",
                  [](PressTest& t) {
                    t.Blocker()->object().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
                  },
                  true, ""},
        PressCase{"ChildOfButtonDoesNotBlock", [](PressTest& t) { t.Blocker(t.buttonObject); }, true, ""},
        PressCase{"HigherSortingCanvasCovers", [](PressTest& t) { t.OtherCanvas(true)->sortingOrder = 5; }, false,
                  "covered by Other/Cover"},
        PressCase{"LowerSortingCanvasDoesNot", [](PressTest& t) { t.OtherCanvas(true)->sortingOrder = -5; }, true,
                  ""},
        PressCase{"CanvasWithoutRaycasterDoesNotBlock",
                  [](PressTest& t) { t.OtherCanvas(false)->sortingOrder = 5; }, true, ""},
        PressCase{"OverrideSortingLiftsANestedCanvas",
                  [](PressTest& t) {
                    // The blocker covers the button within the root canvas, as in
                    // CoveredByLaterSibling. The nested canvas sorts by itself at order 1 and
                    // brings the button in front again, without a raycaster of its own.
                    t.Blocker();
                    auto* nested = t.buttonObject->AddComponent<engine::Canvas>();
                    nested->overrideSorting = true;
                    nested->sortingOrder = 1;
                  },
                  true, ""},
        PressCase{"OffScreen", [](PressTest& t) { t.button->GetComponent<engine::RectTransform>()->anchoredPosition = {5000, 0}; },
                  false, "off screen"}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(PressTest, MissingPathIsRefused) {
  auto r = UiTestDriver::Press("Canvas/Panel/NoSuchButton");
  EXPECT_FALSE(r);
  EXPECT_NE(r.reason.find("no object"), std::string::npos);
}

// Real touches through the frame loop: down and up over the same button clicks; anything else does not.
TEST_F(PressTest, TouchesClickOnlyWhenLiftedOverTheSameButton) {
  Frames(1);
  glm::vec2 centre = *button->GetComponent<engine::RectTransform>()->screenCenter();
  EXPECT_FLOAT_EQ(centre.x, 540.0f);
  EXPECT_FLOAT_EQ(centre.y, 760.0f);
  int presses = 0, releases = 0;
  button->onPress.Add([&] { ++presses; });
  button->onRelease.Add([&] { ++releases; });

  // The tap is spread over two frames: after the first the finger is down, giving a press but no
  // click, and the lift in the second gives the release and the click.
  engine::InputInjector::Tap(centre);
  Frames(1);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(clicks, 0);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(releases, 1);

  // Lifted elsewhere (the drag threshold is passed, but nothing takes drags): no click.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, centre);
  Frames(1);
  // (100, 1800) lies outside the button's area, so the count stays at the 1 left by the tap.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Moved, {100, 1800});
  Frames(1);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, {100, 1800});
  Frames(1);
  EXPECT_EQ(clicks, 1);

  // Cancelled by the system: no click.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, centre);
  Frames(1);
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Canceled, centre);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());

  // The interface freezes mid-press: the press is dropped.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, centre);
  Frames(1);
  engine::EventSystem::SetInputEnabled(false);
  // The finger lifts over the button while input is off, and that frame runs before input is
  // turned on again. The old press must not turn into a click afterwards.
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Ended, centre);
  Frames(1);
  engine::EventSystem::SetInputEnabled(true);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PressTest, ADisabledButtonTakesTheTouchButDoesNothing) {
  button->interactable = false;
  // As a later child of the panel the blocker would lie over the button; with raycastTarget off
  // the touch falls through to it.
  Blocker(&panel->object())->raycastTarget = false;
  EXPECT_EQ(UiTestDriver::ObjectAt({540, 760}), buttonObject);
  EXPECT_EQ(UiTestDriver::Tap({540, 760}), buttonObject);  // the click lands on it...
  EXPECT_EQ(clicks, 0);                                    // ...and is refused
  EXPECT_TRUE(engine::EventSystem::current() == eventSystem);
}

TEST_F(PressTest, PointerOverInterfaceIsReported) {
  engine::InputInjector::NextTouch(0, engine::TouchPhase::Began, {540, 760});
  // The panel has a canvas group but no graphic, so at y 1800, well above the button's top edge at
  // 820, finger 1 has nothing under it.
  engine::InputInjector::NextTouch(1, engine::TouchPhase::Began, {540, 1800});
  Frames(1);
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(1));
}

}  // namespace
