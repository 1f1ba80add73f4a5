// ReplayLeave: the Back button of a playback in the game's place (PlaybackSession,
// Use::kInGame), for a player with a mouse or a finger where Esc is the keyboard's way: its
// click marks the playback left, and the game comes back at the next frame.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class ReplayLeave : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "ReplayLeave";
  static void describe(lp::ClassBuilder<ReplayLeave>& c);

  bool pressed() const { return pressed_; }
  void Leave() { pressed_ = true; }

 private:
  bool pressed_ = false;
};

}  // namespace lplate
