// AdEventController, Testingads, MaxMediation and DontDestroyOnLoad: the ad
// layer's small scene classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_event_controller.h"
#include "ads/dont_destroy_on_load.h"
#include "ads/max_mediation.h"
#include "ads/testingads.h"
#include "recording_ad_manager.h"

namespace lplate::test {
namespace {

using Calls = std::vector<std::string>;

// The flag travels as the binding's argument and the class name is "Object", so the action goes to
// the object itself, while call() names a component class and leaves the argument empty.
lp::ClickBinding set_active(lp::ObjectRef target, bool on) {
  return {target, "Object", "SetActive", on};
}
lp::ClickBinding call(lp::ObjectRef target, std::string cls, std::string op) {
  return {target, std::move(cls), std::move(op), {}};
}

TEST(AdEventController, RunsItsActionsWhenEnabledAndDisabled) {
  AdsFixture f;
  f.boot();
  lp::ObjectRef panel = f.world->create_object("Panel");
  lp::ObjectRef marker = f.world->create_object("Marker");
  // The panel is switched off before the component is added and its lists are filled, so the first
  // enable that finds actions is the one the test makes below.
  panel->set_active(false);
  auto& events = panel->add_component<AdEventController>();
  // This second action targets the very panel being enabled, so the list also has to work on its
  // own object.
  events.onEnable = {set_active(marker, false),
                     call(panel, "AdEventController", "Show_SimpleBanner_Top")};
  events.onDisable = {set_active(marker, true)};
  f.log.clear();
  panel->set_active(true);
  EXPECT_FALSE(marker->active_self());
  EXPECT_EQ(f.log.count("Show_SimpleBanner_Top"), 1);
  panel->set_active(false);
  EXPECT_TRUE(marker->active_self());
}

TEST(AdEventController, AMissingTargetIsReportedAndTheOtherActionsRun) {
  AdsFixture f;
  f.boot();
  lp::ObjectRef gone = f.world->create_object("Gone");
  lp::ObjectRef marker = f.world->create_object("Marker");
  lp::ObjectRef panel = f.world->create_object("Panel");
  panel->set_active(false);
  auto& events = panel->add_component<AdEventController>();
  // The target that will be gone stands first: the marker can only end up inactive if the run goes
  // on past the failed action.
  events.onEnable = {set_active(gone, true), set_active(marker, false)};
  f.world->destroy(gone);
  f.log.clear();
  panel->set_active(true);
  EXPECT_FALSE(marker->active_self());
  // Exactly one line: the failed action reports once and the action after it adds nothing.
  ASSERT_EQ(f.log.lines().size(), 1u);
  EXPECT_EQ(f.log.lines()[0].level, lp::LogLevel::kError);
}

TEST(AdEventController, BannerOperationsWriteTheirNameWhateverTheDebugMode) {
  AdsFixture f({.debug = false});
  f.boot();
  lp::ObjectRef obj = f.world->create_object("Events");
  auto& events = obj->add_component<AdEventController>();
  // The list serves twice, as the operations to call and as the exact log lines expected, in the
  // same order.
  const std::vector<std::string> ops = {
      "Show_SimpleBanner_Top",       "Show_SimpleBanner_TopRight", "Show_SimpleBanner_TopLeft",
      "Hide_SimpleBanner_Top",       "Hide_SimpleBanner_TopRight", "Hide_SimpleBanner_TopLeft",
      "Show_MrectBanner_BottomLeft", "Hide_MrectBanner_BottomLeft"};
  f.log.clear();
  for (const auto& op : ops) EXPECT_TRUE(f.world->call_op(events, op));
  EXPECT_EQ(f.lines(), ops);
  // These operations only write their line; none of them reaches the ad manager.
  EXPECT_TRUE(f.manager().calls.empty());
}

TEST(Testingads, HooksReachTheFacade) {
  AdsFixture f;
  f.boot();
  lp::ObjectRef obj = f.world->create_object("TestButtons");
  auto& hooks = obj->add_component<Testingads>();
  RecordingAdManager& m = f.manager();
  // With the rewarded ad ready, ShowRewarded leads straight to a show call, which hands over the
  // reward callback used at the end.
  m.set_ready(AdFormat::kRewarded, true);
  f.log.clear();
  hooks.ShowBanner(1);
  hooks.HideBanner(2);
  hooks.DestroyBanner(0);
  hooks.ShowInterStitial();  // wired to the absent backend
  hooks.ShowRewarded();
  // Five hooks but four calls: ShowInterStitial leaves its trace in the log instead, and the
  // banner numbers 1, 2 and 0 arrive unchanged.
  EXPECT_EQ(m.calls, (Calls{"Show_BannerAd 1", "Hide_BannerAd 2", "Destroy_BannerAd 0",
                            "ShowRewardedAd 0"}));
  EXPECT_EQ(f.lines(), (std::vector<std::string>{"Max SDK is removed from project, Please Add"}));
  f.facade().DebugMode = false;  // REWARDED is a plain line
  // Stops the test here if no callback was recorded, since the next line calls it.
  ASSERT_TRUE(m.last_reward);
  m.last_reward();
  EXPECT_EQ(f.log.count("REWARDED"), 1);
}

TEST(Testingads, WithoutAFacadeAHookFaultsWithOneLine) {
  AdsFixture f;
  f.boot();
  f.world->destroy(f.world->find_path("Ads"));
  // Instance is static and can outlive the object, so it is emptied by hand to make sure that the
  // hook finds no facade.
  AdsController::Instance.reset();
  lp::ObjectRef obj = f.world->create_object("TestButtons");
  auto& hooks = obj->add_component<Testingads>();
  f.log.clear();
  // Going through call_op turns the fault into a false result and a log line that the test can
  // check.
  EXPECT_FALSE(f.world->call_op(hooks, "ShowBanner", 0));
  ASSERT_EQ(f.log.lines().size(), 1u);
  EXPECT_EQ(f.log.lines()[0].text, "Testingads.ShowBanner: no AdsController.Instance");
}

TEST(MaxMediation, CarriesItsSceneFieldsOnly) {
  AdsFixture f;
  f.boot();
  lp::ObjectRef obj = f.world->create_object("Max");
  auto& max = obj->add_component<MaxMediation>();
  EXPECT_FALSE(max.maxSDK);
  EXPECT_FALSE(max._fireBaseRemoteConfigHandler);
  EXPECT_TRUE(max.class_info().ops.empty());
}

TEST(DontDestroyOnLoad, ItsObjectOutlivesTheSceneItCameWith) {
  AdsFixture f;
  // Scenes other than 0 are built empty, so whatever is found after load_scene(1) must have come
  // over from scene 0.
  f.world->set_scene_builder([&f](lp::World& w, int index) {
    if (index != 0) return true;
    f.build_ad_object(w);
    lp::ObjectRef keeper = w.create_object("StartUp");
    // The component sits on the child, not on StartUp, to show that the whole tree is kept from
    // its root down.
    w.create_object("Child", keeper)->add_component<DontDestroyOnLoad>();
    w.create_object("Scenery");
    return true;
  });
  f.boot();
  EXPECT_TRUE(f.world->find_path("StartUp")->persistent());  // the root persists
  f.world->load_scene(1);
  f.frames(1);
  EXPECT_TRUE(f.world->find_path("StartUp/Child"));
  // Scenery is the counter-check: without it, a load that removed nothing would pass too.
  EXPECT_FALSE(f.world->find_path("Scenery"));
}

}  // namespace
}  // namespace lplate::test
