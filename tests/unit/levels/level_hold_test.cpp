// The pause and the course hold the car and the controls each for itself: Resume gives back
// only what the pause took.
#include "levels/shared/level_hold.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"

namespace lplate {
namespace {

TEST(LevelHold, ThePauseGivesBackOnlyWhatItTook) {
  lp::Registry registry;
  lp::register_physics(registry);
  lp::Log log;
  lp::World world(registry, log);
  lp::install_physics(world);
  lp::ObjectRef controls = world.create_object("Controls");
  lp::ObjectRef car = world.create_object("Car");
  auto& body = car->add_component<lp::Rigidbody>();

  // What the pause and the course ask, and the controls and the car as they then are.
  struct Case {
    bool paused, held, shown;
    bool controls_up, frozen;
  };
  for (const Case c : {Case{false, false, true, true, false}, Case{true, false, true, false, true},
                       Case{false, true, true, true, true}, Case{false, false, false, false, false},
                       Case{true, true, false, false, true}}) {
    LevelHold hold;
    hold.hold_car(c.held);
    hold.show_controls(c.shown);
    hold.set_paused(c.paused, 0);
    hold.apply(*controls, &*car);
    EXPECT_EQ(controls->active_self(), c.controls_up) << c.paused << c.held << c.shown;
    EXPECT_EQ(body.kinematic, c.frozen) << c.paused << c.held << c.shown;
  }
}

// The course's clock stands still behind the pause panel and goes on from there after Resume;
// a second pause while paused, or a Resume while running, is no new pause.
TEST(LevelHold, TheCourseClockStandsStillWhilePaused) {
  LevelHold hold;
  EXPECT_EQ(hold.course_time(100), 100);
  hold.set_paused(true, 100);
  EXPECT_EQ(hold.course_time(160), 100);
  hold.set_paused(true, 150);
  hold.set_paused(false, 200);
  EXPECT_EQ(hold.course_time(200), 100);
  hold.set_paused(false, 230);
  EXPECT_EQ(hold.course_time(250), 150);
  hold.set_paused(true, 300);
  hold.set_paused(false, 400);
  EXPECT_EQ(hold.course_time(410), 210);

  // A wait of 3 ticks' worth of seconds from course time 0, over a pause.
  CourseWait wait(0);
  wait.add(lp::to_seconds(3));
  EXPECT_FALSE(wait.over(2));
  EXPECT_TRUE(wait.over(3));
  wait.add(lp::to_seconds(2));
  EXPECT_FALSE(wait.over(4));
  EXPECT_TRUE(wait.over(5));
}

}  // namespace
}  // namespace lplate
