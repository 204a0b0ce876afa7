/*
 * Checks the camera's conversions between world, viewport and screen points, its rays, and the
 * choice of the main camera. The fixture's tests run twice, with a perspective and an orthographic
 * projection, on one camera that is moved and tilted. Viewport points run from 0 to 1 and screen
 * points in pixels, and both carry the distance along the camera's forward axis in z, which is
 * what makes the way back to world space possible. The CameraMain tests build their own scenes,
 * because the main camera depends on which cameras are alive and active.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "tests/unit/render/render_app.h"

using namespace ember;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::TestWithParam<bool> {
 protected:
  CameraTest() : app_(test::EngineOnly(800, 600)) {
    Node* n = app_.scene().CreateNode("Camera");
    // Away from the origin and turned about two axes, so a conversion that leaves out the position
    // or the rotation cannot pass by chance.
    n->SetPosition({1.0f, 2.0f, -10.0f});
    n->SetEulerAngles({20.0f, 10.0f, 0.0f});
    cam_ = n->AddComponent<Camera>();
    // The test parameter: true is orthographic and uses orthographicSize, false is perspective and
    // uses fieldOfView. Both are set below, and only the one that applies affects the view.
    cam_->orthographic = GetParam();
    cam_->orthographicSize = 4.0f;
    cam_->fieldOfView = 50.0f;
  }
  test::TestApp app_;
  Camera* cam_ = nullptr;
};

TEST_P(CameraTest, WorldViewportScreenRoundTrip) {
  const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 5}, {-2, 4, 1.5f}, {1, 2, 20}};
  for (const auto& p : points) {
    glm::vec3 v = cam_->WorldToViewportPoint(p);
    ExpectNear(cam_->ViewportToWorldPoint(v), p);
    glm::vec3 s = cam_->WorldToScreenPoint(p);
    // The tolerance is wider because values are multiplied by up to 800 pixels, and float error
    // grows with them.
    ExpectNear(s, {v.x * 800.0f, v.y * 600.0f, v.z}, 1e-2f);
    ExpectNear(cam_->ScreenToWorldPoint(s), p);
  }
}

TEST_P(CameraTest, PointOnTheAxisIsTheViewportCentreAtItsDistance) {
  glm::vec3 p = cam_->node()->position() + cam_->node()->forward() * 7.0f;
  ExpectNear(cam_->WorldToViewportPoint(p), {0.5f, 0.5f, 7.0f});
}

TEST_P(CameraTest, TopEdgeOfTheViewMatchesSizeOrFieldOfView) {
  float d = 6.0f;
  // Half of the 50 degree field gives 6 x tan 25° = 2.8 units at this distance. In orthographic
  // view the half height is 4 at any distance.
  float halfHeight = GetParam() ? 4.0f : d * std::tan(glm::radians(25.0f));
  glm::vec3 top = cam_->node()->position() + cam_->node()->forward() * d +
                  cam_->node()->up() * halfHeight +
                  cam_->node()->right() * halfHeight * 4.0f / 3.0f;
  ExpectNear(cam_->WorldToViewportPoint(top), {1.0f, 1.0f, d});
}

TEST_P(CameraTest, RaysPassThroughTheWorldPointsOfTheirScreenPoint) {
  const glm::vec3 screen[] = {{400, 300, 0}, {0, 0, 0}, {800, 600, 0}, {123, 456, 0}};
  for (auto s : screen) {
    Ray ray = cam_->ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    // Rays start on the near plane and not at the camera's position, so the origin's depth equals
    // nearClipPlane.
    ExpectNear(cam_->WorldToScreenPoint(ray.origin), {s.x, s.y, cam_->nearClipPlane}, 1e-2f);
    glm::vec3 far = cam_->ScreenToWorldPoint({s.x, s.y, 15.0f});
    // The nearest point of the ray to the far point. It matches the far point only if the ray goes
    // through it, and the formula relies on the direction having length 1.
    glm::vec3 along = ray.origin + ray.direction * glm::dot(far - ray.origin, ray.direction);
    ExpectNear(along, far);
    Ray vr = cam_->ViewportPointToRay(cam_->ScreenToViewportPoint(s));
    ExpectNear(vr.origin, ray.origin);
    ExpectNear(vr.direction, ray.direction);
  }
  // Orthographic rays are parallel to the camera's forward axis, even close to a corner of the
  // screen.
  if (GetParam()) ExpectNear(cam_->ScreenPointToRay({5, 5, 0}).direction, cam_->node()->forward());
}

TEST_P(CameraTest, ScreenPointsFollowResizes) {
  glm::vec3 p{0.5f, 1.0f, 3.0f};
  glm::vec3 v = cam_->WorldToViewportPoint(p);
  // The camera is not told about the new size; the conversions have to pick it up from Screen on
  // the next call.
  Screen::SetSize(1000, 600);
  glm::vec3 s = cam_->WorldToScreenPoint(p);
  EXPECT_NEAR(s.y, cam_->WorldToViewportPoint(p).y * 600.0f, 1e-2f);
  // Wider screen, same height: the same vertical extent is shown.
  EXPECT_NEAR(cam_->WorldToViewportPoint(p).y, v.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return info.param ? "Orthographic" : "Perspective";
                         });

TEST(CameraMain, PrefersTheMarkedCameraThenTheLowestDepth) {
  test::TestApp app(test::EngineOnly());
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = app.scene().CreateNode("A")->AddComponent<Camera>();
  Camera* b = app.scene().CreateNode("B")->AddComponent<Camera>();
  a->depth = 2;
  b->depth = -1;
  EXPECT_EQ(Camera::main(), b);
  a->isMain = true;
  EXPECT_EQ(Camera::main(), a);
  // A camera on an inactive node drops out of allCameras too, so its mark no longer outranks B.
  a->node()->SetActive(false);
  EXPECT_EQ(Camera::main(), b);
  ASSERT_EQ(Camera::allCameras().size(), 1u);
  a->node()->SetActive(true);
  EXPECT_EQ(Camera::main(), a);
  // Destroy only queues the node. No frame is stepped before the check, so the camera must stop
  // counting while it still exists.
  app.scene().Destroy(a->node());
  EXPECT_EQ(Camera::main(), b) << "a camera queued for destruction no longer counts";
  app.Step(1);
  app.scene().DestroyImmediate(b->node());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraMain, PitchIsTheEulerX) {
  test::TestApp app(test::EngineOnly());
  Node* n = app.scene().CreateNode("Cam");
  Camera* cam = n->AddComponent<Camera>();
  // The yaw of 30 degrees must not leak into the pitch.
  n->SetEulerAngles({60.0f, 30.0f, 0.0f});
  EXPECT_NEAR(cam->pitch(), 60.0f, 1e-3f);
  n->SetEulerAngles({10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(cam->pitch(), 10.0f, 1e-3f);
}

}  // namespace
