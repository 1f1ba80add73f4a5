#include "platform/desktop/src/ui_transform.h"

#include <gtest/gtest.h>

namespace lp::test {
namespace {

void expect_near(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(UiTransform, TurnsCounterClockwiseAsSeenAboutThePivot) {
  const glm::vec2 pivot(100, 100);
  const UiTransform quarter = UiTransform::about(pivot, 90.0f, {1, 1});
  expect_near(quarter.apply(pivot), pivot);
  // A point to the right of the pivot ends up above it (y is down).
  expect_near(quarter.apply({110, 100}), {100, 90});
  EXPECT_NEAR(quarter.angle(), -90.0f, 1e-4f);  // SDL turns clockwise

  // A needle 12 wide and 180 long standing on its pivot, turned 90 degrees:
  // laid out the same size, turned about the same point.
  glm::vec2 at;
  const ScreenRect placed = placed_rect({94, -80, 12, 180}, pivot, quarter, at);
  expect_near(at, pivot);
  EXPECT_FLOAT_EQ(placed.w, 12.0f);
  EXPECT_FLOAT_EQ(placed.h, 180.0f);
  EXPECT_FLOAT_EQ(placed.x, 94.0f);
}

TEST(UiTransform, ChildrenTurnWithTheirParentAndScalesMultiply) {
  // The parent turns 180 degrees about (0, 0); its child's pivot at (50, 0)
  // swings to (-50, 0), and the child's own doubling acts about that point.
  const UiTransform parent = UiTransform::about({0, 0}, 180.0f, {1, 1});
  const UiTransform child = parent.after(UiTransform::about({50, 0}, 0.0f, {2, 2}));
  glm::vec2 at;
  const ScreenRect placed = placed_rect({40, -10, 20, 20}, {50, 0}, child, at);
  expect_near(at, {-50, 0});
  EXPECT_NEAR(std::abs(child.angle()), 180.0f, 1e-3f);
  EXPECT_NEAR(placed.w, 40.0f, 1e-4f);
  EXPECT_NEAR(placed.x, -70.0f, 1e-4f);  // the pivot stays at the same place within the rect

  // A pressed button's shift moves everything below it.
  const UiTransform pressed = UiTransform::shift({0, 2}).after(parent);
  expect_near(pressed.apply({50, 0}), {-50, 2});
}

}  // namespace
}  // namespace lp::test
