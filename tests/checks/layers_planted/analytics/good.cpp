#include "platform/engine/world.h"
