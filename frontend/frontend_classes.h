// The component classes of the front end.
#pragma once

namespace lp {
class Registry;
}

namespace lplate {
void register_frontend(lp::Registry& registry);
}
