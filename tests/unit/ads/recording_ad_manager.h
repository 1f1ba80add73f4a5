// A recording stand-in for the ad manager and a small world around the ad
// facade, for the facade's tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ads_classes.h"
#include "ads/ads_controller.h"
#include "ads/loading_ad_stuff.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"
#include "tests/support/scratch_dir.h"

namespace lplate::test {

// Writes every call it gets as one line ("ShowInterstitialAd 0") and answers
// the facade's queries from the per-format state the test sets.
class RecordingAdManager : public AdManager {
 public:
  static constexpr std::string_view kClassName = "RecordingAdManager";
  static void describe(lp::ClassBuilder<RecordingAdManager>& c) {
    // How a manager binds the interface's own field.
    c.field<bool>("_TestMode", &RecordingAdManager::_TestMode);
  }

  struct Format {
    int units = 1;          // the scene's unit list
    int holders = 1;        // built holders (0: not built yet)
    bool filled = false;    // every holder holds a loaded ad
    bool showable = false;  // ... and the SDK says it can be shown
  };
  std::array<Format, 4> formats{};
  std::vector<std::string> calls;
  // The callbacks of the last rewarded show, so that a test can fire them.
  AdCallback last_reward;
  AdCallback last_failed;

  Format& of(AdFormat f) { return formats[static_cast<std::size_t>(f)]; }
  const Format& of(AdFormat f) const { return formats[static_cast<std::size_t>(f)]; }

  void Show_BannerAd(int i) override { note("Show_BannerAd", i); }
  void Hide_BannerAd(int i) override { note("Hide_BannerAd", i); }
  void Destroy_BannerAd(int i) override { note("Destroy_BannerAd", i); }
  void HideActiveBanners() override { calls.push_back("HideActiveBanners"); }
  void ShowActiveBanners() override { calls.push_back("ShowActiveBanners"); }
  void ShowInterstitialAd(int i) override { note("ShowInterstitialAd", i); }
  void RequestAndLoadInterstitialAd(int i) override { note("RequestAndLoadInterstitialAd", i); }
  void ShowRewardedAd(int i, AdCallback r, AdCallback f) override {
    note("ShowRewardedAd", i);
    last_reward = std::move(r);
    last_failed = std::move(f);
  }
  void RequestAndLoadRewardedAd(int i) override { note("RequestAndLoadRewardedAd", i); }
  void ShowRewardedInterstitalAd(int i, AdCallback r, AdCallback f) override {
    note("ShowRewardedInterstitalAd", i);
    last_reward = std::move(r);
    last_failed = std::move(f);
  }
  void RequestAndLoadRewarded_InterstitalAd(int i) override {
    note("RequestAndLoadRewarded_InterstitalAd", i);
  }

  int unit_count(AdFormat f) const override { return of(f).units; }
  int holder_count(AdFormat f) const override { return of(f).holders; }
  bool holder_filled(AdFormat f, int i) const override { return in(f, i) && of(f).filled; }
  bool holder_can_show(AdFormat f, int i) const override {
    return in(f, i) && of(f).filled && of(f).showable;
  }

  void set_ready(AdFormat f, bool ready) {
    of(f).filled = ready;
    of(f).showable = ready;
  }

 private:
  bool in(AdFormat f, int i) const { return i >= 0 && i < of(f).holders; }
  void note(const char* op, int i) { calls.push_back(std::string(op) + " " + std::to_string(i)); }
};

// Scene 0 holds the ad object as the splash scene does: the facade, its
// countdown record and (unless `with_manager` is false) a recording manager,
// with the backdrop and the countdown panel under a canvas. Scene 1 is empty.
struct AdsFixture {
  struct Options {
    bool with_manager = true;
    bool debug = true;
    bool test_mode = false;
  };

  lp::test::ScratchDir dir{"lp_ads_test"};
  lp::Registry registry;
  lp::Log log;
  std::shared_ptr<lp::Store> store;
  std::unique_ptr<lp::World> world;
  Options options;

  AdsFixture() : AdsFixture(Options{}) {}
  explicit AdsFixture(Options o) : options(o) {
    lp::register_ui(registry);
    register_ads(registry);
    registry.add<RecordingAdManager>();
    store = lp::Store::open(dir.path(), log);
    world = std::make_unique<lp::World>(registry, log);
    world->add_service(store);
    world->set_scene_builder([this](lp::World& w, int index) {
      if (index == 0) build_ad_object(w);
      return true;
    });
  }
  ~AdsFixture() {
    world.reset();
    registry.reset_class_refs();
  }
  AdsFixture(const AdsFixture&) = delete;
  AdsFixture& operator=(const AdsFixture&) = delete;

  void build_ad_object(lp::World& w) {
    lp::ObjectRef ads = w.create_object("Ads");
    lp::ObjectRef canvas = w.create_object("AdsCanvas", ads);
    lp::ObjectRef black = w.create_object("BlackBackgroundImage", canvas);
    black->add_component<lp::Image>();
    black->set_active(false);
    lp::ObjectRef panel = w.create_object("LoadingAdPanel", canvas);
    lp::ObjectRef background = w.create_object("BackGround", panel);
    lp::ObjectRef count = w.create_object("CountdownText", panel);
    auto& text = count->add_component<lp::Text>();

    auto& facade = ads->add_component<AdsController>();
    auto& stuff = ads->add_component<_loadingAdStuff>();
    stuff._Timer_Panel = panel;
    stuff._BackGround = background;
    stuff._CountdownDisplay = count->get_shared<lp::Text>();
    (void)text;
    facade._LoadingAdStuff = ads->get_shared<_loadingAdStuff>();
    facade.BlackBackgroundImage = black;
    facade.DebugMode = options.debug;
    facade.TestMode = options.test_mode;
    if (options.with_manager) {
      ads->add_component<RecordingAdManager>();
      facade._admobManager = ads->get_shared<AdManager>();
    }
  }

  // Loads scene 0 and runs one frame, so every start step has run.
  void boot() {
    ASSERT_TRUE(world->load_scene_now(0));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step_frame(lp::kHeadlessFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  AdsController& facade() const { return *AdsController::Instance; }
  RecordingAdManager& manager() const {
    return *world->find_path("Ads")->get_component<RecordingAdManager>();
  }
  _loadingAdStuff& stuff() const {
    return *world->find_path("Ads")->get_component<_loadingAdStuff>();
  }
  lp::Object& panel() const { return *world->find_path("Ads/AdsCanvas/LoadingAdPanel"); }
  lp::Object& background() const {
    return *world->find_path("Ads/AdsCanvas/LoadingAdPanel/BackGround");
  }
  lp::Object& backdrop() const { return *world->find_path("Ads/AdsCanvas/BlackBackgroundImage"); }
  std::string countdown_text() const {
    return world->find_path("Ads/AdsCanvas/LoadingAdPanel/CountdownText")
        ->get_component<lp::Text>()
        ->text;
  }
  float time_scale() const { return world->time().time_scale; }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) out.push_back(l.text);
    return out;
  }
};

}  // namespace lplate::test
