#include "platform/media/text3d_fade.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "media_fixture.h"
#include "platform/media/camera.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

// A camera at the origin looking along +Z, a bar across the top of the screen (80 px of the
// 720, as the HUD's counters), and a sign 20 m ahead at a height: the higher, the nearer the
// picture's top it shows.
// Nested, the bar sits in a full-screen holder inside a canvas whose Rect, switched off,
// still places what is below it 100 px down: the same place on the screen.
struct FadeScene {
  MediaFixture f;
  ObjectRef sign, bar;
  Text3D* text = nullptr;
  explicit FadeScene(bool nested = false) {
    f.registry.add<Rect>();
    f.registry.add<Image>();
    f.registry.add<Text3D>();
    f.load([&](World& w) {
      w.create_object("Eye")->add_component<Camera>();
      ObjectRef holder;
      if (nested) {
        ObjectRef canvas = w.create_object("Canvas");
        Rect& c = canvas->add_component<Rect>();
        c.size = {1280, 720};
        c.position = {0, -100};
        c.set_enabled(false);
        holder = w.create_object("Holder", canvas);
        holder->add_component<Rect>().size = {1280, 720};
      }
      bar = w.create_object("Bar", holder);
      Rect& r = bar->add_component<Rect>();
      r.position = {0, nested ? 420.0f : 320.0f};
      r.size = {1280, 80};
      bar->add_component<Image>();
      sign = w.create_object("Sign");
      text = &sign->add_component<Text3D>();
      text->text = "SIGN";
      text->color.a = 0.8f;
      sign->add_component<Text3DFade>().band = 0.05f;
    });
  }
  float alpha_at(float height) {
    sign->set_position({0, height, 20});
    f.frames(1);
    return text->color.a;
  }
};

TEST(Text3DFade, ShowsInItsOwnColourAwayFromTheUiAndGoesBeforeItMeetsIt) {
  FadeScene s;
  // Its line is 9% of the picture high; 20 m ahead, a metre up moves it 4.3% up the picture.
  EXPECT_FLOAT_EQ(s.alpha_at(0.0f), 0.8f);  // the middle
  EXPECT_FLOAT_EQ(s.alpha_at(6.0f), 0.8f);  // more than the band below the bar
  const float near = s.alpha_at(7.3f);      // within the band: fading
  EXPECT_GT(near, 0.0f);
  EXPECT_LT(near, 0.8f);
  EXPECT_EQ(s.alpha_at(7.8f), 0.0f);  // a frame's move short of the bar: gone
  EXPECT_EQ(s.alpha_at(8.5f), 0.0f);  // under it
  // Without the bar it shows again there, and fades only at the picture's top edge.
  s.bar->set_active(false);
  EXPECT_FLOAT_EQ(s.alpha_at(8.5f), 0.8f);
  EXPECT_EQ(s.alpha_at(11.0f), 0.0f);
  // Back in the middle it has its own colour again, and behind the camera none.
  EXPECT_FLOAT_EQ(s.alpha_at(0.0f), 0.8f);
  s.sign->set_position({0, 0, -5});
  s.f.frames(1);
  EXPECT_EQ(s.text->color.a, 0.0f);
}

// The UI is placed down its trees of Rects as each Rect places itself on the screen.
TEST(Text3DFade, ABarInsideRectsFadesItAsTheSameBarOnTheScreen) {
  FadeScene flat;
  FadeScene nested(true);
  for (const float height : {0.0f, 6.0f, 7.0f, 7.3f, 7.6f, 8.5f, 11.0f}) {
    EXPECT_EQ(nested.alpha_at(height), flat.alpha_at(height)) << height << " m up";
  }
}

// The UI the fades see is the one of the frame: a bar moved, a bar taken away and another
// made in its place, an image switched off, each between two frames.
TEST(Text3DFade, FadesByTheUiAsItStandsInEachFrame) {
  FadeScene s;
  const float under = 8.5f;  // under the bar at the top; fades only by the bar there
  EXPECT_EQ(s.alpha_at(under), 0.0f);
  s.bar->get_component<Rect>()->position.y = -320.0f;  // to the bottom
  EXPECT_FLOAT_EQ(s.alpha_at(under), 0.8f);
  EXPECT_EQ(s.alpha_at(-under), 0.0f);  // under it there now
  World& w = *s.f.world;
  w.destroy(s.bar);
  s.f.frames(1);
  EXPECT_FLOAT_EQ(s.alpha_at(-under), 0.8f);
  ObjectRef top = w.create_object("Top");
  Rect& r = top->add_component<Rect>();
  r.position = {0, 320.0f};
  r.size = {1280, 80};
  Image& image = top->add_component<Image>();
  EXPECT_EQ(s.alpha_at(under), 0.0f);
  image.shown = false;
  EXPECT_FLOAT_EQ(s.alpha_at(under), 0.8f);
}

// The nearest of the UI's boxes fades the text, wherever it lies in the tree: a panel over
// the whole picture, after the bar the text is near, hides it.
TEST(Text3DFade, TheNearestBoxOfTheUiFadesItWhereverItLiesInTheTree) {
  FadeScene s;
  const float near_bar = s.alpha_at(7.3f);
  ASSERT_GT(near_bar, 0.0f);
  ASSERT_LT(near_bar, 0.8f);
  ObjectRef panel = s.f.world->create_object("Panel");
  panel->add_component<Rect>().size = {1280, 720};
  panel->add_component<Image>();
  EXPECT_EQ(s.alpha_at(7.3f), 0.0f);
}

// Shows or hides the bar in its late step, as a caption or a banner's room changes the UI
// between two fades of one frame.
struct BarSwitch : Component {
  static constexpr std::string_view kClassName = "BarSwitch";
  static void describe(ClassBuilder<BarSwitch>&) {}
  ObjectRef bar;
  bool show = false;
  void late_update() override { bar->set_active(show); }
};

// Three signs in one frame, the bar switched between the first and the other two: each fades
// exactly as a lone sign at its height with the bar as it stands when that sign's fade runs,
// in the frame the bar changes and in the next, when it changes back.
TEST(Text3DFade, SignsInOneFrameEachFadeByTheUiAsItStandsWhenTheirTurnComes) {
  struct Frame {
    bool bar_before;  // as the frame starts (the first sign sees it)
    bool bar_after;   // as the switch leaves it (the second and third see it)
  };
  const std::array<float, 3> heights{8.5f, 7.3f, 0.0f};  // under the bar, near it, the middle
  const std::array<Frame, 4> frames{{{true, false}, {false, true}, {true, true}, {false, false}}};

  MediaFixture f;
  f.registry.add<Rect>();
  f.registry.add<Image>();
  f.registry.add<Text3D>();
  f.registry.add<BarSwitch>();
  ObjectRef bar;
  std::array<Text3D*, 3> texts{};
  BarSwitch* toggle = nullptr;
  f.load([&](World& w) {
    w.create_object("Eye")->add_component<Camera>();
    bar = w.create_object("Bar");
    Rect& r = bar->add_component<Rect>();
    r.position = {0, 320.0f};
    r.size = {1280, 80};
    bar->add_component<Image>();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i == 1) {
        toggle = &w.create_object("Switch")->add_component<BarSwitch>();
        toggle->bar = bar;
      }
      ObjectRef sign = w.create_object("Sign" + std::to_string(i));
      sign->set_position({0, heights[i], 20});
      texts[i] = &sign->add_component<Text3D>();
      texts[i]->text = "SIGN";
      texts[i]->color.a = 0.8f;
      sign->add_component<Text3DFade>().band = 0.05f;
    }
  });
  FadeScene lone;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    bar->set_active(frames[k].bar_before);
    toggle->show = frames[k].bar_after;
    f.frames(1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      lone.bar->set_active(i == 0 ? frames[k].bar_before : frames[k].bar_after);
      EXPECT_EQ(texts[i]->color.a, lone.alpha_at(heights[i])) << "frame " << k << ", sign " << i;
    }
  }
}

}  // namespace
}  // namespace lp::test
