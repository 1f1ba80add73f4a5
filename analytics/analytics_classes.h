// The component classes of the analytics start-up.
#pragma once

namespace lp {
class Registry;
}

namespace lplate {
void register_analytics(lp::Registry& registry);
}
