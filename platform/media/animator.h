// Animator: an animation controller that plays named states.
//
// Each state is a clip: a length in seconds of game time, whether it loops,
// keyframe events, and an optional motion of the object's local pose. A
// keyframe event calls an operation, by name, of every component on the same
// object whose operation table has it (with the event's argument, if any).
// An event at time t fires in the first frame at least t seconds after the
// frame the state was played in, so an event at 0 fires one frame after Play.
// A looping state fires its events again on every pass; a state that does
// not loop holds at its end and stays the last state played.
//
// In a scene file a clip is an array:
//   ["Walk", 1.5, true]                                   name, length, loop
//   ["Intro", 10, false, [[1, "LoadScene"], [10, "EndScene"]]]
//   ["ArmUp", 1, false, [], ["rotation", [0,0,0], [0,0,80]]]
// An event is [time, "Operation"] or [time, "Operation", argument] with an
// int, float, string or bool argument. The motion is "position", "rotation"
// (Euler degrees) or "scale", from and to, over the clip's length.
//
// `defaultState` (may be empty) plays each time the object becomes active.
// The animator advances only while enabled and active, on scaled time.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/engine/value.h"

namespace lp {

struct AnimationEvent {
  float time = 0.0f;  // seconds from the start of the clip
  std::string function;
  OpArg arg;
};

enum class AnimationMotion { kNone, kPosition, kRotation, kScale };

struct AnimationClip {
  std::string state;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  AnimationMotion motion = AnimationMotion::kNone;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
};

template <>
struct FieldCodec<AnimationClip> {
  static void read(AnimationClip& f, const FieldSource& s);
  static Value get(const AnimationClip& f);
  static void set(AnimationClip& f, const Value& v);
};

class Animator : public Component {
 public:
  static constexpr std::string_view kClassName = "Animator";
  static void describe(ClassBuilder<Animator>& c);

  std::vector<AnimationClip> states;
  std::string defaultState;

  // Plays a state from its start (again, if it is the one playing). An
  // unknown state raises a Fault naming it; the current state goes on.
  void Play(std::string state);
  // The last state played, empty if none.
  const std::string& last_state() const { return last_state_; }
  // True from Play until a non-looping state reaches its end.
  bool playing() const { return playing_; }
  // Game time played in the current state.
  Ticks state_time() const { return elapsed_; }
  bool has_state(std::string_view state) const;

  void on_enable() override;
  void update() override;

 private:
  const AnimationClip* clip() const;
  void fire_events(const AnimationClip& c, Ticks from_excl, Ticks to_incl, bool first);
  // Whether fire_events would fire any event of `c`.
  static bool any_due(const AnimationClip& c, Ticks from_excl, Ticks to_incl, bool first);
  void apply_motion(const AnimationClip& c);

  std::string last_state_;
  int clip_index_ = -1;
  bool playing_ = false;
  bool fresh_ = false;  // played since the last update: events at 0 are due
  std::int64_t played_frame_ = -1;
  Ticks elapsed_ = 0;
  std::uint64_t generation_ =
      0;  // bumped by Play, so an event that plays a state ends the old pass
};

}  // namespace lp
