// The back key in both kinds of level: the controller's pause, its resume
// while the pause panel is up, nothing once the level has ended or in the
// menus.
#include "levels/back_key.h"

#include <gtest/gtest.h>

#include "tests/unit/levels/parking_fixture.h"
#include "tests/unit/levels_mode_two/traffic_fixture.h"

namespace lplate::test {
namespace {

using Calls = std::vector<std::string>;

// Each level kind as the back key sees it: its controller's panels, and the
// ad calls its pause and its resume make (each made once shows one pause or
// one resume).
struct Parking : ParkingFixture {
  void enter() {
    enter_level();
    manager().set_ready(AdFormat::kInterstitial, true);
    take_calls();
  }
  lp::ObjectRef pause_panel() const { return gm().PausePanel; }
  std::vector<lp::ObjectRef> end_panels() const { return {gm().CompletePanel, gm().failPanel}; }
  static Calls pause_calls() {
    return {"Show_BannerAd 1", "Show_BannerAd 2", "ShowInterstitialAd 0"};
  }
  static Calls resume_calls() { return {"Hide_BannerAd 1", "Hide_BannerAd 2", "Show_BannerAd 0"}; }
};

struct Traffic : TrafficFixture {
  void enter() { enter_level(); }
  lp::ObjectRef pause_panel() const { return game().PausePanel; }
  std::vector<lp::ObjectRef> end_panels() const { return {game().CompletePanel, game().FailPanel}; }
  static Calls pause_calls() {
    return {"Show_BannerAd 1", "Show_BannerAd 2", "ShowInterstitialAd 0"};
  }
  static Calls resume_calls() { return {"Hide_BannerAd 1", "Hide_BannerAd 2"}; }
};

template <class T>
class BackKey : public ::testing::Test {};
using Kinds = ::testing::Types<Parking, Traffic>;
TYPED_TEST_SUITE(BackKey, Kinds);

TYPED_TEST(BackKey, PausesARunningLevelAndResumesIt) {
  TypeParam f;
  f.enter();
  EXPECT_TRUE(press_back(*f.world));
  EXPECT_EQ(f.take_calls(), TypeParam::pause_calls());
  EXPECT_TRUE(f.pause_panel()->active_in_hierarchy());
  EXPECT_TRUE(press_back(*f.world));
  EXPECT_EQ(f.take_calls(), TypeParam::resume_calls());
  EXPECT_FALSE(f.pause_panel()->active_in_hierarchy());
}

TYPED_TEST(BackKey, DoesNothingOnAnEndedLevelOrInTheMenu) {
  for (std::size_t i = 0; i < 2; ++i) {
    TypeParam level;
    level.enter();
    level.end_panels()[i]->set_active(true);
    EXPECT_FALSE(press_back(*level.world)) << "end panel " << i;
    EXPECT_EQ(level.take_calls(), Calls{}) << "end panel " << i;
    EXPECT_FALSE(level.pause_panel()->active_in_hierarchy()) << "end panel " << i;
  }

  TypeParam menu;
  menu.boot();
  menu.log.clear();
  EXPECT_FALSE(press_back(*menu.world));
  EXPECT_TRUE(menu.log.lines().empty());
}

}  // namespace
}  // namespace lplate::test
