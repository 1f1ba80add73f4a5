// The game's own keys (the horn, the lights, respawn: InputMap's game
// actions) as they work in the game: in a running parking level, while its
// driving controls are shown, each is the press of its button on screen
// (GameManager.Horn, HeadlightPng, RespawnBtn). Elsewhere they do nothing:
// the traffic school has none of these buttons.
#pragma once

#include "platform/input/input_action.h"

namespace lp {
class World;
}

namespace lplate {

// True when a level took the key. A fault in the operation is logged as the
// operation's ("GameManager.RespawnBtn: ...").
bool press_level_key(lp::World& world, lp::InputAction action);

}  // namespace lplate
