/*
 * Adds the DataProcessor and StarRow component classes to the registry it is given.
 */
#include "core/core_classes.h"

#include "core/data_processor.h"
#include "core/star_row.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_core(lp::Registry& registry) {
  registry.add<DataProcessor>();
  registry.add<StarRow>();
}

}  // namespace lplate
