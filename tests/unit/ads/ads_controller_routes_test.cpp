// Which manager operation each facade route reaches, with and without ads
// removed, and the lines it writes in debug mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recording_ad_manager.h"

namespace lplate::test {
namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;
using Setup = std::function<void(RecordingAdManager&)>;

constexpr AdFormat kBanner = AdFormat::kBanner;
constexpr AdFormat kInter = AdFormat::kInterstitial;
constexpr AdFormat kRewarded = AdFormat::kRewarded;
constexpr AdFormat kRewardedInter = AdFormat::kRewardedInterstitial;
// Compared as a whole string, both in the table and in the test without a manager, so any change
// to the facade's wording must be repeated here.
const std::string kMax = "Max SDK is removed from project, Please Add";

// One row of the table that three tests share: with debug mode on, with it off, and with no
// manager bound. The last of these uses only the name, the route and ads_removed, because the
// other expectations describe a manager that is present.
struct RouteCase {
  std::string name;
  // The route, handed a `_failed` callback that counts its runs.
  std::function<void(AdsController&, const AdCallback& failed)> route;
  // Written to the store as "AdsRemoved" = 1 before the scene is loaded.
  bool ads_removed = false;
  // Runs after boot() and before the route. When it is empty the manager keeps its defaults: one
  // unit and one holder for each format, with nothing loaded.
  Setup setup;
  // The complete record in order, so an unexpected extra call fails the case; an empty list means
  // that no operation may reach the manager.
  Calls calls;
  Lines lines;  // with DebugMode on; none with it off
  // The recording manager stores the callbacks it is given without running them, so a run counted
  // here comes from the facade itself.
  int failed_runs = 0;
};

// Marks the listed formats as loaded and showable. The list is copied into a vector because the
// array behind an initializer_list is gone by the time the returned function runs.
Setup ready(std::initializer_list<AdFormat> list) {
  return [formats = std::vector<AdFormat>(list)](RecordingAdManager& m) {
    for (AdFormat f : formats) m.set_ready(f, true);
  };
}
// Sets units and holders together so that the two counts agree. With units(kBanner, 3) the
// hide-all route must visit slots 0, 1 and 2. With units(kInter, 0) both counts are zero, and
// ShowInterstitialAd_Admob must report the missing unit list and not the missing holders.
Setup units(AdFormat f, int n) {
  return [f, n](RecordingAdManager& m) {
    m.of(f).units = n;
    m.of(f).holders = n;
  };
}
// Leaves the unit count at its default of 1, so a route passes the unit-list check and is stopped
// by the missing holders.
Setup not_built(AdFormat f) {
  return [f](RecordingAdManager& m) { m.of(f).holders = 0; };
}
// Leaves showable false, so holder_filled() answers true while holder_can_show() answers false. A
// route that looked only at the first would try to show an ad that cannot be shown.
Setup filled_not_showable(AdFormat f) {
  return [f](RecordingAdManager& m) { m.of(f).filled = true; };
}

// Builds the table afresh for each test that walks it. Rows are positional: name, route,
// ads_removed, setup, calls, lines and failed_runs, where a row that omits the last expects no
// failure callback. A new field in RouteCase therefore belongs at the end, or the rows must be
// changed with it.
std::vector<RouteCase> route_cases() {
  using A = AdsController;
  // Wraps a route that takes no failure callback into a full row: ads not removed, no setup, no
  // manager calls, and kMax as its single line. The function is captured by value because the row
  // outlives this helper's argument.
  auto max_route = [](std::function<void(A&)> fn, std::string name) {
    return RouteCase{std::move(name), [fn](A& a, const AdCallback&) { fn(a); }, false, {}, {},
                     {kMax}};
  };
  // The rewarded rows show how the fallback is chosen. With only a rewarded interstitial ready,
  // the route requests a new rewarded ad and then shows the interstitial one. With nothing ready,
  // it requests just the rewarded interstitial and runs the failure callback once. A missing unit
  // list or missing holders end the route earlier, with a line and no failure callback.
  std::vector<RouteCase> cases = {
      // Banners follow the ads-removed flag.
      {"ShowBannerAd_Admob",
       [](A& a, auto&) { a.ShowBannerAd_Admob(2); },
       false,
       {},
       {"Show_BannerAd 2"},
       {}},
      {"ShowBannerAd_Admob removed",
       [](A& a, auto&) { a.ShowBannerAd_Admob(2); },
       true,
       {},
       {},
       {}},
      {"HideBannerAd_Admob",
       [](A& a, auto&) { a.HideBannerAd_Admob(1); },
       false,
       {},
       {"Hide_BannerAd 1"},
       {}},
      {"HideBannerAd_Admob removed",
       [](A& a, auto&) { a.HideBannerAd_Admob(1); },
       true,
       {},
       {},
       {}},
      {"DestroyBanner_Admob",
       [](A& a, auto&) { a.DestroyBanner_Admob(0); },
       false,
       {},
       {"Destroy_BannerAd 0"},
       {}},
      {"DestroyBanner_Admob removed",
       [](A& a, auto&) { a.DestroyBanner_Admob(0); },
       true,
       {},
       {},
       {}},
      // A slot index is the manager's to check.
      {"ShowBannerAd_Admob outside the slots",
       [](A& a, auto&) { a.ShowBannerAd_Admob(7); },
       false,
       {},
       {"Show_BannerAd 7"},
       {}},
      {"HideAllBanners_Admob",
       [](A& a, auto&) { a.HideAllBanners_Admob(); },
       false,
       units(kBanner, 3),
       {"Hide_BannerAd 0", "Hide_BannerAd 1", "Hide_BannerAd 2"},
       {}},
      {"HideAllBanners_Admob removed",
       [](A& a, auto&) { a.HideAllBanners_Admob(); },
       true,
       units(kBanner, 3),
       {},
       {}},
      {"HideAllBanners_ALL",
       [](A& a, auto&) { a.HideAllBanners_ALL(); },
       false,
       units(kBanner, 2),
       {"Hide_BannerAd 0", "Hide_BannerAd 1"},
       {}},

      // Interstitial: the unit-list check comes before the ads-removed check.
      {"ShowInterstitialAd_Admob ready",
       [](A& a, auto&) { a.ShowInterstitialAd_Admob(); },
       false,
       ready({kInter}),
       {"ShowInterstitialAd 0"},
       {}},
      {"ShowInterstitialAd_Admob empty holder",
       [](A& a, auto&) { a.ShowInterstitialAd_Admob(); },
       false,
       {},
       {"RequestAndLoadInterstitialAd 0"},
       {}},
      {"ShowInterstitialAd_Admob loaded, not showable",
       [](A& a, auto&) { a.ShowInterstitialAd_Admob(); },
       false,
       filled_not_showable(kInter),
       {"RequestAndLoadInterstitialAd 0"},
       {}},
      {"ShowInterstitialAd_Admob removed",
       [](A& a, auto&) { a.ShowInterstitialAd_Admob(); },
       true,
       ready({kInter}),
       {},
       {}},
      {"ShowInterstitialAd_Admob removed, no units",
       [](A& a, auto&) { a.ShowInterstitialAd_Admob(); },
       true,
       units(kInter, 0),
       {},
       {"_InterstitialAdUnit is Null"}},
      {"ShowInterstitialAd_Admob before the holders exist",
       [](A& a, auto&) { a.ShowInterstitialAd_Admob(); },
       false,
       not_built(kInter),
       {},
       {"_interstitialAd is null"}},
      {"ShowInterstitialAd_Loading_Admob removed",
       [](A& a, auto&) { a.ShowInterstitialAd_Loading_Admob(); },
       true,
       {},
       {},
       {}},
      {"ShowInterstitialAd_Loading_Admob no units",
       [](A& a, auto&) { a.ShowInterstitialAd_Loading_Admob(); },
       false,
       units(kInter, 0),
       {},
       {"_InterstitialAdUnit is Null"}},
      {"ShowInterstitialAd_All ready, removed",
       [](A& a, auto&) { a.ShowInterstitialAd_All(); },
       true,
       ready({kInter}),
       {"ShowInterstitialAd 0"},
       {}},
      {"ShowInterstitialAd_All empty holder",
       [](A& a, auto&) { a.ShowInterstitialAd_All(); },
       false,
       {},
       {"RequestAndLoadInterstitialAd 0"},
       {"Admob Interstitial Ad Not Ready "}},
      {"ShowInterstitialAd_All no units",
       [](A& a, auto&) { a.ShowInterstitialAd_All(); },
       false,
       units(kInter, 0),
       {"RequestAndLoadInterstitialAd 0"},
       {"Admob Interstitial Ad Not Ready "}},

      // Rewarded: no ads-removed check; a ready rewarded interstitial stands in.
      {"ShowRewardedAd_Admob ready, removed",
       [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); },
       true,
       ready({kRewarded}),
       {"ShowRewardedAd 0"},
       {}},
      {"ShowRewardedAd_Admob falls back to a rewarded interstitial",
       [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); },
       false,
       ready({kRewardedInter}),
       {"RequestAndLoadRewardedAd 0", "ShowRewardedInterstitalAd 0"},
       {}},
      {"ShowRewardedAd_Admob nothing ready",
       [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); },
       false,
       {},
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       {},
       1},
      {"ShowRewardedAd_Admob one-argument form, nothing ready",
       [](A& a, auto&) { a.ShowRewardedAd_Admob({}); },
       false,
       {},
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       {},
       0},
      {"ShowRewardedAd_Admob no rewarded-interstitial units",
       [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); },
       false,
       [](RecordingAdManager& m) {
         // The rewarded format keeps its default unit and holder, so the route gets past its own
         // checks and reaches the fallback with no rewarded interstitial configured. It still asks
         // for index 0 and reports one failure.
         m.of(kRewardedInter).units = 0;
         m.of(kRewardedInter).holders = 0;
       },
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       {},
       1},
      {"ShowRewardedAd_Admob no units",
       [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); },
       false,
       units(kRewarded, 0),
       {},
       {"_RewardedAdUnit is Null"},
       0},
      {"ShowRewardedAd_Admob before the holders exist",
       [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); },
       false,
       not_built(kRewarded),
       {},
       {"_rewardedAd is null"},
       0},
      {"ShowRewardedAd_All ready",
       [](A& a, auto& f) { a.ShowRewardedAd_All({}, f); },
       false,
       ready({kRewarded}),
       {"ShowRewardedAd 0"},
       {}},

      // Rewarded interstitial.
      {"ShowRewardedInterstitialAd_Admob ready, removed",
       [](A& a, auto& f) { a.ShowRewardedInterstitialAd_Admob({}, f); },
       true,
       ready({kRewardedInter}),
       {"ShowRewardedInterstitalAd 0"},
       {}},
      {"ShowRewardedInterstitialAd_Admob nothing ready",
       [](A& a, auto& f) { a.ShowRewardedInterstitialAd_Admob({}, f); },
       false,
       {},
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       {},
       1},
      {"ShowRewardedInterstitialAd_Admob no units",
       [](A& a, auto& f) { a.ShowRewardedInterstitialAd_Admob({}, f); },
       false,
       units(kRewardedInter, 0),
       {},
       {"_RewardedInterstitialAdUnit is Null"},
       0},
      {"ShowRewardedInterstitialAd_All nothing ready",
       [](A& a, auto& f) { a.ShowRewardedInterstitialAd_All({}, f); },
       false,
       {},
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       {},
       1},

      // Test hooks reach the same requests.
      {"Test_ShowReward_Admob",
       [](A& a, auto&) { a.Test_ShowReward_Admob(); },
       true,
       ready({kRewarded}),
       {"ShowRewardedAd 0"},
       {}},
      {"Test_ShowRewardInter_Admob",
       [](A& a, auto&) { a.Test_ShowRewardInter_Admob(); },
       false,
       ready({kRewardedInter}),
       {"ShowRewardedInterstitalAd 0"},
       {}},
      {"Test_ShowReward_All",
       [](A& a, auto&) { a.Test_ShowReward_All(); },
       false,
       ready({kRewarded}),
       {"ShowRewardedAd 0"},
       {}},
      {"Test_ShowRewardedInsterstitialAd_All",
       [](A& a, auto&) { a.Test_ShowRewardedInsterstitialAd_All(); },
       false,
       ready({kRewardedInter}),
       {"ShowRewardedInterstitalAd 0"},
       {}},
      {"ShowDebugger_Max", [](A& a, auto&) { a.ShowDebugger_Max(); }, false, {}, {}, {}},
  };

  // Every route of the absent backend only says so, and never runs a callback.
  const std::vector<std::pair<std::string, std::function<void(A&)>>> max_routes = {
      {"ShowBannerAd_Max", [](A& a) { a.ShowBannerAd_Max(0); }},
      {"HideBannerAd_Max", [](A& a) { a.HideBannerAd_Max(0); }},
      {"HideAllBanners_Max", [](A& a) { a.HideAllBanners_Max(); }},
      {"DestroyBanner_Max", [](A& a) { a.DestroyBanner_Max(0); }},
      {"ShowInterstitialAd_Max", [](A& a) { a.ShowInterstitialAd_Max(); }},
      {"ShowInterstitialAd_Loading_Max", [](A& a) { a.ShowInterstitialAd_Loading_Max(); }},
      {"ShowRewardedAd_Max(r)", [](A& a) { a.ShowRewardedAd_Max({}); }},
      {"ShowRewardedAd_Max(r, f)", [](A& a) { a.ShowRewardedAd_Max({}, {}); }},
      {"ShowRewardedAd_Loading_Max(r, f)", [](A& a) { a.ShowRewardedAd_Loading_Max({}, {}); }},
      {"ShowRewardedAd_Loading_Max(i, r, f)",
       [](A& a) { a.ShowRewardedAd_Loading_Max(0, {}, {}); }},
      {"ShowRewardedInterstitialAd_Max(r)", [](A& a) { a.ShowRewardedInterstitialAd_Max({}); }},
      {"ShowRewardedInterstitialAd_Max(r, f)",
       [](A& a) { a.ShowRewardedInterstitialAd_Max({}, {}); }},
      {"ShowRewardedInterstitialAd_Max(i, r, f)",
       [](A& a) { a.ShowRewardedInterstitialAd_Max(0, {}, {}); }},
      {"ShowInterstitialAd_Loading_All", [](A& a) { a.ShowInterstitialAd_Loading_All(); }},
      {"ShowRewardedAd_Loading_All", [](A& a) { a.ShowRewardedAd_Loading_All({}, {}); }},
      {"ShowRewardedInterstitialAd_Loading_All",
       [](A& a) { a.ShowRewardedInterstitialAd_Loading_All(0, {}, {}); }},
      {"Test_ShowRewardedAd_Loading_All", [](A& a) { a.Test_ShowRewardedAd_Loading_All(); }},
      {"Test_ShowReward_Max", [](A& a) { a.Test_ShowReward_Max(); }},
      {"Test_ShowRewardedAd_Loading_Max", [](A& a) { a.Test_ShowRewardedAd_Loading_Max(); }},
      {"Test_ShowRewardedInsterstitialAd_Max",
       [](A& a) { a.Test_ShowRewardedInsterstitialAd_Max(); }},
  };
  // These rows differ only in name and call, so they are generated from the pairs above and join
  // the same table.
  for (const auto& [name, fn] : max_routes) {
    RouteCase c = max_route(fn, name);
    // All the full-screen formats are made ready so that the empty call list means something: the
    // route must not turn to the manager even when an ad could be shown there.
    c.setup = ready({kInter, kRewarded, kRewardedInter});
    cases.push_back(std::move(c));
  }
  return cases;
}

// Plays one row against a fresh world. The order matters: the stored flag goes in before boot(),
// the setup follows it because the manager does not exist until the scene is built, and the log is
// cleared last so that only the route's own lines are compared.
void run_case(const RouteCase& c, bool debug) {
  SCOPED_TRACE(c.name + (debug ? " (debug)" : " (no debug)"));
  AdsFixture f({.with_manager = true, .debug = debug});
  if (c.ads_removed) f.store->set_int("AdsRemoved", 1);
  f.boot();
  RecordingAdManager& m = f.manager();
  // Many rows have no setup, and calling an empty std::function would throw.
  if (c.setup) c.setup(m);
  f.log.clear();
  int failed_runs = 0;
  c.route(f.facade(), [&failed_runs] { ++failed_runs; });
  EXPECT_EQ(m.calls, c.calls);
  // With debug mode off even the absent backend's line must not appear, while the calls and the
  // failure count stay as the row states.
  EXPECT_EQ(f.lines(), debug ? c.lines : Lines{});
  EXPECT_EQ(failed_runs, c.failed_runs);
}

// Each row gets its own fixture, so readiness, recorded calls and the stored flag do not carry
// over from one row to the next.
TEST(AdsControllerRoutes, EachRouteReachesItsManagerOperation) {
  for (const RouteCase& c : route_cases()) run_case(c, /*debug=*/true);
}

// Runs the full comparison again and not just the log check, so debug mode is also shown to have
// no effect on which operations are reached.
TEST(AdsControllerRoutes, WithoutDebugModeNoRouteWritesALine) {
  for (const RouteCase& c : route_cases()) run_case(c, /*debug=*/false);
}

// Before the manager has built its holders (or when its start-up stopped
// early) every full-screen route is refused with one line: no call, no
// `_failed`, no countdown.
TEST(AdsControllerRoutes, BeforeTheHoldersExistFullScreenRoutesAreRefusedWithOneLine) {
  using A = AdsController;
  // Pairs the expected line with the route. ShowInterstitialAd_All depends on the unit count here:
  // with one unit and no holders it is refused, whereas the table's row with no units and no
  // holders expects a request for index 0 and the "Not Ready" line.
  const std::vector<std::pair<std::string, std::function<void(A&, const AdCallback&)>>> routes = {
      {"_interstitialAd is null", [](A& a, auto&) { a.ShowInterstitialAd_Admob(); }},
      {"_interstitialAd is null", [](A& a, auto&) { a.ShowInterstitialAd_All(); }},
      {"_interstitialAd is null", [](A& a, auto&) { a.ShowInterstitialAd_Loading_Admob(); }},
      {"_rewardedAd is null", [](A& a, auto& f) { a.ShowRewardedAd_Admob({}, f); }},
      {"_rewardedAd is null", [](A& a, auto& f) { a.ShowRewardedAd_Loading_Admob({}, f); }},
      {"_rewardedInterstitialAd is null",
       [](A& a, auto& f) { a.ShowRewardedInterstitialAd_Admob({}, f); }},
  };
  for (const auto& [line, route] : routes) {
    SCOPED_TRACE(line);
    AdsFixture f;
    f.boot();
    RecordingAdManager& m = f.manager();
    // Done after boot(), and only to the holders. The unit counts stay at 1, so the refusal cannot
    // come from the unit-list check. Banners are left as they are because no route here uses them.
    for (AdFormat fmt : {kInter, kRewarded, kRewardedInter}) m.of(fmt).holders = 0;
    f.log.clear();
    int failed_runs = 0;
    route(f.facade(), [&failed_runs] { ++failed_runs; });
    EXPECT_TRUE(m.calls.empty());
    // Compares the whole log, so a second line from a later check would fail as well.
    EXPECT_EQ(f.lines(), (Lines{line}));
    EXPECT_EQ(failed_runs, 0);
    EXPECT_FALSE(f.panel().active_self());
    // A time scale still at 1 shows that the refused route left game time running at its normal
    // speed.
    EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  }
}

// Reuses the table for its routes alone. Rows that expect a failure callback when a manager is
// present, such as "ShowRewardedAd_Admob nothing ready", must not run it here: without a manager
// the request ends silently.
TEST(AdsControllerRoutes, WithNoManagerBoundEveryRequestDoesNothing) {
  for (const RouteCase& c : route_cases()) {
    SCOPED_TRACE(c.name);
    // No recording manager is built, so the row's setup has nothing to act on and is not applied.
    AdsFixture f({.with_manager = false, .debug = true});
    if (c.ads_removed) f.store->set_int("AdsRemoved", 1);
    f.boot();
    f.log.clear();
    int failed_runs = 0;
    c.route(f.facade(), [&failed_runs] { ++failed_runs; });
    EXPECT_EQ(failed_runs, 0);
    // Only the absent backend still says that it is absent.
    for (const std::string& line : f.lines()) EXPECT_EQ(line, kMax);
    EXPECT_FALSE(f.panel().active_self());
  }
}

// The hooks pass a reward callback of their own, which nothing in the facade's return value
// reveals. The test takes it from the recording manager and fires it by hand to see what it
// writes.
TEST(AdsControllerRoutes, TestRewardHooksLogTheirRewardLine) {
  struct Hook {
    std::function<void(AdsController&)> call;
    std::string reward_line;
  };
  const std::vector<Hook> hooks = {
      {[](AdsController& a) { a.Test_ShowReward_Admob(); }, "Reward Given"},
      {[](AdsController& a) { a.Test_ShowRewardInter_Admob(); }, "Reward Given"},
      {[](AdsController& a) { a.Test_ShowReward_All(); }, "Reward Given All"},
      {[](AdsController& a) { a.Test_ShowRewardedInsterstitialAd_All(); }, "Reward Given All"},
  };
  for (const Hook& h : hooks) {
    SCOPED_TRACE(h.reward_line);
    AdsFixture f;
    f.boot();
    // Both rewarded formats are made ready so that each hook, whichever format it asks for, ends
    // in a show call. A mere request would leave last_reward empty.
    f.manager().set_ready(kRewarded, true);
    f.manager().set_ready(kRewardedInter, true);
    h.call(f.facade());
    // Stops the test here if no callback arrived, because calling an empty one below would throw.
    ASSERT_TRUE(f.manager().last_reward);
    // The hooks supply no failure callback, so the one handed to the manager must be empty.
    EXPECT_FALSE(f.manager().last_failed);
    // Drops whatever was logged up to the show, leaving only the line that the reward itself
    // writes.
    f.log.clear();
    f.manager().last_reward();
    EXPECT_EQ(f.lines(), (Lines{h.reward_line}));
  }
}

TEST(AdsControllerRoutes, ScenechangeLoadsTheMenu) {
  AdsFixture f;
  f.boot();
  f.facade().scenechange();
  // The load is only requested at this point; the index changes from 0 to 1 when the next frame
  // runs.
  EXPECT_EQ(f.world->scene_index(), 0);
  f.frames(1);
  EXPECT_EQ(f.world->scene_index(), 1);
  EXPECT_TRUE(AdsController::Instance->alive());  // the ad object persists
}

// Scene buttons reach the routes by name through the operation table.
TEST(AdsControllerRoutes, SceneBindableRoutesAreInTheOperationTable) {
  AdsFixture f;
  f.boot();
  lp::World& w = *f.world;
  // call_op() returns true when the name is found. The banner route takes its slot index as an
  // argument, while the other two are called without one.
  EXPECT_TRUE(w.call_op(f.facade(), "ShowBannerAd_Admob", 1));
  EXPECT_TRUE(w.call_op(f.facade(), "ShowInterstitialAd_Admob"));
  EXPECT_TRUE(w.call_op(f.facade(), "Test_ShowReward_Admob"));
  // Nothing is ready in this fixture, so the interstitial route turns into a load request and the
  // rewarded hook into a request for a rewarded interstitial. The banner route passes its argument
  // 1 straight through.
  EXPECT_EQ(f.manager().calls, (Calls{"Show_BannerAd 1", "RequestAndLoadInterstitialAd 0",
                                      "RequestAndLoadRewarded_InterstitalAd 0"}));
}

}  // namespace
}  // namespace lplate::test
