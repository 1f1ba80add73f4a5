// Tween: a value animation attached to an object, as a tweening package
// plays it - the object's local position, rotation (Euler degrees) or scale,
// or a UI element's Rect position (x and y of the vectors, reference
// pixels), goes from `from` to `to` in `duration` seconds of game time,
// once, over and over, or back and forth.
//
// States: idle (not started, or ran to its end), playing, paused. Play starts
// an idle tween from `from` and resumes a paused one where it stopped; Pause
// holds the value where it is. The tween advances in its object's each-frame
// step, so it stands still while the object is inactive or the time scale 0.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace lp {

enum class TweenProperty { kPosition, kRotation, kScale, kUiPosition };
enum class TweenLoop { kNone, kRestart, kYoyo };  // yoyo: to and back is two durations
enum class TweenEase { kLinear, kInOutSine };
enum class TweenState { kIdle, kPlaying, kPaused };

std::string_view tween_state_name(TweenState s);  // "idle", "playing", "paused"

template <>
struct FieldCodec<TweenProperty> {
  static void read(TweenProperty& f, const FieldSource& s);
  static Value get(TweenProperty f);
  static void set(TweenProperty& f, const Value& v);
};
template <>
struct FieldCodec<TweenLoop> {
  static void read(TweenLoop& f, const FieldSource& s);
  static Value get(TweenLoop f);
  static void set(TweenLoop& f, const Value& v);
};
template <>
struct FieldCodec<TweenEase> {
  static void read(TweenEase& f, const FieldSource& s);
  static Value get(TweenEase f);
  static void set(TweenEase& f, const Value& v);
};

class Tween : public Component {
 public:
  static constexpr std::string_view kClassName = "Tween";
  static void describe(ClassBuilder<Tween>& c);

  // "position", "rotation", "scale", "uiPosition"
  TweenProperty property = TweenProperty::kRotation;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 1.0f;                // seconds of game time for one pass
  TweenLoop loop = TweenLoop::kNone;    // "none", "restart", "yoyo"
  TweenEase ease = TweenEase::kLinear;  // "linear", "inOutSine"
  bool autoPlay = false;                // starts playing in the object's start step

  void Play();
  void Pause();
  // From `from` again, playing.
  void Restart();
  TweenState state() const { return state_; }
  // Game time played since the last start, paused spans left out.
  Ticks elapsed() const { return elapsed_; }

  void start() override;
  void update() override;

 private:
  void apply();

  TweenState state_ = TweenState::kIdle;
  Ticks elapsed_ = 0;
};

}  // namespace lp
