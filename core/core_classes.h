// The component classes of the progress and carry-over layer.
#pragma once

namespace lp {
class Registry;
}

namespace lplate {
void register_core(lp::Registry& registry);
}
