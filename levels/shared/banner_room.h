// BannerRoom: a level panel's content, kept clear of the 300x250 banner (the MREC slot) at the
// top right. While that banner is on screen the content's Rect sits `besideX` reference pixels
// from the centre, left of the banner (-130 keeps 230 px left of the centre line clear down to
// y -98); while it is not (ads removed, no fill, not loaded yet) the content is centred. It
// follows the banner in each frame's late step, so a frame is drawn with the content where the
// banner shown or hidden earlier in that frame wants it, and a banner that arrives later (its
// load answered) moves it too.
//
// Scene file: an object with a Rect filling its panel, holding the panel's content:
//   { "type": "BannerRoom", "besideX": -130 }
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class BannerRoom : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "BannerRoom";
  static void describe(lp::ClassBuilder<BannerRoom>& c);

  float besideX = -130.0f;

  void on_enable() override;
  void late_update() override;

 private:
  void place();
};

}  // namespace lplate
