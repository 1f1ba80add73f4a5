/*
 * Holds just the latest cue: a new one replaces the caption before it, however fresh.
 */
#include "platform/media/presentation.h"

namespace lp {

void Presentation::cue(std::string text, double now) {
  text_ = std::move(text);
  at_ = now;
}

std::string Presentation::caption(double now) const {
  if (!captions || at_ < 0.0 || now - at_ > kCaptionSeconds) return {};
  return text_;
}

}  // namespace lp
