// Sign interpolation: easing modes, exact end values, no angle wrapping.
#include "common/system/sign_tween.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(SignTweenTest, ModesAtQuarterAndEnd) {
  struct Case {
    SMOOTH_MODE mode;
    float atQuarter;  // value at a quarter of the term, going 0 → 1
  };
  const Case cases[] = {
      {SMOOTH_MODE::LERP, 0.25f},
      {SMOOTH_MODE::SMOOTH_STEP, 0.15625f},  // 3/16 − 2/64
      // progress = term − counter ÷ term = 2 − 0.125 clamps to 1
      {SMOOTH_MODE::SMOOTH_STEP_REVERSE, 1.0f},
  };
  for (const Case& c : cases) {
    SignTween<float> tw;
    tw.Start(0.0f, 1.0f, 2.0f, c.mode);
    EXPECT_NEAR(tw.Step(0.5f), c.atQuarter, 1e-5f) << static_cast<int>(c.mode);
    EXPECT_TRUE(tw.IsRun);
    EXPECT_EQ(tw.Step(1.6f), 1.0f);
    EXPECT_FALSE(tw.IsRun);
  }
}

TEST(SignTweenTest, RotationFrom200To355TurnsThrough155Degrees) {
  SignTween<glm::vec3> tw;
  tw.Start({0, 0, 200}, {0, 0, 355}, 1.0f, SMOOTH_MODE::LERP);
  float prev = 200.0f;
  for (int i = 0; i < 60; ++i) {
    float z = tw.Step(1.0f / 60.0f).z;
    EXPECT_GE(z, prev) << "never turns the short way through 360";
    EXPECT_LE(z, 355.0f);
    prev = z;
  }
  EXPECT_FLOAT_EQ(prev, 355.0f);
}

}  // namespace
}  // namespace common
