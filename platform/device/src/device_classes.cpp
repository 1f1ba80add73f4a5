#include "platform/device/device_classes.h"

#include "platform/engine/registry.h"

namespace lp {

void register_device(Registry& registry) {
  (void)registry;  // each device class adds one line here
}

}  // namespace lp
