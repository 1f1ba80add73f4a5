// AdsLayout: where the simulated SDKs' on-screen state sits on the
// reference screen (1280x720), and what a click there means.
//
// A reference pixel is a dp, as on a tablet in landscape (1280x720 dp): the
// game's own buttons near the edges stay clear of the banners (an anchored
// adaptive one is 90 dp tall there), as its layout expects.
// Drawing order, bottom to top: banners, the full-screen ad, the consent
// form; a click goes to the topmost of them, and while a full-screen ad or
// the form is up nothing beneath takes it.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/sdk/ads/ads_screen.h"
#include "platform/sdk/consent/consent_types.h"
#include "platform/ui/rect.h"

namespace lp {

// The window shows the screen of a tablet: kTabletScreen, a dp per pixel.
inline constexpr float kReferencePerDp = 1.0f;

struct BannerBox {
  BannerOnScreen banner;
  ScreenRect rect;
};

struct AdsLayout {
  std::vector<BannerBox> banners;
  std::optional<FullScreenOnScreen> full_screen;
  ScreenRect full_screen_rect;      // the whole screen
  std::optional<ScreenRect> close;  // the full-screen ad's close control, when it has one
  std::optional<ConsentForm> form;
  ScreenRect form_panel, accept, dismiss;
};

AdsLayout layout_ads(const AdsScreen& screen, std::optional<ConsentForm> form);

// A banner's rect for its position and size on the reference screen.
ScreenRect banner_rect(const BannerOnScreen& banner);

enum class AdsClick {
  kNone,        // nothing of the SDKs there: the game takes it
  kBlocked,     // on the form's panel or a covering ad's edge: nothing happens
  kBanner,      // the ad is tapped (it opens the advertiser's page)
  kFullScreen,  // the full-screen ad is tapped
  kClose,       // the full-screen ad's close control
  kAccept,      // the consent form: consent
  kDismiss,     // the consent form: do not consent (the privacy form: withdraw)
};
AdsClick ads_click_at(const AdsLayout& layout, glm::vec2 point);

}  // namespace lp
