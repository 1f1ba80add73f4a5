#include "platform/media/media_classes.h"

#include "platform/engine/registry.h"

namespace lp {

void register_media(Registry& registry) {
  (void)registry;  // each media class adds one line here
}

}  // namespace lp
