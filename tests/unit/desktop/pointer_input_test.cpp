#include "platform/desktop/src/pointer_input.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace lp::test {
namespace {

// A full-screen canvas with two overlapping buttons (B drawn over A where
// they meet), a label over both, an icon inside B, a slider, and a cover
// panel that starts inactive.
constexpr const char* kUi = R"([
  {"name": "Game", "components": [{"type": "Counter"}]},
  {"name": "Canvas",
   "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
   "children": [
     {"name": "A", "components": [
        {"type": "Rect", "position": [-100, 0], "size": [300, 100]},
        {"type": "Image", "sprite": "button"},
        {"type": "Button", "onClick": [["Game", "Counter.Ping", 1]]}]},
     {"name": "B", "components": [
        {"type": "Rect", "position": [100, 0], "size": [300, 100]},
        {"type": "Image", "sprite": "button"},
        {"type": "Button", "onClick": [["Game", "Counter.Ping", 2]]}],
      "children": [
        {"name": "Icon", "components": [
           {"type": "Rect", "position": [100, 0], "size": [60, 60]},
           {"type": "Image", "sprite": "star"}]}]},
     {"name": "Label", "components": [
        {"type": "Rect", "size": [1000, 300]},
        {"type": "Text", "text": "over everything"}]},
     {"name": "Volume", "components": [
        {"type": "Rect", "position": [0, -200], "size": [400, 40]},
        {"type": "Slider", "min": 10, "max": 30, "value": 20}]},
     {"name": "Cover", "active": false, "components": [
        {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "Image", "sprite": "panel", "color": "#00000080"}]}]}])";

// Reference-screen points: the canvas centre is (640, 360), y grows down.
constexpr glm::vec2 kOnlyA{460, 360}, kOverlap{640, 360}, kOnlyB{820, 360}, kIcon{840, 360};
constexpr glm::vec2 kNothing{100, 650};

struct PointerFixture : DesktopFixture {
  PointerFixture() : DesktopFixture(kUi) {}
  Counter& counter() { return get<Counter>("Game"); }
  void tap(glm::vec2 p) {
    input.press(*world, p);
    input.release(*world, p);
  }
  PointerInput input;
};

TEST(PointerInput, ATapClicksTheTopmostButtonUnderIt) {
  struct Case {
    glm::vec2 at;
    int clicked;  // which button's Ping argument; -1 for none
  };
  for (const Case& c :
       {Case{kOnlyA, 1}, Case{kOverlap, 2}, Case{kOnlyB, 2}, Case{kIcon, 2}, Case{kNothing, -1}}) {
    PointerFixture f;
    f.tap(c.at);
    EXPECT_EQ(f.counter().pings, c.clicked < 0 ? 0 : 1) << c.at.x << "," << c.at.y;
    EXPECT_EQ(f.counter().last, c.clicked) << c.at.x << "," << c.at.y;
  }
}

TEST(PointerInput, SlidingOffBeforeTheReleaseIsNoClick) {
  PointerFixture f;
  f.input.press(*f.world, kOnlyB);
  EXPECT_EQ(f.input.held_button(), &f.get<Button>("Canvas/B"));
  f.input.move(*f.world, kNothing);
  EXPECT_FALSE(f.input.held_inside());
  f.input.move(*f.world, kOnlyB);
  EXPECT_TRUE(f.input.held_inside());
  f.input.move(*f.world, kOnlyA);  // onto another button: still not this one
  f.input.release(*f.world, kOnlyA);
  EXPECT_EQ(f.counter().pings, 0);
  EXPECT_EQ(f.input.held_button(), nullptr);
}

TEST(PointerInput, ButtonsThatCannotBeClickedTakeNoPressAndCoveredOnesNoneAtAll) {
  PointerFixture f;
  f.get<Button>("Canvas/B").interactable = false;
  f.tap(kOnlyB);
  EXPECT_EQ(f.counter().pings, 0);
  // Where B covers A, the press stops at B even though B cannot take it.
  f.tap(kOverlap);
  EXPECT_EQ(f.counter().pings, 0);
  f.get<Button>("Canvas/B").interactable = true;

  f.at("Canvas/Cover").set_active(true);
  f.tap(kOnlyA);
  EXPECT_EQ(f.counter().pings, 0);
  // An image not shown catches nothing.
  f.get<Image>("Canvas/Cover").shown = false;
  f.tap(kOnlyA);
  EXPECT_EQ(f.counter().pings, 1);
}

TEST(PointerInput, ADisappearingButtonIsNotClickedByTheRelease) {
  PointerFixture f;
  f.input.press(*f.world, kOnlyA);
  f.at("Canvas/A").set_active(false);
  f.input.release(*f.world, kOnlyA);
  EXPECT_EQ(f.counter().pings, 0);
}

TEST(PointerInput, ASliderFollowsTheDragWithinItsRange) {
  PointerFixture f;
  Slider& s = f.get<Slider>("Canvas/Volume");
  // The track spans x 440 .. 840 at y 560.
  f.input.press(*f.world, {540, 560});
  EXPECT_FLOAT_EQ(s.value, 15.0f);
  f.input.move(*f.world, {2000, 100});  // far off the slider: clamped, still dragging
  EXPECT_FLOAT_EQ(s.value, 30.0f);
  f.input.release(*f.world, {740, 560});
  EXPECT_FLOAT_EQ(s.value, 25.0f);
  f.input.move(*f.world, {440, 560});
  EXPECT_FLOAT_EQ(s.value, 25.0f);  // released: no longer follows

  s.interactable = false;
  f.input.press(*f.world, {440, 560});
  EXPECT_FLOAT_EQ(s.value, 25.0f);
}

}  // namespace
}  // namespace lp::test
