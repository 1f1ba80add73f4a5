// The component classes and services of the device module.
#pragma once

namespace lp {
class Registry;
void register_device(Registry& registry);
}  // namespace lp
