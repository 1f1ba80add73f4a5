// A level panel's content and the 300x250 banner: beside it while it is on screen, centred
// while it is not, following it frame by frame.
#include "levels/shared/banner_room.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/banner_slots.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/ads/banner_view.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lplate {
namespace {

class BannerRoomTest : public ::testing::Test {
 protected:
  BannerRoomTest() {
    lp::register_ui(registry_);
    registry_.add<BannerRoom>();
    world_ = std::make_unique<lp::World>(registry_, log_);
    ads_ = std::make_shared<lp::MobileAds>([this] { return now_; }, log_);
    world_->add_service(ads_);
    ads_->initialize([](const lp::InitializationStatus*) {});
    advance(0.5);
    panel_ = world_->create_object("Content");
    panel_->set_active(false);
    panel_->add_component<lp::Rect>();
    panel_->add_component<BannerRoom>();
  }

  // Real time and one frame.
  void advance(double seconds) {
    now_ += lp::to_ticks(seconds);
    ads_->step();
    world_->step_frame(lp::to_ticks(1.0 / 60.0));
  }
  float x() const { return panel_->get_component<lp::Rect>()->position.x; }

  lp::Registry registry_;
  lp::Log log_;
  lp::Ticks now_ = 0;
  std::unique_ptr<lp::World> world_;
  std::shared_ptr<lp::MobileAds> ads_;
  lp::ObjectRef panel_;
};

TEST_F(BannerRoomTest, TheContentMovesAsideOnlyWhileTheBannerIsOnScreen) {
  panel_->get_component<lp::Rect>()->position.x = -130.0f;  // as the scene file lays it out
  panel_->set_active(true);
  EXPECT_EQ(x(), 0.0f) << "no banner: centred from the first frame";

  auto mrec = ads_->create_banner_view("mrec", lp::AdSize::medium_rectangle(),
                                       lp::AdPosition::kTopRight, kMrecBanner);
  mrec->load({});
  advance(0.1);
  EXPECT_EQ(x(), 0.0f) << "still loading";
  advance(0.5);
  EXPECT_EQ(x(), -130.0f);

  mrec->hide();
  advance(0.02);
  EXPECT_EQ(x(), 0.0f);
  mrec->show();
  panel_->set_active(false);
  panel_->set_active(true);
  EXPECT_EQ(x(), -130.0f) << "beside it as the panel opens";

  // Another slot's banner leaves the content where the 300x250 one says.
  mrec->destroy();
  auto top =
      ads_->create_banner_view("top", lp::AdSize::banner(), lp::AdPosition::kTop, kTopBanner);
  top->load({});
  advance(0.6);
  EXPECT_EQ(x(), 0.0f);
}

}  // namespace
}  // namespace lplate
