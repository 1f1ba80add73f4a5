// The player car of the level scene that is running: the object of
// PlayerController.Intance in a parking level, of
// DrivingPlayerController.Instance in a traffic-school level.
#pragma once

#include "platform/engine/object_ref.h"

namespace lplate {

// Whichever of the two is live; unset when neither is (the menus).
lp::ObjectRef player_car();

}  // namespace lplate
