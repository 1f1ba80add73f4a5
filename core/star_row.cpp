#include "core/star_row.h"

#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace lplate {

namespace {
constexpr lp::Color kEarned{1.0f, 0.82f, 0.4f, 1.0f};
// An empty place: a pale star, enough to count the places by and clear of the panels it
// stands on (3:1 on the result panels' green and the licence's navy).
constexpr lp::Color kNotEarned{1.0f, 1.0f, 1.0f, 0.5f};
}  // namespace

void StarRow::describe(lp::ClassBuilder<StarRow>& c) {
  c.field("shown", &StarRow::shown);
}

void StarRow::show(int stars) {
  shown = stars;
  int k = 0;
  for (const lp::ObjectRef& child : owner().children()) {
    if (lp::Image* image = child->get_component<lp::Image>()) {
      image->color = k < stars ? kEarned : kNotEarned;
      image->sprite = lp::SpriteName{k < stars ? "star" : "star_outline"};
    }
    ++k;
  }
}

}  // namespace lplate
