#include "platform/physics/src/world_impl.h"
