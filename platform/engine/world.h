// World: every live scene object, the loaded scene, the clocks, the frame
// loop and the services the game reaches (store, device, SDKs).
//
// One World is one run of the app. Game code reaches it from a component
// (world()), never through a global.
#pragma once

#include <array>
#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/registry.h"
#include "platform/engine/sequence.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace lp {

// Builds the objects of one scene into the world; returns false after
// logging one error line when the scene cannot be built.
using SceneBuilder = std::function<bool(World&, int build_index)>;

// A call into the game from outside its frames: the player's click on a button, or an
// operation a script or a binding calls between frames. A recording hears these (the
// outermost of them, before they run) to make the same calls when it is played back.
struct OutsideCall {
  ObjectRef object;        // the button's object, or the component's
  std::string class_name;  // the component's class; empty for a click on the object's Button
  std::string op;          // empty for a click
  OpArg arg;
};

// The clocks and the fixed-step phase as they stand between two frames: what a recorded
// level started with, so that playing it back starts from the same place.
struct ClockState {
  Time time;
  Ticks fixed_accumulator = 0;  // game time carried towards the next 0.02 s step
};

class World {
 public:
  World(const Registry& registry, Log& log);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  const Registry& registry() const { return registry_; }
  Log& log() const { return log_; }

  // --- objects
  ObjectRef create_object(std::string name, ObjectRef parent = {});
  // The object and its descendants are missing at once and freed at the end
  // of the frame; their components get on_destroy().
  void destroy(ObjectRef object);
  // Checked handles are followed in every step: kept inline.
  Object* get(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
  }
  const std::vector<ObjectRef>& roots() const { return roots_; }
  // "A/B/C" by names from a root object (inactive objects included).
  ObjectRef find_path(std::string_view path) const;
  // The k-th (from 1) object with that tag active in the hierarchy, in
  // hierarchy order.
  ObjectRef find_with_tag(std::string_view tag, int k = 1) const;
  // Visits every object depth-first in hierarchy order.
  void for_each_object(const std::function<void(Object&)>& fn) const;
  // Live components of a class, in hierarchy order. Read from an index by
  // class that one walk of the tree rebuilds after the tree changed, so
  // that every frame's lookups (audio, cameras) cost no walk.
  std::vector<Component*> components_of(const ClassInfo& cls) const;
  // The same list without a copy, for a look that changes nothing on the way (the drawn
  // camera, asked several times a frame): it holds until the tree next changes.
  std::span<Component* const> components_view(const ClassInfo& cls) const;
  std::string last_name(ObjectId id) const;  // of a destroyed object, for faults
  // The watched objects (Object::watch_pose) whose world pose may have
  // changed since the last call, appended to `out` in the order they changed;
  // an object may come more than once, and a destroyed one's id stays in.
  // For one consumer, the one that watches: it takes them all.
  void take_moved(std::vector<ObjectId>& out);

  // --- scenes
  void set_scene_builder(SceneBuilder builder) { scene_builder_ = std::move(builder); }
  // Loads a scene by build index after the current frame.
  void load_scene(int build_index);
  // Loads at once (the app's first scene, tests). False if it failed.
  bool load_scene_now(int build_index);
  int scene_index() const { return scene_index_; }
  bool scene_failed() const { return scene_failed_; }
  int pending_scene() const { return pending_scene_; }  // -1 if none
  // True while a scene builder is creating objects: their lifecycle waits
  // until the whole scene exists.
  bool building() const { return building_; }

  // --- frames and time
  // Runs one frame of `real_dt` ticks of real time.
  void step_frame(Ticks real_dt);
  const Time& time() const { return time_; }
  void set_time_scale(float scale);
  void set_target_frame_rate(int fps) { time_.target_frame_rate = fps; }
  ClockState clock_state() const { return {time_, fixed_accumulator_}; }
  void restore_clock(const ClockState& clock);
  // Loads so far, counting a load of the scene that is already loaded (a restart).
  std::uint64_t scene_loads() const { return scene_loads_; }
  // While covered, frames run no game code (see system.h covered_step).
  void set_covered(bool covered) { covered_ = covered; }
  bool covered() const { return covered_; }

  // --- systems and services
  template <class S>
  S& add_system(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  void add_service(std::shared_ptr<T> service) {
    for (Service& s : services_) {
      if (*s.type == typeid(T)) {
        s.instance = std::move(service);
        found_services_.fill({});
        return;
      }
    }
    services_.push_back({&typeid(T), std::move(service)});
    found_services_.fill({});
  }
  // Components ask for services in every step (dozens of times a frame): the answer
  // for each type asked is kept, by the address of its type_info, until a service is added.
  template <class T>
  T* find_service() const {
    return static_cast<T*>(find_service(typeid(T)));
  }
  // The service; raises a Fault "no service lp::Store" if the app did not
  // provide it.
  template <class T>
  T& service() const {
    T* s = find_service<T>();
    if (!s) missing_service(typeid(T));
    return *s;
  }

  // --- calls with fault handling
  // Runs `fn` as an operation of `c` named `what`: a Fault ends it with one
  // error line "<Class>.<what>: <fault>". Returns false if it faulted.
  bool guarded(const Component& c, std::string_view what, const std::function<void()>& fn);
  // Calls an operation of c's table by name; a missing operation is logged.
  bool call_op(Component& c, std::string_view op, const OpArg& arg = {});

  // --- calls from outside the frames (see OutsideCall)
  void set_outside_call_observer(std::function<void(const OutsideCall&)> observer) {
    outside_observer_ = std::move(observer);
  }
  // Marks a call from outside while it lasts; the observer hears it if it is the outermost
  // one and no frame is running.
  class OutsideCallScope {
   public:
    OutsideCallScope(World& world, const OutsideCall& call);
    OutsideCallScope(const OutsideCallScope&) = delete;
    OutsideCallScope& operator=(const OutsideCallScope&) = delete;
    ~OutsideCallScope() { --world_.outside_depth_; }

   private:
    World& world_;
  };

  // Moves on by one as each component step begins (fixed, frame or late; a skipped inactive
  // component's does not count) and by one as each phase of steps ends. Two steps one apart
  // ran one right after the other in one phase with nothing between them, so what the first
  // worked out from the scene still holds in the second unless the first changed it: a cache
  // kept for that one step to the next holds exactly.
  std::uint64_t step_serial() const { return step_serial_; }
  // Moves on whenever an object or a component is created, destroyed or moved in the tree
  // (not when one is activated, enabled or changes a field): what was worked out from the
  // tree's shape holds while it stands still.
  std::uint64_t structure_version() const { return structure_version_; }

  // Counters for tests, leak checks and benchmarks.
  std::size_t object_count() const { return live_objects_; }
  std::size_t sequence_count() const;
  std::size_t delayed_call_count() const { return delayed_.size(); }

 private:
  friend class Object;
  friend class Component;
  friend Ticks detail::now_scaled(const World&);
  friend Ticks detail::now_real(const World&);
  friend std::int64_t detail::frame_count(const World&);

  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
    std::string last_name;
  };
  struct SequenceSlot {
    Sequence::Handle handle;
    Component* owner;  // the component owns the sequence; removal ends it first
    std::string name;
    bool running = false;  // inside resume(): stopping it must not free its frame
    bool stopped = false;
  };
  struct DelayedCall {
    std::weak_ptr<Component> target;
    std::string op;
    OpArg arg;
    Ticks due;  // game time
  };

  // Component lifecycle, driven by Object and the frame loop.
  void attach(Object& obj, std::shared_ptr<Component> c, const ClassInfo& info);
  void object_became_active(Object& obj);
  void object_became_inactive(Object& obj);
  void awake_component(Component& c);
  void notify_enabled(Component& c);
  void detach(Component& c);
  void run_pending_starts();
  void run_start(Component& c);
  void destroy_recursive(Object& obj);
  void structure_changed() {
    order_dirty_ = true;
    class_index_dirty_ = true;
    ++structure_version_;
  }
  void rebuild_order();
  void run_step(const std::vector<Component*>& order, const char* what, void (Component::*step)());
  void rebuild_class_index() const;
  [[noreturn]] static void missing_service(const std::type_info& type);
  void* find_service(const std::type_info& type) const;
  void apply_scene_load(int index);
  void end_of_frame();

  void start_sequence(Component& c, Sequence seq, std::string name);
  void stop_sequences(const Component& c, std::string_view name, bool all);
  void resume(std::size_t slot);
  void run_sequences();
  void run_delayed_calls();
  void compact_sequences();

  const Registry& registry_;
  Log& log_;
  Time time_;
  Ticks fixed_accumulator_ = 0;
  bool covered_ = false;
  bool in_frame_ = false;
  std::uint64_t step_serial_ = 0;        // see step_serial()
  std::uint64_t structure_version_ = 0;  // see structure_version()
  std::uint64_t scene_loads_ = 0;
  int outside_depth_ = 0;
  std::function<void(const OutsideCall&)> outside_observer_;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<ObjectRef> roots_;
  std::size_t live_objects_ = 0;
  std::uint64_t last_pose_version_ = 0;  // see Object::pose_version()
  std::vector<ObjectId> moved_;          // see take_moved()
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::shared_ptr<Component>> removed_components_;

  // The started components in hierarchy order for each step, rebuilt when the tree changes
  // or a component starts.
  bool order_dirty_ = true;
  std::vector<Component*> update_order_;
  std::vector<Component*> late_order_;
  std::vector<Component*> fixed_order_;
  std::vector<std::weak_ptr<Component>> pending_starts_;
  // components_of's index: attached components by class, in hierarchy order.
  mutable bool class_index_dirty_ = true;
  mutable std::unordered_map<const ClassInfo*, std::vector<Component*>> by_class_;

  std::vector<SequenceSlot> sequences_;
  bool running_sequences_ = false;
  std::vector<DelayedCall> delayed_;

  SceneBuilder scene_builder_;
  int scene_index_ = -1;
  int pending_scene_ = -1;
  bool scene_failed_ = false;
  bool building_ = false;

  std::vector<std::unique_ptr<System>> systems_;
  struct Service {
    const std::type_info* type;
    std::shared_ptr<void> instance;
  };
  std::vector<Service> services_;  // in the order they were added
  // find_service's answers (null for none) by the address of the type asked, one slot for
  // each address's hash (a later type with the same hash takes the slot), until add_service.
  struct FoundService {
    const std::type_info* type = nullptr;
    void* instance = nullptr;
  };
  mutable std::array<FoundService, 64> found_services_{};
};

}  // namespace lp

namespace lp {

template <class T>
T& Object::add_component() {
  auto c = std::make_shared<T>();
  T& ref = *c;
  world_->attach(*this, std::move(c), world_->registry().of<T>());
  return ref;
}

}  // namespace lp
