/*
 * Checks a camera's conversions between world, viewport and screen, and the static lookup of live
 * cameras. One fixture builds cameras in a fixed pose, so the same conversions run under
 * perspective and orthographic projection. The lookup test builds its own mix of tagged, disabled
 * and depth-ordered cameras.
 */
#include <gtest/gtest.h>

#include "engine/kernel/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/kernel/Camera.h"
#include "support/TestWorld.h"

namespace {

class CameraTest : public testing_support::WorldTest, public testing::WithParamInterface<bool> {
 public:
  // Takes the projection as an argument instead of calling GetParam(), since the TEST_F below has
  // no parameter to read.
  engine::Camera* MakeCamera(const std::string& name, bool orthographic) {
    auto* c = engine::Object::Create(name)->AddComponent<engine::Camera>();
    c->orthographic = orthographic;
    c->orthographicSize = 8;
    c->fieldOfView = 50;
    c->transform().SetPosition({2, 10, -6});
    c->transform().SetEulerAngles({40, 15, 0});
    return c;
  }
};

TEST_P(CameraTest, ScreenPointsAndRaysRoundTrip) {
  engine::Screen::SetResolution(1080, 1920);
  engine::Camera* cam = MakeCamera("Cam", GetParam());
  for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-5, 2, 10)}) {
    glm::vec3 screen = cam->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    glm::vec3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    engine::Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray passes through the world point.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0.0f, 1e-3f);
  }
  // The screen centre looks straight along forward; the top edge is half the view's height up.
  engine::Ray centre = cam->ScreenPointToRay({540, 960, 0});
  EXPECT_NEAR(glm::distance(centre.direction, cam->forward()), 0.0f, 1e-5f);
  const glm::vec3 top = cam->ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
  const glm::vec3 mid = cam->ViewportToWorldPoint({0.5f, 0.5f, 10.0f});
  // orthographicSize is already half the view height, 8 at any depth. In perspective, half of the
  // 50 degree field of view is 25, so at depth 10 the half height is 10 * tan(25 degrees), about
  // 4.66.
  const float half = GetParam() ? 8.0f : 10.0f * std::tan(engine::Mathf::Deg2Rad * 25.0f);
  EXPECT_NEAR(glm::distance(top, mid), half, 1e-3f);
  EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Orthographic" : "Perspective"; });

TEST_F(CameraTest, MainIsTheFirstLiveTaggedCameraAndDepthOrders) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto* ui = MakeCamera("UICamera", true);
  ui->depth = 5;
  auto* off = MakeCamera("Off", false);
  off->object().SetTag("MainCamera");
  off->SetEnabled(false);
  auto* main = MakeCamera("Main", false);
  main->object().SetTag("MainCamera");
  main->depth = -1;
  EXPECT_EQ(engine::Camera::main(), main);
  // ui was created first, but main has the lower depth, -1 against 5, and so is listed first. The
  // disabled camera is left out although it carries the tag.
  EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{main, ui}));
  main->object().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
