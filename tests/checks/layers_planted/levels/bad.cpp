#include "frontend/star_row.h"
#include "platform/headless/runner.h"
#include "platform/physics/body.h"
#include "platform/physics/src/world_impl.h"
