/*
 * Polls the stored coin balance into a text widget, at the start step and then each frame, so a
 * change made elsewhere needs no notification.
 */
#include "levels/shared/coin_counter.h"

#include <string>

#include "core/store_keys.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void coinCounter::describe(lp::ClassBuilder<coinCounter>& c) {
  c.field("CoinText", &coinCounter::CoinText);
}

void coinCounter::start() {
  show();
}

void coinCounter::update() {
  show();
}

void coinCounter::show() {
  CoinText->text = " " + std::to_string(world().service<lp::Store>().get_int(kCoinKey));
}

}  // namespace lplate
