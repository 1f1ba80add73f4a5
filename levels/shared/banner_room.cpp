#include "levels/shared/banner_room.h"

#include "ads/banner_slots.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/ui/rect.h"

namespace lplate {

void BannerRoom::describe(lp::ClassBuilder<BannerRoom>& c) {
  c.field("besideX", &BannerRoom::besideX);
}

// Placed as the panel opens, so that its first frame is drawn where it belongs.
void BannerRoom::on_enable() {
  place();
}

void BannerRoom::late_update() {
  place();
}

void BannerRoom::place() {
  lp::Rect* rect = owner().get_component<lp::Rect>();
  if (!rect) lp::raise_fault(owner().path() + " has no Rect");
  const lp::MobileAds* sdk = world().find_service<lp::MobileAds>();
  const bool banner = sdk && sdk->banner_state(kMrecBanner) == lp::BannerState::kShown;
  rect->position.x = banner ? besideX : 0.0f;
}

}  // namespace lplate
