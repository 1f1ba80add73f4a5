// The junction lights: red, green, amber on their fixed timing, shifted by
// the offset, with exactly one lamp of every head on.
#include "levels/traffic_light_cycle.h"

#include <gtest/gtest.h>

#include "tests/unit/levels_mode_two/traffic_fixture.h"

namespace lplate::test {
namespace {

using Lamp = TrafficLightCycle::Lamp;

// One row of the timing table: a moment, the shift of the junction's cycle, and the lamp that must
// be on then.
struct PhaseCase {
  double seconds;
  float offset;
  Lamp lamp;
};

class LightPhase : public ::testing::TestWithParam<PhaseCase> {};

// Asks the component directly, without a world, so lamp_at has to work from its arguments and
// fields alone.
TEST_P(LightPhase, RedThenGreenThenAmberAndRoundAgain) {
  TrafficLightCycle c;  // red 8 s, green 4 s, amber 2 s
  c.offset = GetParam().offset;
  EXPECT_EQ(c.lamp_at(GetParam().seconds), GetParam().lamp);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, LightPhase,
    ::testing::Values(PhaseCase{0.0, 0, Lamp::kRed}, PhaseCase{7.99, 0, Lamp::kRed},
                      PhaseCase{8.0, 0, Lamp::kGreen}, PhaseCase{11.99, 0, Lamp::kGreen},
                      PhaseCase{12.0, 0, Lamp::kAmber}, PhaseCase{13.99, 0, Lamp::kAmber},
                      PhaseCase{14.0, 0, Lamp::kRed}, PhaseCase{22.5, 0, Lamp::kGreen},
                      // The cross direction, 8 s on: green while the other is red.
                      PhaseCase{0.0, 8, Lamp::kGreen}, PhaseCase{4.0, 8, Lamp::kAmber},
                      PhaseCase{6.0, 8, Lamp::kRed}, PhaseCase{13.0, 8, Lamp::kRed},
                      PhaseCase{-1.0, 0, Lamp::kAmber}));

TEST(TrafficLightCycle, SwitchesEveryHeadsLampsInGameTimeHiddenOrNot) {
  TrafficFixture f;
  f.enter_level(0);
  lp::ObjectRef town = f.obj("Scene");
  auto make = [&](const std::string& name, lp::ObjectRef parent, bool active) {
    lp::ObjectRef o = f.world->create_object(name, parent);
    o->set_active(active);
    return o;
  };
  auto head = [&](const std::string& name, bool shown) {
    lp::ObjectRef h = make(name, town, shown);
    // The order makes Red child 0, Amber child 1 and Green child 2, which is how the strings below
    // are read: "001" is green.
    for (const char* lamp : {"Red", "Amber", "Green"}) make(lamp, h, false);
    return h;
  };
  lp::ObjectRef lit = head("Lit", true);
  lp::ObjectRef hidden = head("Hidden", false);
  // Starts inactive so that its heads are filled in before the component is activated.
  lp::ObjectRef junction = make("Junction", town, false);
  auto& cycle = junction->add_component<TrafficLightCycle>();
  cycle.heads = {lit, hidden};
  junction->set_active(true);
  f.frames(1);
  // Reads each lamp's own flag, since the lamps of the hidden head are not active in the hierarchy
  // even when switched on.
  auto on = [](const lp::ObjectRef& h) {
    std::string s;
    for (int k = 0; k < 3; ++k) s += h->child(k)->active_self() ? "1" : "0";
    return s;
  };
  EXPECT_EQ(on(lit), "100");
  EXPECT_EQ(on(hidden), "100");
  // The waits add up to 8, 12 and 14 s, the three changes of one round.
  f.seconds(8.0);
  EXPECT_EQ(on(lit), "001");
  EXPECT_EQ(on(hidden), "001");
  f.seconds(4.0);
  EXPECT_EQ(on(lit), "010");
  f.seconds(2.0);
  EXPECT_EQ(on(lit), "100");
}

}  // namespace
}  // namespace lplate::test
