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

// The player turned away from the game (the app went to the background, or
// its window lost the focus): a running level opens its pause panel as the
// back key would, though without the interstitial the key asks for, and
// the level waits there. A level paused already stays
// paused (it is never resumed), and a finished or failed one, or the menus,
// are left as they are. True when a level was paused.
bool pause_on_leave(lp::World& world);

}  // namespace lplate
