// The back key (Esc, a controller's Start: a phone's back button) as it
// works in the game: in a running level it opens the level's pause panel,
// or closes it again when it is up; on a finished or failed level, and in
// the menus, it does nothing. The session hands it the key
// (GameSession::back()); a full-screen ad on screen takes it before.
#pragma once

namespace lp {
class World;
}

namespace lplate {

// True when a level controller took the key. A fault in the controller's
// pause or resume is logged as that operation's ("GameManager.PauseButton: ...").
bool press_back(lp::World& world);

}  // namespace lplate
