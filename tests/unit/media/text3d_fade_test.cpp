#include "platform/media/text3d_fade.h"

#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/media/camera.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

// A camera at the origin looking along +Z, a bar across the top of the screen (80 px of the
// 720, as the HUD's counters), and a sign 20 m ahead at a height: the higher, the nearer the
// picture's top it shows.
struct FadeScene {
  MediaFixture f;
  ObjectRef sign, bar;
  Text3D* text = nullptr;
  FadeScene() {
    f.registry.add<Rect>();
    f.registry.add<Image>();
    f.registry.add<Text3D>();
    f.load([&](World& w) {
      w.create_object("Eye")->add_component<Camera>();
      bar = w.create_object("Bar");
      Rect& r = bar->add_component<Rect>();
      r.position = {0, 320};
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

}  // namespace
}  // namespace lp::test
