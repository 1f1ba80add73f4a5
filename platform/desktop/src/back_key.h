// The back key (Esc, a controller's Start) as a phone's back button works
// in the game: in a running level it opens the level's pause panel, or
// closes it again when it is up; on a finished or failed level, and in the
// menus, it does nothing. The level controllers are reached by their class
// names and operations, as the scenes' buttons reach them.
#pragma once

namespace lp {

class World;

// Returns true when a level controller took the key.
bool press_back(World& world);

}  // namespace lp
