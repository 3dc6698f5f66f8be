// Camera projections in the left-handed world with a bottom-left screen origin.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"

namespace engine {
namespace {

// Gives a centre of 640, 360, the numbers the tests below compare with.
const glm::vec2 kScreen(1280.0f, 720.0f);

struct Pose {
  const char* name;
  glm::vec3 position;
  glm::vec3 eulerDeg;
};

class CameraPoses : public ::testing::TestWithParam<Pose> {
 protected:
  Camera camera() const {
    Camera c;
    c.position = GetParam().position;
    c.rotation = eulerDegrees(GetParam().eulerDeg);
    return c;
  }
};

// Offsets are taken along the camera's own axes, so the same screen results have to hold for each
// pose. The returned z is the distance along the view direction: 10 for the point ahead, and
// negative behind the camera, which is how a caller can tell such a point from a visible one.
TEST_P(CameraPoses, AheadIsCentreRightIsRightUpIsUp) {
  const Camera c = camera();
  const glm::vec3 ahead = c.position + c.forward() * 10.0f;
  const glm::vec3 centre = c.worldToScreenPoint(ahead, kScreen);
  EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  const glm::vec3 right = c.worldToScreenPoint(ahead + c.right(), kScreen);
  EXPECT_GT(right.x, 640.0f + 10.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-2f);
  const glm::vec3 up = c.worldToScreenPoint(ahead + c.up(), kScreen);
  EXPECT_GT(up.y, 360.0f + 10.0f);
  EXPECT_NEAR(up.x, 640.0f, 1e-2f);
  EXPECT_LT(c.worldToScreenPoint(c.position - c.forward() * 5.0f, kScreen).z, 0.0f);
}

TEST_P(CameraPoses, ScreenPointRayRoundTrips) {
  const Camera c = camera();
  for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(640, 360), glm::vec2(1279, 719),
                                glm::vec2(100, 600), glm::vec2(1000, 50)}) {
    const Ray ray = c.screenPointToRay(pixel, kScreen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Each point on the ray has to land on the pixel it came from, near or far. A ray with a
    // slightly wrong origin or direction would drift as the distance grows.
    for (const float distance : {1.0f, 25.0f, 300.0f}) {
      const glm::vec3 back = c.worldToScreenPoint(ray.at(distance), kScreen);
      EXPECT_NEAR(back.x, pixel.x, 0.05f) << distance;
      EXPECT_NEAR(back.y, pixel.y, 0.05f) << distance;
      EXPECT_GT(back.z, 0.0f);
    }
  }
}

// The pose name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoses,
                         ::testing::Values(Pose{"identity", {0, 0, 0}, {0, 0, 0}},
                                           Pose{"yawed", {3, 1.7f, -2}, {0, 90, 0}},
                                           Pose{"pitched", {0, 10, 0}, {35, -20, 0}},
                                           Pose{"rolled", {-4, 2, 8}, {-10, 200, 15}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, EulerAndLookRotationFollowTheWorldAxes) {
  const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(eulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));   // yaw right
  EXPECT_TRUE(near(eulerDegrees({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));  // pitch down
  for (const glm::vec3 f : {glm::vec3(1, 0, 0), glm::vec3(0.3f, -0.5f, 0.8f), glm::vec3(0, 1, 0)}) {
    const glm::quat q = lookRotation(f);
    EXPECT_TRUE(near(q * glm::vec3(0, 0, 1), glm::normalize(f)));
    // For a view straight up, "up" has no single answer, so only the forward direction is checked
    // there. The other directions must keep the camera's head upwards.
    if (std::abs(f.y) < 0.9f) {
      EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
    }
  }
  // A zero vector has no direction to normalize; the result has to be the unturned view along +z,
  // not NaN.
  EXPECT_TRUE(near(lookRotation(glm::vec3(0.0f)) * glm::vec3(0, 0, 1), {0, 0, 1}));
}

TEST(Camera, ViewportEdgesMatchTheFieldOfViewAndDepthSpansNearToFar) {
  Camera c;
  c.fieldOfView = 60.0f;
  c.nearPlane = 0.5f;
  c.farPlane = 200.0f;
  const float aspect = 16.0f / 9.0f;
  // Half of the 60 degree field of view, which is measured vertically. At depth 10 the top edge is
  // at 10 * tan(30°), about 5.77, and the left edge at 16/9 times that, about 10.26, so these
  // points give viewport y = 1 and x = 0.
  const float t = std::tan(glm::radians(30.0f));
  EXPECT_NEAR(c.worldToViewportPoint({0, t * 10.0f, 10.0f}, aspect).y, 1.0f, 1e-4f);
  EXPECT_NEAR(c.worldToViewportPoint({-t * aspect * 10.0f, 0, 10.0f}, aspect).x, 0.0f, 1e-4f);
  const glm::mat4 p = c.projectionMatrix(aspect);
  // The projection takes +z as forward. After division by w the near plane lands at -1 and the far
  // plane at 1, the OpenGL depth range.
  const glm::vec4 nearPoint = p * glm::vec4(0, 0, 0.5f, 1);
  const glm::vec4 farPoint = p * glm::vec4(0, 0, 200.0f, 1);
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
  // A zero-height screen or silly field of view must not produce NaN.
  const glm::vec3 odd = c.worldToScreenPoint({0, 0, 5}, {100.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(odd.x) && std::isfinite(odd.y));
}

}  // namespace
}  // namespace engine
