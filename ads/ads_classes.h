// The component classes of the advertising layer.
#pragma once

namespace lp {
class Registry;
}

namespace lplate {
void register_ads(lp::Registry& registry);
}
