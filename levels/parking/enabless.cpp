/*
 * Queues Enabler from awake, so Env is switched on kDelay later instead of during awake itself.
 */
#include "levels/parking/enabless.h"

namespace lplate {

void enabless::describe(lp::ClassBuilder<enabless>& c) {
  c.field("Env", &enabless::Env);
  c.op("Enabler", &enabless::Enabler);
}

void enabless::awake() {
  invoke("Enabler", kDelay);
}

void enabless::Enabler() {
  Env->set_active(true);
}

}  // namespace lplate
