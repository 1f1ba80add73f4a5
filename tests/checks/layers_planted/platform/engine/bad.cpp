#include "ads/ads_controller.h"
#include "platform/physics/src/world_impl.h"
