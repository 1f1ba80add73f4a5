/*
 * Makes the limit's three values settable from a scene file by name.
 */
#include "levels/traffic/speed_limit.h"

namespace lplate {

void SpeedLimit::describe(lp::ClassBuilder<SpeedLimit>& c) {
  c.field("limit", &SpeedLimit::limit);
  c.field("serious", &SpeedLimit::serious);
  c.field("grace", &SpeedLimit::grace);
}

}  // namespace lplate
