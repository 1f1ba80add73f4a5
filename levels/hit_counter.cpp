/*
 * Rewrites its own object's Text each update as the class-wide hit count over a fixed 3; start()
 * zeroes that count and faults without a Text.
 */
#include "levels/hit_counter.h"

#include <string>

#include "platform/engine/fault.h"

namespace lplate {

int HitCounter::ScoreValue = 0;

void HitCounter::describe(lp::ClassBuilder<HitCounter>&) {}

void HitCounter::start() {
  auto text = owner().get_shared<lp::Text>();
  if (!text) lp::raise_fault(owner().path() + " has no Text");
  score = text;
  ScoreValue = 0;
}

void HitCounter::update() {
  score->text = " " + std::to_string(ScoreValue) + "/3";
}

}  // namespace lplate
