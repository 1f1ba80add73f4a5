#include "levels/parking/hit_counter.h"

#include <algorithm>
#include <string>

#include "core/assists.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/media/cue_palette.h"
#include "platform/media/presentation.h"
#include "platform/store/store.h"

namespace lplate {

int HitCounter::ScoreValue = 0;

void HitCounter::describe(lp::ClassBuilder<HitCounter>& c) {
  // The running level's hits, class-wide as the design keeps them: a level played back in the
  // game's place counts its own (lp::Registry::set_aside).
  c.class_wide(&HitCounter::ScoreValue);
}

void HitCounter::start() {
  auto text = owner().get_shared<lp::Text>();
  if (!text) lp::raise_fault(owner().path() + " has no Text");
  score = text;
  ScoreValue = 0;
  color_ = text->color;
  shown_ = 0;
  limit_ = hits_to_fail(world().service<lp::Store>());
}

void HitCounter::update() {
  score->text = " " + std::to_string(ScoreValue) + "/" + std::to_string(limit_);
  // With reduced motion a hit shows in the count alone: no flash, no swell.
  const lp::Presentation* p = world().find_service<lp::Presentation>();
  if (ScoreValue > shown_ && !(p && p->reduced_motion)) flash_ = kFlashSeconds;
  shown_ = ScoreValue;
  flash_ = std::max(0.0f, flash_ - time().delta_time());
  const float k = flash_ / kFlashSeconds;  // 1 at the hit, 0 once it is over
  // The stop cue's colour in the player's palette; the count and the swell show the hit too.
  const lp::Color flash =
      lp::cue_colours(lp::CueRole::kStop, p ? p->colour_vision : lp::ColourVision::kTypical).ink;
  auto mix = [k](float a, float b) { return a + (b - a) * k; };
  score->color = {mix(color_.r, flash.r), mix(color_.g, flash.g), mix(color_.b, flash.b),
                  mix(color_.a, flash.a)};
  const float swell = 1.0f + 0.35f * k;
  owner().set_local_scale({swell, swell, 1.0f});
}

}  // namespace lplate
