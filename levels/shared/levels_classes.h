// The component classes of the driving levels (scenes 2 and 3).
#pragma once

namespace lp {
class Registry;
}

namespace lplate {
// Adds every level behaviour to a registry.
void register_levels(lp::Registry& registry);
}  // namespace lplate
