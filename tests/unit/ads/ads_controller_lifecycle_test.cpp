// The facade's creation, persistence and its answers to the manager's
// full-screen notifications.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recording_ad_manager.h"

namespace lplate::test {
namespace {

using Calls = std::vector<std::string>;

// Records the test mode it finds when its own start step runs.
class StartProbe : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "StartProbe";
  static void describe(lp::ClassBuilder<StartProbe>&) {}
  // Copies the flag while the probe itself is starting, so the test sees what a component's start
  // step finds and not a value that was set later.
  void start() override {
    test_mode_at_start = object()->get_component<RecordingAdManager>()->_TestMode;
  }
  // Stays empty until start() runs; an empty optional equals neither true nor false, so a probe
  // that never started fails the comparison.
  std::optional<bool> test_mode_at_start;
};

// Only the integer 1 counts as removed. 0, 2 and -1 leave ads on, and so does 1.0 stored as a
// float under the same key. The value is stored before boot() so that it is already there when the
// facade starts.
TEST(AdsControllerLifecycle, AdsRemovedFollowsTheStoredValue) {
  struct Case {
    const char* name;
    std::optional<int> int_value;
    std::optional<float> float_value;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"no key", {}, {}, false}, {"1", 1, {}, true},    {"0", 0, {}, false},
      {"2", 2, {}, false},       {"-1", -1, {}, false}, {"a float 1.0", {}, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsFixture f;
    if (c.int_value) f.store->set_int("AdsRemoved", *c.int_value);
    if (c.float_value) f.store->set_float("AdsRemoved", *c.float_value);
    f.boot();
    EXPECT_EQ(f.facade()._adsRemoved, c.removed);
  }
}

TEST(AdsControllerLifecycle, TestModeReachesTheManagerBeforeItsStart) {
  for (bool mode : {false, true}) {
    AdsFixture f({.test_mode = mode});
    f.registry.add<StartProbe>();
    // Replaces the fixture's builder so that the manager's flag and the probe are in place before
    // the first start step runs.
    f.world->set_scene_builder([&f, mode](lp::World& w, int) {
      f.build_ad_object(w);
      // Begins with the opposite of the expected value: for mode true the manager holds false, so
      // the checks pass only if the facade's TestMode was copied over.
      f.manager()._TestMode = !mode;
      w.find_path("Ads")->add_component<StartProbe>();
      return true;
    });
    f.boot();
    EXPECT_EQ(f.manager()._TestMode, mode);
    EXPECT_EQ(f.world->find_path("Ads")->get_component<StartProbe>()->test_mode_at_start, mode);
  }
}

TEST(AdsControllerLifecycle, FirstFacadeBecomesInstanceAndPersists) {
  AdsFixture f;
  f.boot();
  ASSERT_TRUE(AdsController::Instance);
  EXPECT_EQ(AdsController::Instance->object(), f.world->find_path("Ads"));
  EXPECT_TRUE(f.world->find_path("Ads")->persistent());
  EXPECT_FALSE(f.panel().active_self());  // the start step hides the countdown panel
  // Scene 1 builds no objects, so a facade that is still alive after the switch must be the one
  // carried over from scene 0.
  f.world->load_scene(1);
  f.frames(1);
  EXPECT_EQ(f.world->scene_index(), 1);
  EXPECT_TRUE(f.facade().alive());
}

TEST(AdsControllerLifecycle, ASecondFacadeRemovesItsObjectAndTheFirstStays) {
  AdsFixture f;
  f.boot();
  // Kept as a plain pointer because it serves only to compare identity after the reload.
  AdsController* first = AdsController::Instance.get();
  f.world->load_scene(0);  // a reloaded scene brings another ad object
  f.frames(2);
  EXPECT_EQ(AdsController::Instance.get(), first);
  EXPECT_EQ(f.world->components_of(f.registry.of<AdsController>()).size(), 1u);
  int ad_objects = 0;
  for (const lp::ObjectRef& root : f.world->roots()) {
    // A root reference can be empty, so it is tested before its name is read.
    if (root && root->name() == "Ads") ++ad_objects;
  }
  EXPECT_EQ(ad_objects, 1);
  // The first facade still hears its own manager, once.
  f.manager().FullScreenAd_Shown.raise();
  // A handler left over from the second facade on this manager would show up as a second
  // "HideActiveBanners".
  EXPECT_EQ(f.manager().calls, (Calls{"HideActiveBanners"}));
}

TEST(AdsControllerLifecycle, FullScreenAdHidesBannersBehindTheBackdropAndClosingRestores) {
  AdsFixture f;
  f.boot();
  RecordingAdManager& m = f.manager();
  // The backdrop starts hidden, so its being active after the raise below is the handler's doing.
  EXPECT_FALSE(f.backdrop().active_self());
  m.FullScreenAd_Shown.raise();
  EXPECT_EQ(m.calls, (Calls{"HideActiveBanners"}));
  EXPECT_TRUE(f.backdrop().active_self());
  m.FullScreenAd_Closed.raise();
  // The manager's ShowActiveBanners waits its 0.5 s of real time itself.
  EXPECT_EQ(m.calls, (Calls{"HideActiveBanners", "ShowActiveBanners"}));
  EXPECT_FALSE(f.backdrop().active_self());
}

TEST(AdsControllerLifecycle, NotificationsReachAnEnabledFacadeExactlyOnce) {
  AdsFixture f;
  f.boot();
  RecordingAdManager& m = f.manager();
  f.facade().set_enabled(false);
  m.FullScreenAd_Shown.raise();
  EXPECT_TRUE(m.calls.empty());
  EXPECT_FALSE(f.backdrop().active_self());
  // Counting boot(), the facade is enabled three times by the end of these steps. If disabling did
  // not take its handlers off, the raises below would record repeated calls and the event would
  // hold more than one handler.
  f.facade().set_enabled(true);
  f.facade().set_enabled(false);
  f.facade().set_enabled(true);
  m.FullScreenAd_Shown.raise();
  m.FullScreenAd_Closed.raise();
  EXPECT_EQ(m.calls, (Calls{"HideActiveBanners", "ShowActiveBanners"}));
  EXPECT_EQ(m.FullScreenAd_Shown.size(), 1u);
}

TEST(AdsControllerLifecycle, ARemovedFacadeLeavesNoHandlerBehind) {
  AdsFixture f;
  f.boot();
  RecordingAdManager& m = f.manager();
  // Removes the component and not its object, so the manager reference stays usable. No frame runs
  // before the checks, which means the handlers must be gone as soon as remove() returns.
  f.facade().remove();
  EXPECT_TRUE(m.FullScreenAd_Shown.empty());
  EXPECT_TRUE(m.FullScreenAd_Closed.empty());
  m.FullScreenAd_Shown.raise();
  EXPECT_TRUE(m.calls.empty());
}

// A fault in the facade's handler (no backdrop in the scene) is reported and
// ends only the handler: the manager's raise goes on.
TEST(AdsControllerLifecycle, AnUnsetBackdropFaultsOnlyTheHandler) {
  AdsFixture f;
  f.boot();
  RecordingAdManager& m = f.manager();
  f.facade().BlackBackgroundImage = {};
  bool later_handler_ran = false;
  // Added after the facade's own handler, which was registered during boot(). Handlers run in the
  // order added, so this one runs only if the raise survives the fault.
  m.FullScreenAd_Shown.add([&] { later_handler_ran = true; });
  f.log.clear();
  m.FullScreenAd_Shown.raise();
  EXPECT_TRUE(later_handler_ran);
  // The banners are hidden before the backdrop is touched, so this call is recorded although the
  // handler then fails.
  EXPECT_EQ(m.calls, (Calls{"HideActiveBanners"}));
  ASSERT_EQ(f.log.lines().size(), 1u);
  EXPECT_EQ(f.log.lines()[0].level, lp::LogLevel::kError);
  EXPECT_TRUE(f.log.lines()[0].text.starts_with("AdsController.FullScreenAd_Shown: "));
}

TEST(AdsControllerLifecycle, PrintStatusWritesOnlyInDebugMode) {
  AdsFixture f({.debug = false});
  f.boot();
  f.facade().PrintStatus("status line", false);
  f.facade().PrintStatus("error-flagged line", true);
  // The log is not cleared after boot(), so start-up must not write anything either when debug
  // mode is off.
  EXPECT_TRUE(f.log.lines().empty());
  f.facade().DebugMode = true;
  f.facade().PrintStatus("status line", false);
  f.facade().PrintStatus("error-flagged line", true);
  ASSERT_EQ(f.log.lines().size(), 2u);
  // The error flag does not raise the level: both lines arrive as kInfo.
  for (const auto& line : f.log.lines()) EXPECT_EQ(line.level, lp::LogLevel::kInfo);
  EXPECT_EQ(f.log.lines()[1].text, "error-flagged line");
}

}  // namespace
}  // namespace lplate::test
