/*
 * Follows banner views through loading, showing, hiding and destruction on the simulated SDK. Each
 * test starts the SDK, creates views in numbered slots and moves the clock by hand; a load is
 * answered half a second after it was asked for. What the callbacks hear goes into one list in
 * order, while banner_state() and screen() tell what the SDK itself holds for a slot.
 */
#include "platform/sdk/ads/banner_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/unit/sdk_ads/sdk_fixture.h"

namespace lp {
namespace {

// Views made by one test share events_, so the list gives the order of events but not which view
// raised them. Tests with two views clear it before the part they check.
class BannerViewTest : public SdkTest {
 protected:
  // A view whose callbacks write what they hear into events_.
  std::shared_ptr<BannerView> make_view(int slot = 0) {
    auto view = ads_.create_banner_view("ca-unit", AdSize::banner(), AdPosition::kTop, slot);
    view->on_loaded = [this] { events_.push_back("loaded"); };
    view->on_load_failed = [this](const AdError& e) { events_.push_back("failed " + e.message); };
    view->on_impression = [this] { events_.push_back("impression"); };
    view->on_paid = [this](const AdValue& v) {
      events_.push_back("paid " + std::to_string(v.value_micros) + " " + v.currency_code);
    };
    view->on_clicked = [this] { events_.push_back("clicked"); };
    view->on_opened = [this] { events_.push_back("opened"); };
    view->on_closed = [this] { events_.push_back("closed"); };
    return view;
  }
  std::vector<std::string> events_;
};

TEST_F(BannerViewTest, ALoadPutsTheViewOnScreenWithOneImpressionAndPaidEvent) {
  start_sdk();
  auto view = make_view(2);
  view->load({});
  EXPECT_EQ(ads_.banner_state(2), BannerState::kHidden);  // loading
  advance(0.5);
  // The amount is the simulation's default payment per impression, which this test leaves alone.
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "impression", "paid 1000 USD"}));
  EXPECT_EQ(ads_.banner_state(2), BannerState::kShown);
  const auto screen = ads_.screen();
  ASSERT_EQ(screen.banners.size(), 1u);
  EXPECT_EQ(screen.banners[0].slot, 2);
  EXPECT_EQ(screen.banners[0].position, AdPosition::kTop);

  view->hide();
  view->show();  // shown again: no new impression
  advance(1);
  // Still the three events from the load: hiding and showing again raised neither an impression
  // nor a payment.
  EXPECT_EQ(events_.size(), 3u);
  EXPECT_EQ(ads_.banner_state(2), BannerState::kShown);
}

TEST_F(BannerViewTest, AViewHiddenWhileLoadingComesOnScreenWhenItLoadsUnlessHiddenInOnLoaded) {
  start_sdk();
  auto view = make_view();
  view->load({});
  // Hiding does not cancel the load, nor is it remembered when the answer arrives.
  view->hide();
  advance(0.5);
  EXPECT_EQ(ads_.banner_state(0), BannerState::kShown);  // the SDK shows what it loads

  auto second = make_view(1);
  // This replaces the handler from make_view, so "loaded" is not recorded for this view. The
  // handler runs before the impression is raised, which is why hiding here is early enough to
  // prevent it.
  second->on_loaded = [&second] { second->hide(); };
  second->load({});
  events_.clear();
  advance(0.5);
  EXPECT_EQ(ads_.banner_state(1), BannerState::kHidden);
  EXPECT_TRUE(events_.empty());  // off screen at once: no impression
}

TEST_F(BannerViewTest, NoFillFailsTheLoadAndLeavesTheViewOffScreen) {
  start_sdk();
  ads_.simulation().fill[static_cast<std::size_t>(AdKind::kBanner)] = false;
  auto view = make_view();
  view->load({});
  advance(0.5);
  EXPECT_EQ(events_, (std::vector<std::string>{"failed No fill."}));
  // A failed view keeps its slot: the state is kHidden, not the kNone seen after destroy().
  EXPECT_FALSE(view->loaded());
  EXPECT_EQ(ads_.banner_state(0), BannerState::kHidden);
}

TEST_F(BannerViewTest, DestroyAndReloadVoidTheAnswersUnderWay) {
  start_sdk();
  auto view = make_view();
  view->load({});
  advance(0.25);
  // The second load starts its own wait. Asked for at 0.25 s, it is due at 0.75 s, so nothing may
  // arrive at 0.5 s, when the first would have answered.
  view->load({});  // the first answer is void now
  advance(0.25);
  EXPECT_TRUE(events_.empty());
  advance(0.25);
  EXPECT_EQ(events_.front(), "loaded");

  auto doomed = make_view(1);
  doomed->load({});
  doomed->destroy();
  events_.clear();
  advance(1);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(ads_.banner_state(1), BannerState::kNone);
  doomed.reset();
  // The callbacks capture the fixture and not the view, so they do not keep it alive and this
  // reset really drops the last reference.
  view.reset();  // dropping the last reference takes it off the screen too
  EXPECT_EQ(ads_.banner_state(0), BannerState::kNone);
  EXPECT_TRUE(ads_.screen().banners.empty());
}

TEST_F(BannerViewTest, KeepsTheRequestExtrasOfTheLastLoad) {
  start_sdk();
  auto view = make_view();
  AdRequest request;
  request.add_extra("collapsible", "bottom");
  request.add_extra("collapsible_request_id", "ca-unit");
  view->load(request);
  EXPECT_TRUE(view->collapsible());
  EXPECT_EQ(view->last_request().extras.at("collapsible_request_id"), "ca-unit");
  // A load replaces the previous request and does not merge with it, so the collapsible extra is
  // gone.
  view->load({});
  EXPECT_FALSE(view->collapsible());
  // Loads are counted when asked for; neither of these has been answered, as the clock has not
  // moved.
  EXPECT_EQ(view->loads(), 2);
}

TEST_F(BannerViewTest, TapsAndPaidReportsReachOnlyViewsOnScreen) {
  start_sdk();
  // Without an automatic payment per impression, the only paid event can be the one from
  // report_paid below.
  ads_.simulation().paid_per_impression.reset();
  auto shown = make_view(0);
  auto hidden = make_view(1);
  shown->load({});
  hidden->load({});
  advance(0.5);
  hidden->hide();
  events_.clear();
  EXPECT_TRUE(ads_.tap());
  EXPECT_TRUE(ads_.report_paid({"EUR", 2500, AdValue::Precision::kPrecise}));
  step();
  // Each event appears once although two views are loaded, so the hidden one heard nothing.
  EXPECT_EQ(events_, (std::vector<std::string>{"clicked", "opened", "closed", "paid 2500 EUR"}));
  shown->hide();
  EXPECT_FALSE(ads_.tap());
}

}  // namespace
}  // namespace lp
