/*
 * Binds the name "Leave" to the method the button's click calls.
 */
#include "app/replay_leave.h"

namespace lplate {

void ReplayLeave::describe(lp::ClassBuilder<ReplayLeave>& c) {
  c.op("Leave", &ReplayLeave::Leave);
}

}  // namespace lplate
