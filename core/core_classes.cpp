/*
 * Registers this layer's component class with the registry it is given.
 */
#include "core/core_classes.h"

#include "core/data_processor.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_core(lp::Registry& registry) {
  registry.add<DataProcessor>();
}

}  // namespace lplate
