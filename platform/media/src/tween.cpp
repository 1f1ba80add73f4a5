/*
 * Runs tweens and converts their enums to and from names. Play, update and apply share state_ and
 * elapsed_: Play and update set the clock, and apply works out the value afresh from it, so
 * rounding errors do not add up over frames. apply is also what returns a finished tween to idle.
 * Each enum has one name table, which serves reading, writing and the error texts alike.
 */
#include "platform/media/tween.h"

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>
#include <string>
#include <utility>

#include "platform/engine/world.h"
#include "platform/ui/rect.h"

namespace lp {

namespace {

template <class E, std::size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<TweenProperty, 4> kPropertyNames{{{TweenProperty::kPosition, "position"},
                                                  {TweenProperty::kRotation, "rotation"},
                                                  {TweenProperty::kScale, "scale"},
                                                  {TweenProperty::kUiPosition, "uiPosition"}}};
constexpr Names<TweenLoop, 3> kLoopNames{
    {{TweenLoop::kNone, "none"}, {TweenLoop::kRestart, "restart"}, {TweenLoop::kYoyo, "yoyo"}}};
constexpr Names<TweenEase, 2> kEaseNames{
    {{TweenEase::kLinear, "linear"}, {TweenEase::kInOutSine, "inOutSine"}}};

// Builds the list of allowed names for an error: kLoopNames gives "none", "restart" or "yoyo",
// with a comma before the middle name and "or" before the last.
template <class E, std::size_t N>
std::string expected(const Names<E, N>& names) {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) {
    out += (i == 0       ? ""
            : i + 1 == N ? " or "
                         : ", ") +
           std::string("\"") + std::string(names[i].second) + "\"";
  }
  return out;
}

template <class E, std::size_t N>
const E* find(const Names<E, N>& names, std::string_view text) {
  for (const auto& [e, name] : names) {
    if (name == text) return &e;
  }
  return nullptr;
}

template <class E, std::size_t N>
void read_enum(E& f, const FieldSource& s, const Names<E, N>& names) {
  const std::string text = s.as_string();
  const E* e = find(names, text);
  if (!e) s.fail(expected(names));
  f = *e;
}

template <class E, std::size_t N>
std::string_view name_of(E e, const Names<E, N>& names) {
  for (const auto& [v, name] : names) {
    if (v == e) return name;
  }
  // A value outside the table is written as the table's first name.
  return names[0].second;
}

template <class E, std::size_t N>
void set_enum(E& f, const Value& v, const Names<E, N>& names) {
  const auto* text = v.as<std::string>();
  // A value that is not a string and an unknown name both end as null, and f keeps its old value.
  const E* e = text ? find(names, *text) : nullptr;
  if (!e) wrong_kind(expected(names).c_str(), v);
  f = *e;
}

}  // namespace

std::string_view tween_state_name(TweenState s) {
  switch (s) {
    case TweenState::kPlaying:
      return "playing";
    case TweenState::kPaused:
      return "paused";
    case TweenState::kIdle:
      break;
  }
  return "idle";
}

void FieldCodec<TweenProperty>::read(TweenProperty& f, const FieldSource& s) {
  read_enum(f, s, kPropertyNames);
}
Value FieldCodec<TweenProperty>::get(TweenProperty f) {
  return std::string(name_of(f, kPropertyNames));
}
void FieldCodec<TweenProperty>::set(TweenProperty& f, const Value& v) {
  set_enum(f, v, kPropertyNames);
}
void FieldCodec<TweenLoop>::read(TweenLoop& f, const FieldSource& s) {
  read_enum(f, s, kLoopNames);
}
Value FieldCodec<TweenLoop>::get(TweenLoop f) {
  return std::string(name_of(f, kLoopNames));
}
void FieldCodec<TweenLoop>::set(TweenLoop& f, const Value& v) {
  set_enum(f, v, kLoopNames);
}
void FieldCodec<TweenEase>::read(TweenEase& f, const FieldSource& s) {
  read_enum(f, s, kEaseNames);
}
Value FieldCodec<TweenEase>::get(TweenEase f) {
  return std::string(name_of(f, kEaseNames));
}
void FieldCodec<TweenEase>::set(TweenEase& f, const Value& v) {
  set_enum(f, v, kEaseNames);
}

void Tween::describe(ClassBuilder<Tween>& c) {
  c.field("property", &Tween::property);
  c.field("from", &Tween::from);
  c.field("to", &Tween::to);
  c.field("duration", &Tween::duration);
  c.field("loop", &Tween::loop);
  c.field("ease", &Tween::ease);
  c.field("autoPlay", &Tween::autoPlay);
  c.op("Play", &Tween::Play);
  c.op("Pause", &Tween::Pause);
  c.op("Restart", &Tween::Restart);
}

void Tween::Play() {
  if (state_ == TweenState::kPlaying) return;
  if (state_ == TweenState::kIdle) elapsed_ = 0;
  // Set before apply, which may put the state straight back to idle when the duration is 0.
  state_ = TweenState::kPlaying;
  apply();
}

void Tween::Pause() {
  if (state_ == TweenState::kPlaying) state_ = TweenState::kPaused;
}

void Tween::Restart() {
  // Passing through idle makes Play reset elapsed_, even if the tween was playing or paused.
  state_ = TweenState::kIdle;
  Play();
}

void Tween::start() {
  if (autoPlay) Play();
}

void Tween::update() {
  if (state_ != TweenState::kPlaying) return;
  elapsed_ += time().frame_scaled;
  apply();
}

void Tween::apply() {
  const Ticks pass = to_ticks(duration);
  double t = 1.0;  // fraction of the way from `from` to `to`
  if (pass > 0) {
    const Ticks played = elapsed_;
    switch (loop) {
      case TweenLoop::kNone:
        // t keeps its starting value of 1 here, so a frame that overshoots the end still lands
        // exactly on `to`.
        if (played >= pass) {
          state_ = TweenState::kIdle;  // ran to its end, stays at `to`
        } else {
          t = static_cast<double>(played) / static_cast<double>(pass);
        }
        break;
      case TweenLoop::kRestart:
        // With a pass of 2 s, 5 s played leaves 1 s and t = 0.5; at exactly 4 s the value is back
        // at `from`.
        t = static_cast<double>(played % pass) / static_cast<double>(pass);
        break;
      case TweenLoop::kYoyo: {
        // A cycle is two passes, and its second half is mirrored. With a pass of 2 s, 3 s played
        // gives along = 4 - 3 = 1 and t = 0.5 on the way back.
        const Ticks in_cycle = played % (2 * pass);
        const Ticks along = in_cycle < pass ? in_cycle : 2 * pass - in_cycle;
        t = static_cast<double>(along) / static_cast<double>(pass);
        break;
      }
    }
  } else if (loop == TweenLoop::kNone) {
    // With no duration the value goes straight to `to`. A tween that does not repeat ends at once;
    // a repeating one stays in the playing state.
    state_ = TweenState::kIdle;
  }
  // Slow at both ends, with 0, 0.5 and 1 mapped to themselves; t = 0.25 becomes about 0.146.
  if (ease == TweenEase::kInOutSine) t = 0.5 - 0.5 * std::cos(std::numbers::pi * t);
  const glm::vec3 v = glm::mix(from, to, static_cast<float>(t));
  Object& o = owner();
  switch (property) {
    case TweenProperty::kPosition:
      o.set_local_position(v);
      break;
    case TweenProperty::kRotation:
      o.set_local_rotation(euler_degrees(v));
      break;
    case TweenProperty::kScale:
      o.set_local_scale(v);
      break;
    case TweenProperty::kUiPosition: {
      // Looked up on every call, so a Rect removed while the tween plays faults at the next
      // update.
      Rect* r = o.get_component<Rect>();
      if (!r) raise_fault("Tween on " + o.path() + ": uiPosition needs a Rect");
      r->position = {v.x, v.y};
      break;
    }
  }
}

}  // namespace lp
