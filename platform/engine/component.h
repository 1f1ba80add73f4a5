// Component: a behaviour attached to a scene object.
//
// Lifecycle, in this order (the engine's documented contract):
//   1. creation step  awake()   - once, when the object is first active in the
//                                 hierarchy; for a loaded scene, every active
//                                 component's awake() runs before any start().
//   2. start step     start()   - once, before the component's first frame
//                                 step; for a loaded scene, right after all
//                                 creation steps; for an object activated
//                                 later, at the beginning of the next frame.
//   3. each frame, while the object is active in the hierarchy and the
//      component enabled:
//        fixed physics steps (0.02 s of game time each, zero or more a frame):
//          fixed_update(), then the physics step, then trigger reports
//          on_trigger_enter / _stay / _exit
//        update()                   each-frame step
//        delayed calls that are due
//        timed sequences that are due
//        late_update()              late step
//        (drawing, by the shell)
//   4. on_destroy() when the component is removed or its object destroyed.
// on_enable() / on_disable() follow the component's effective activity
// (object active in the hierarchy and component enabled).
//
// Scene loads requested during a frame take effect after it; destroyed
// objects are missing at once and freed at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/class_info.h"
#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/sequence.h"
#include "platform/engine/value.h"

namespace lp {

class Log;
struct Time;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void fixed_update() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(ObjectRef /*other*/) {}
  virtual void on_trigger_stay(ObjectRef /*other*/) {}
  virtual void on_trigger_exit(ObjectRef /*other*/) {}

  // The object this component sits on (missing once it is removed).
  ObjectRef object() const;
  // The object; raises a Fault if the component was removed.
  Object& owner() const;
  World& world() const { return *world_; }
  Log& log() const;
  const Time& time() const;
  const ClassInfo& class_info() const { return *info_; }

  // Alive: attached to a live object and not removed.
  bool alive() const { return attached_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Alive, enabled and on an object active in the hierarchy.
  bool is_active_and_enabled() const;

  // Timed sequences (see sequence.h). A sequence started on an inactive
  // object does not start: one error line, as game engines report it.
  void start_sequence(Sequence sequence, std::string name = {});
  void stop_sequence(std::string_view name);
  void stop_all_sequences();
  bool sequence_running(std::string_view name) const;

  // Delayed call of an operation of this class's table, after `seconds` of
  // game time. Runs even while the object is inactive; ends with the
  // component. An unknown operation is a Fault at the call.
  void invoke(std::string_view op, double seconds, OpArg arg = {});
  void cancel_invoke(std::string_view op = {});  // empty: all of this component's
  bool is_invoking(std::string_view op = {}) const;

  // Removes this component at once: no more steps, its sequences and delayed
  // calls end, Refs to it become missing. Its object and the object's other
  // components stay.
  void remove();

 private:
  friend class World;
  friend class Object;
  World* world_ = nullptr;
  ObjectId owner_;
  const ClassInfo* info_ = nullptr;
  bool attached_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool start_queued_ = false;
  bool started_ = false;
  bool enabled_notified_ = false;  // on_enable() seen without a matching on_disable()
};

// Reading a component field from a scene file: the file names an object,
// the component of class T on it is taken.
template <class T>
struct FieldCodec<Ref<T>> {
  static void read(Ref<T>& f, const FieldSource& s) {
    ObjectRef o = s.as_object();
    if (!o) {
      f = Ref<T>{};
      return;
    }
    auto c = o->template get_shared<T>();
    if (!c) s.fail("an object with a " + std::string(T::kClassName) + " component");
    f = c;
  }
  static Value get(const Ref<T>& f) { return f.object(); }
  static void set(Ref<T>& f, const Value& v) {
    auto o = v.as<ObjectRef>();
    if (!o) wrong_kind("an object", v);
    f = (*o) ? (*o)->template get_shared<T>() : nullptr;
  }
};

}  // namespace lp
