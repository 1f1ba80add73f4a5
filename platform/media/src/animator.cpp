/*
 * Plays clips on an object: each clip is a named state with a length, an optional straight-line
 * motion and timed events that call operations on the object's own components. Play() picks the
 * clip and shows its start at once; update() advances it by scaled game time from the next frame
 * on, moves the object first and then fires the events the step has crossed. Events can call back
 * into the Animator, so generation_ is counted up by each Play() to let the firing loop notice.
 * Clips come from a scene through read() or from a Value through set(), and both leave the events
 * sorted by time.
 */
#include "platform/media/animator.h"

#include <algorithm>
#include <glm/common.hpp>
#include <utility>

#include "platform/engine/world.h"

namespace lp {

namespace {

constexpr std::pair<AnimationMotion, std::string_view> kMotionNames[] = {
    {AnimationMotion::kPosition, "position"},
    {AnimationMotion::kRotation, "rotation"},
    {AnimationMotion::kScale, "scale"}};

// The pointer leads into the constant table, so it stays valid. Null means an unknown name, and
// "none" is one: a clip without motion leaves the motion out instead.
const AnimationMotion* motion_named(std::string_view name) {
  for (const auto& [m, n] : kMotionNames) {
    if (n == name) return &m;
  }
  return nullptr;
}

std::string_view motion_name(AnimationMotion m) {
  for (const auto& [v, n] : kMotionNames) {
    if (v == m) return n;
  }
  return "none";
}

// Stable, so events at the same time keep their listed order, which is also the order they fire
// in.
void sort_events(AnimationClip& c) {
  std::stable_sort(
      c.events.begin(), c.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

OpArg arg_of(const Value& v) {
  if (auto p = v.as<int>()) return *p;
  if (auto p = v.as<float>()) return *p;
  if (auto p = v.as<std::string>()) return *p;
  if (auto p = v.as<bool>()) return *p;
  if (v.is<std::monostate>()) return {};
  wrong_kind("an int, float, string or bool argument", v);
}

Value value_of(const OpArg& a) {
  return std::visit([](const auto& x) -> Value { return x; }, a);
}

// Whole numbers are taken too, so a length given as 2 works like 2.0.
float float_of(const Value& v) {
  if (auto p = v.as<float>()) return *p;
  if (auto p = v.as<int>()) return static_cast<float>(*p);
  wrong_kind("a number", v);
}

// Callers use the result unchecked: wrong_kind must not return, or a null pointer would be
// followed here.
template <class T>
const T& need(const Value& v, const char* what) {
  const T* p = v.as<T>();
  if (!p) wrong_kind(what, v);
  return *p;
}

// Every keyframe event names an operation some component of the
// Animator's object has, taking the event's argument: a misspelt event is
// refused with the scene, not found only when it fires.
void check_events(const Animator& a, const FieldSource& states) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    auto clip = states.at(i);
    // Events are the fourth element, so a clip of three or fewer has none to check.
    if (clip->size() <= 3) continue;
    auto events = clip->at(3);
    for (std::size_t k = 0; k < events->size(); ++k) {
      auto e = events->at(k);
      const std::string op = e->at(1)->as_string();
      // The argument's kind is part of the match: [0.5, "Play"] needs a Play that takes nothing,
      // as AudioSource has, and the Animator's own Play(state) does not satisfy it.
      const ArgKind kind = e->size() == 3 ? arg_kind(read_op_arg(*e->at(2))) : ArgKind::kNone;
      bool found = false;
      for (const auto& c : a.owner().components()) found = found || c->class_info().op(op, kind);
      if (!found) {
        e->at(1)->fail("an operation of a component on " + a.owner().path() + " taking " +
                       arg_kind_name(kind));
      }
    }
  }
}

}  // namespace

void FieldCodec<AnimationClip>::read(AnimationClip& f, const FieldSource& s) {
  constexpr const char* kShape =
      "a clip [state, length, loop, events, motion] (events and motion optional)";
  if (s.kind() != FieldSource::Kind::kArray || s.size() < 3 || s.size() > 5) s.fail(kShape);
  // Filled aside and moved into f at the very end, so a clip refused halfway leaves f as it was.
  AnimationClip c;
  c.state = s.at(0)->as_string();
  c.length = s.at(1)->as_float();
  // Written as a negated comparison so that NaN is refused along with negative lengths.
  if (!(c.length >= 0.0f)) s.at(1)->fail("a length of 0 seconds or more");
  c.loop = s.at(2)->as_bool();
  if (s.size() > 3) {
    auto events = s.at(3);
    if (events->kind() != FieldSource::Kind::kArray) events->fail("an array of events");
    for (std::size_t i = 0; i < events->size(); ++i) {
      auto e = events->at(i);
      if (e->kind() != FieldSource::Kind::kArray || e->size() < 2 || e->size() > 3) {
        e->fail("an event [time, \"Operation\"] or [time, \"Operation\", argument]");
      }
      AnimationEvent ev;
      ev.time = e->at(0)->as_float();
      ev.function = e->at(1)->as_string();
      if (ev.function.empty()) e->at(1)->fail("an operation name");
      if (e->size() == 3) ev.arg = read_op_arg(*e->at(2));
      c.events.push_back(std::move(ev));
    }
    sort_events(c);
  }
  if (s.size() > 4) {
    auto m = s.at(4);
    if (m->kind() != FieldSource::Kind::kArray || m->size() != 3) {
      m->fail("a motion [\"position\"|\"rotation\"|\"scale\", from, to]");
    }
    const AnimationMotion* motion = motion_named(m->at(0)->as_string());
    if (!motion) m->at(0)->fail("\"position\", \"rotation\" or \"scale\"");
    c.motion = *motion;
    FieldCodec<glm::vec3>::read(c.from, *m->at(1));
    FieldCodec<glm::vec3>::read(c.to, *m->at(2));
  }
  f = std::move(c);
}

// Builds the same list that set() takes. The events are written even when empty, because the
// motion is recognised by being the fifth element.
Value FieldCodec<AnimationClip>::get(const AnimationClip& f) {
  ValueList events;
  for (const auto& e : f.events) {
    ValueList ev{e.time, e.function};
    // An event without an argument stays two elements long, so set() reads it back as having none.
    if (!std::holds_alternative<std::monostate>(e.arg)) ev.push_back(value_of(e.arg));
    events.push_back(std::move(ev));
  }
  ValueList out{f.state, f.length, f.loop, std::move(events)};
  if (f.motion != AnimationMotion::kNone) {
    out.push_back(ValueList{std::string(motion_name(f.motion)), f.from, f.to});
  }
  return out;
}

void FieldCodec<AnimationClip>::set(AnimationClip& f, const Value& v) {
  const auto& list = need<ValueList>(v, "a clip list");
  if (list.size() < 3 || list.size() > 5) wrong_kind("a clip [state, length, loop, ...]", v);
  AnimationClip c;
  c.state = need<std::string>(list[0], "a state name");
  // Unlike read(), this raises a negative length to 0 instead of refusing it.
  c.length = std::max(0.0f, float_of(list[1]));
  c.loop = need<bool>(list[2], "a loop flag");
  if (list.size() > 3) {
    for (const Value& ev : need<ValueList>(list[3], "a list of events")) {
      const auto& e = need<ValueList>(ev, "an event list");
      if (e.size() < 2 || e.size() > 3) wrong_kind("an event [time, operation, arg]", ev);
      AnimationEvent out{float_of(e[0]), need<std::string>(e[1], "an operation name"), {}};
      if (e.size() == 3) out.arg = arg_of(e[2]);
      c.events.push_back(std::move(out));
    }
    sort_events(c);
  }
  if (list.size() > 4) {
    const auto& m = need<ValueList>(list[4], "a motion list");
    // The size is tested first, so m[0] is not touched in a shorter list; a wrong size and an
    // unknown name both end as null.
    const AnimationMotion* motion =
        m.size() == 3 ? motion_named(need<std::string>(m[0], "a motion name")) : nullptr;
    if (!motion) wrong_kind("a motion [property, from, to]", list[4]);
    c.motion = *motion;
    c.from = need<glm::vec3>(m[1], "a vector");
    c.to = need<glm::vec3>(m[2], "a vector");
  }
  f = std::move(c);
}

void Animator::describe(ClassBuilder<Animator>& c) {
  c.field("states", &Animator::states, check_events);
  c.field("defaultState", &Animator::defaultState);
  c.op("Play", &Animator::Play);
}

bool Animator::has_state(std::string_view state) const {
  return std::any_of(states.begin(), states.end(),
                     [&](const AnimationClip& c) { return c.state == state; });
}

// Starts the state from its beginning even if it is already playing. An unknown state faults
// before anything is changed, so the clip playing until then is kept.
void Animator::Play(std::string state) {
  auto it = std::find_if(states.begin(), states.end(),
                         [&](const AnimationClip& c) { return c.state == state; });
  if (it == states.end()) {
    raise_fault("Animator on " + owner().path() + ": no state \"" + state + "\"");
  }
  clip_index_ = static_cast<int>(it - states.begin());
  last_state_ = std::move(state);
  playing_ = true;
  fresh_ = true;
  // update() skips this frame, so the pose at time 0 is seen for one frame whether Play() ran
  // before or after this component's update.
  played_frame_ = time().frame_count;
  elapsed_ = 0;
  ++generation_;
  apply_motion(*it);
}

void Animator::on_enable() {
  if (!defaultState.empty()) Play(defaultState);
}

// `states` can be replaced while a clip plays, so the index is checked against the list at each
// use and no pointer is kept between frames.
const AnimationClip* Animator::clip() const {
  if (clip_index_ < 0 || static_cast<std::size_t>(clip_index_) >= states.size()) return nullptr;
  return &states[static_cast<std::size_t>(clip_index_)];
}

void Animator::update() {
  if (!playing_ || time().frame_count == played_frame_) return;
  const AnimationClip* c = clip();
  if (!c) {
    playing_ = false;
    return;
  }
  const Ticks before = elapsed_;
  // Events at time 0 need this flag: a step covers the times after `before` up to elapsed_, and so
  // would miss 0 itself.
  const bool first = fresh_;
  fresh_ = false;
  elapsed_ += time().frame_scaled;
  const Ticks length = to_ticks(c->length);
  // Stopping at exactly `length` makes the motion end on `to`. playing_ is cleared before the
  // events fire, so a Play() called by the last event is not undone.
  if (!c->loop && elapsed_ >= length) {
    elapsed_ = length;
    playing_ = false;
  }
  apply_motion(*c);
  // Most frames fire nothing: the clip is copied only for those that do.
  if (!any_due(*c, before, elapsed_, first)) return;
  // Copied: an event may replace the clip list or play another state.
  const AnimationClip pass_clip = *c;
  fire_events(pass_clip, before, elapsed_, first);
}

namespace {

// Passes of a looping clip that a frame from `from_excl` to `to_incl` touched; a clip that does
// not loop has one pass, with late events fired at its end.
struct Passes {
  Ticks length;
  Ticks first;
  Ticks last;
};
// For a loop of 100 ticks, a step from 90 to 210 touches passes 0 to 2. A loop of length 0 counts
// as a single pass, which also avoids dividing by zero.
Passes passes_of(const AnimationClip& c, Ticks from_excl, Ticks to_incl) {
  const Ticks length = to_ticks(c.length);
  const bool looping = c.loop && length > 0;
  return {length, looping ? from_excl / length : 0, looping ? to_incl / length : 0};
}

// The step is open at its start and closed at its end, so an event on the border of two frames
// fires once. In a loop of 100 ticks, an event at 30 falls at 230 in pass 2: the step from 220 to
// 230 fires it, the one from 230 to 240 does not. Without a loop, an event at 130 is pulled back
// to 100.
bool due(const AnimationClip& c, const AnimationEvent& e, Ticks pass, Ticks length, Ticks from_excl,
         Ticks to_incl, bool first) {
  Ticks at = to_ticks(e.time);
  if (!c.loop) at = std::min(at, length);
  at += pass * length;
  return (at > from_excl && at <= to_incl) || (first && at == 0 && pass == 0);
}

}  // namespace

// Makes the same walk as fire_events() with the same due() test; the two must agree, or update()
// would skip events that are due. A step of no time, as when game time stands still, has nothing
// due except on the first update after Play().
bool Animator::any_due(const AnimationClip& c, Ticks from_excl, Ticks to_incl, bool first) {
  if (c.events.empty() || (to_incl == from_excl && !first)) return false;
  const Passes p = passes_of(c, from_excl, to_incl);
  for (Ticks pass = p.first; pass <= p.last; ++pass) {
    for (const AnimationEvent& e : c.events) {
      if (due(c, e, pass, p.length, from_excl, to_incl, first)) return true;
    }
  }
  return false;
}

void Animator::fire_events(const AnimationClip& c, Ticks from_excl, Ticks to_incl, bool first) {
  if (c.events.empty() || (to_incl == from_excl && !first)) return;
  const std::uint64_t gen = generation_;
  // The object is looked up again through this reference before each event, since an operation
  // called by an earlier one may have destroyed it.
  const ObjectRef self = object();
  const Passes p = passes_of(c, from_excl, to_incl);
  for (Ticks pass = p.first; pass <= p.last; ++pass) {
    for (const AnimationEvent& e : c.events) {
      if (!due(c, e, pass, p.length, from_excl, to_incl, first)) continue;
      Object* o = self.get();
      if (!o) return;
      bool received = false;
      // A copy: the operation may add or remove components.
      const auto components = o->components();
      for (const auto& comp : components) {
        // Only the components whose operation takes this event's argument:
        // an AudioSource's Play() beside this Animator's Play(state).
        if (!comp->alive() || !comp->class_info().op(e.function, arg_kind(e.arg))) continue;
        received = true;
        world().call_op(*comp, e.function, e.arg);
      }
      if (!received) {
        // The scene's events were checked on loading, but components can go and clips can be
        // replaced later, so this is a warning and not a fault.
        log().warning("Animator on " + o->path() + ": event " + e.function + " has no receiver");
      }
      // The event played another state, or switched this one off: the
      // rest of this pass is not played.
      if (!alive() || gen != generation_ || !is_active_and_enabled()) return;
    }
  }
}

// Writes the local transform, so it overrides what other code set there while the clip plays. In a
// loop of 100 ticks from 0 to 10, an elapsed time of 250 is 50 into its pass, so t is 0.5 and the
// value 5. With length 0, t stays 1 and the object jumps to `to`.
void Animator::apply_motion(const AnimationClip& c) {
  if (c.motion == AnimationMotion::kNone) return;
  const Ticks length = to_ticks(c.length);
  float t = 1.0f;
  if (length > 0) {
    const Ticks in_pass = c.loop ? elapsed_ % length : std::min(elapsed_, length);
    t = static_cast<float>(static_cast<double>(in_pass) / static_cast<double>(length));
  }
  const glm::vec3 v = glm::mix(c.from, c.to, t);
  Object& o = owner();
  switch (c.motion) {
    case AnimationMotion::kPosition:
      o.set_local_position(v);
      break;
    // The angles are mixed one by one as plain numbers, not along the shortest turn: from 350 to
    // 10 degrees goes back through 180.
    case AnimationMotion::kRotation:
      o.set_local_rotation(euler_degrees(v));
      break;
    case AnimationMotion::kScale:
      o.set_local_scale(v);
      break;
    case AnimationMotion::kNone:
      break;
  }
}

}  // namespace lp
