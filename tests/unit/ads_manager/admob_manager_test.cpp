// The ad manager against the simulated SDKs, where a scenario script cannot
// look: what holds at the moment a full-screen ad's close is announced, and
// the callbacks a caller hands to a rewarded show.
#include "ads/admob_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/ad_unit_configs.h"
#include "ads/ads_classes.h"
#include "ads/google_mobile_ads_consent_controller.h"
#include "analytics/analytics_classes.h"
#include "analytics/firebase_analytics_handler.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/analytics/analytics_sdks.h"
#include "platform/sdk/consent/consent_sdk.h"
#include "platform/ui/widgets.h"

namespace lplate {
namespace {

// One manager with one unit of each full-screen format, its SDK started:
// after boot() every unit has loaded.
class ManagerTest : public testing::Test {
 protected:
  ManagerTest() {
    lp::register_ui(registry_);
    register_ads(registry_);
    register_analytics(registry_);
    world_ = std::make_unique<lp::World>(registry_, log_);
    world_->add_service(std::make_shared<lp::Device>());
    lp::install_analytics(*world_, {}, {});
    lp::install_ads_sdk(*world_, {{"ads.paid", "off"}});
    lp::install_consent_sdk(*world_, {}, {});
    world_->set_scene_builder([this](lp::World& w, int) {
      w.create_object("StartUp")->add_component<FirebaseAnalyticsHandler>();
      lp::ObjectRef ads = w.create_object("Ads");
      lp::ObjectRef consent = w.create_object("Consent", ads);
      consent->add_component<GoogleMobileAdsConsentController>();
      auto& m = ads->add_component<AdmobManager>();
      m._consentController = consent->get_shared<GoogleMobileAdsConsentController>();
      m._InterstitialAdUnit.push_back(unit<_InterstitialAd>(w, ads, "Interstitial"));
      m._RewardedAdUnit.push_back(unit<_RewardedAd>(w, ads, "Rewarded"));
      m._RewardedInterstitalAdUnit.push_back(unit<_RewardedInterstitalAd>(w, ads, "RI"));
      m._AppOpenAdUnit = unit<_appOpen>(w, ads, "AppOpen");
      return true;
    });
  }
  ~ManagerTest() override {
    world_.reset();
    registry_.reset_class_refs();
  }

  template <class Unit>
  static std::shared_ptr<Unit> unit(lp::World& w, lp::ObjectRef parent, const char* name) {
    lp::ObjectRef o = w.create_object(name, parent);
    o->add_component<Unit>().ANDROID = name;
    return o->template get_shared<Unit>();
  }

  void boot() {
    ASSERT_TRUE(world_->load_scene_now(0));
    frames(60 * 6);  // the warm-up's three steps, 2 s apart, and their answers
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->step_frame(lp::kHeadlessFrame);
  }
  AdmobManager& manager() { return *world_->find_path("Ads")->get_component<AdmobManager>(); }
  lp::MobileAds& sdk() { return world_->service<lp::MobileAds>(); }

  lp::Registry registry_;
  lp::Log log_;
  std::unique_ptr<lp::World> world_;
};

// What the manager had done when it announced the close.
struct AtClose {
  bool flag = true;
  int loads = -1;
};

TEST_F(ManagerTest, AnInterstitialCloseReloadsBeforeItsFlagGoesDown) {
  boot();
  AdmobManager& m = manager();
  ASSERT_TRUE(m.holder_can_show(AdFormat::kInterstitial, 0));
  const int loads_before = sdk().load_requests(lp::AdKind::kInterstitial);
  AtClose seen;
  m.FullScreenAd_Closed.add([&] {
    seen.flag = m.isShowingInterstitial;
    seen.loads = sdk().load_requests(lp::AdKind::kInterstitial);
  });
  m.ShowInterstitialAd(0);
  EXPECT_TRUE(m.isShowingInterstitial);
  ASSERT_TRUE(sdk().close_full_screen());
  EXPECT_FALSE(seen.flag);
  EXPECT_EQ(seen.loads, loads_before + 1);  // asked for before the announcement
}

// The rewarded formats clear their flag and announce the close, then reload.
class RewardedCloseTest : public ManagerTest, public testing::WithParamInterface<lp::AdKind> {};

TEST_P(RewardedCloseTest, AnnouncesBeforeItReloads) {
  const lp::AdKind kind = GetParam();
  boot();
  AdmobManager& m = manager();
  const bool rewarded = kind == lp::AdKind::kRewarded;
  const int loads_before = sdk().load_requests(kind);
  AtClose seen;
  m.FullScreenAd_Closed.add([&] {
    seen.flag = rewarded ? m.isShowingRewarded : m.isShowingRewardedInterstitial;
    seen.loads = sdk().load_requests(kind);
  });
  int rewards = 0;
  if (rewarded) {
    m.ShowRewardedAd(0, [&] { ++rewards; }, {});
  } else {
    m.ShowRewardedInterstitalAd(0, [&] { ++rewards; }, {});
  }
  ASSERT_TRUE(sdk().close_full_screen());
  EXPECT_FALSE(seen.flag);
  EXPECT_EQ(seen.loads, loads_before);  // the reload comes after
  EXPECT_EQ(sdk().load_requests(kind), loads_before + 1);
  EXPECT_EQ(rewards, 0);  // closed before the reward was earned
}

INSTANTIATE_TEST_SUITE_P(Formats, RewardedCloseTest,
                         testing::Values(lp::AdKind::kRewarded, lp::AdKind::kRewardedInterstitial));

TEST_F(ManagerTest, ARewardedShowWithNothingReadyRunsFailedOnceAndReloads) {
  boot();
  AdmobManager& m = manager();
  m.DestroyRewardedlAd(0);
  const int loads_before = sdk().load_requests(lp::AdKind::kRewarded);
  int rewards = 0;
  int failures = 0;
  m.ShowRewardedAd(
      0, [&] { ++rewards; }, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(sdk().load_requests(lp::AdKind::kRewarded), loads_before + 1);
  EXPECT_FALSE(m.isShowingRewarded);
  frames(60);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(ManagerTest, RefusedShowsRunNoCallbackAndChangeNothing) {
  boot();
  AdmobManager& m = manager();
  int calls = 0;
  auto count = [&] { ++calls; };
  const int loads_before = sdk().load_requests(lp::AdKind::kRewardedInterstitial);
  // Outside the lists: refused whole.
  m.ShowRewardedAd(1, count, count);
  m.ShowRewardedInterstitalAd(-1, count, count);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sdk().load_requests(lp::AdKind::kRewardedInterstitial), loads_before);
  // Another full-screen ad up: refused, _failed not run.
  m.ShowInterstitialAd(0);
  m.ShowRewardedAd(0, count, count);
  m.ShowRewardedInterstitalAd(0, count, count);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(m.isShowingRewarded);
  EXPECT_EQ(sdk().screen().full_screen->kind, lp::AdKind::kInterstitial);
}

TEST_F(ManagerTest, TheRewardRunsOnceWhenEarned) {
  boot();
  AdmobManager& m = manager();
  int rewards = 0;
  int failures = 0;
  m.ShowRewardedAd(
      0, [&] { ++rewards; }, [&] { ++failures; });
  ASSERT_TRUE(sdk().earn_reward());
  EXPECT_FALSE(sdk().earn_reward());
  frames(60 * 6);  // the timer runs out meanwhile: no second reward
  sdk().close_full_screen();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace lplate
