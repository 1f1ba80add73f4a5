/*
 * Holds the objects, components and services of a running scene and steps them frame by frame.
 * Objects sit in numbered slots whose generation goes up on destruction, which tells stale ids
 * from live ones; objects and components taken out are parked until end_of_frame() or
 * load_scene_now(), since a running phase may still point at them. step_frame() runs queued
 * starts, fixed steps, updates, delayed calls, sequences and late updates in that order, with the
 * systems' steps in between. Callbacks such as awake() go through guarded(), so a std::exception
 * from one is logged and the rest go on.
 */
#include "platform/engine/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace lp {

namespace detail {
Ticks now_scaled(const World& w) {
  return w.time_.since_start_scaled;
}
Ticks now_real(const World& w) {
  return w.time_.since_start_real;
}
std::int64_t frame_count(const World& w) {
  return w.time_.frame_count;
}
}  // namespace detail

World::World(const Registry& registry, Log& log) : registry_(registry), log_(log) {
  slots_.emplace_back();  // index 0 is never used, so a zeroed id is always missing
}

World::~World() {
  // Sequences first: their frames may refer to components.
  for (auto& s : sequences_) {
    if (s.handle) s.handle.destroy();
  }
  sequences_.clear();
  delayed_.clear();
  for (auto& slot : slots_) {
    if (!slot.object) continue;
    for (auto& c : slot.object->components_) c->attached_ = false;
  }
  // The last added may use those before it: they go first, and find those still there.
  while (!services_.empty()) {
    // A service's destructor may look up others and so refill the cache; clearing it before each
    // removal keeps a later lookup from getting a pointer to a freed service.
    found_services_.fill({});
    services_.pop_back();
  }
}

// --- objects --------------------------------------------------------------

ObjectRef World::create_object(std::string name, ObjectRef parent) {
  std::uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  ObjectId id{index, slot.generation};
  slot.object = std::make_unique<Object>(*this, id, std::move(name));
  Object& obj = *slot.object;
  obj.scene_ = scene_index_;
  ++live_objects_;
  structure_changed();
  if (Object* p = parent.get()) {
    obj.parent_ = parent;
    p->children_.push_back(obj.ref());
    obj.active_in_hierarchy_ = p->active_in_hierarchy_;
    obj.scene_ = p->scene_;
  } else {
    roots_.push_back(obj.ref());
    obj.active_in_hierarchy_ = true;
  }
  return obj.ref();
}

void World::take_moved(std::vector<ObjectId>& out) {
  // Appends to what the caller has. An id can come twice if its pose was read between two moves,
  // and its object may be gone by now.
  out.insert(out.end(), moved_.begin(), moved_.end());
  moved_.clear();
}

std::string World::last_name(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return {};
  const Slot& s = slots_[id.index];
  if (s.generation == id.generation && s.object) return s.object->name();
  return s.last_name;
}

void World::destroy(ObjectRef ref) {
  Object* obj = ref.get();
  if (!obj) return;
  if (Object* p = obj->parent_.get())
    std::erase(p->children_, ref);
  else
    std::erase(roots_, ref);
  destroy_recursive(*obj);
}

void World::destroy_recursive(Object& obj) {
  // Set before any callback, so that set_active() on this object is ignored from here on.
  obj.destroyed_ = true;
  const auto kids = obj.children_;
  for (const ObjectRef& c : kids) {
    if (Object* o = c.get()) destroy_recursive(*o);
  }
  // detach() takes components out of the object's list, so the loop needs a copy, which also keeps
  // them alive.
  const auto comps = obj.components_;
  for (const auto& c : comps) detach(*c);
  // Looked up only after the callbacks, as they may create objects and so grow slots_.
  Slot& slot = slots_[obj.id_.index];
  slot.last_name = obj.name_;
  // Old ids stop matching: one with index 5 and generation 1 misses once slot 5 is at 2. The slot
  // may be reused at once, while the object itself waits in graveyard_.
  ++slot.generation;
  free_slots_.push_back(obj.id_.index);
  graveyard_.push_back(std::move(slot.object));
  --live_objects_;
  structure_changed();
}

ObjectRef World::find_path(std::string_view path) const {
  ObjectRef cur;
  const std::vector<ObjectRef>* level = &roots_;
  std::size_t pos = 0;
  // With "A/B" pos goes 0, 2, 4 and the loop ends; "A/" reaches pos 2, equal to the size, and
  // looks for a child with an empty name.
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(pos, end - pos);
    ObjectRef found;
    for (const ObjectRef& r : *level) {
      if (Object* o = r.get(); o && o->name() == name) {
        found = r;
        break;
      }
    }
    if (!found) return {};
    cur = found;
    level = &found->children_;
    pos = end + 1;
  }
  return cur;
}

namespace {

void visit(const ObjectRef& r, const std::function<void(Object&)>& fn) {
  Object* o = r.get();
  if (!o) return;
  // Runs on the parent before its children, over the live lists, so fn must not add, remove or
  // move objects.
  fn(*o);
  for (const ObjectRef& c : o->children()) visit(c, fn);
}

}  // namespace

void World::for_each_object(const std::function<void(Object&)>& fn) const {
  for (const ObjectRef& r : roots_) visit(r, fn);
}

ObjectRef World::find_with_tag(std::string_view tag, int k) const {
  ObjectRef found;
  int seen = 0;
  for_each_object([&](Object& o) {
    // k counts from 1 in tree order, so 2 gives the second active match; an empty ref comes back
    // if there are fewer.
    if (!found && o.active_in_hierarchy() && o.tag() == tag && ++seen == k) found = o.ref();
  });
  return found;
}

std::vector<Component*> World::components_of(const ClassInfo& cls) const {
  const std::span<Component* const> live = components_view(cls);
  return {live.begin(), live.end()};
}

// The span points into the index and is good only until the next rebuild; callers that change the
// scene meanwhile should take the copy from components_of().
std::span<Component* const> World::components_view(const ClassInfo& cls) const {
  if (class_index_dirty_) rebuild_class_index();
  const auto it = by_class_.find(&cls);
  if (it == by_class_.end()) return {};
  return it->second;
}

void World::rebuild_class_index() const {
  for (auto& [cls, list] : by_class_) list.clear();  // keeps the lists' memory
  for_each_object([&](Object& o) {
    for (const auto& c : o.components_) {
      if (c->attached_) by_class_[c->info_].push_back(c.get());
    }
  });
  class_index_dirty_ = false;
}

void* World::find_service(const std::type_info& type) const {
  // type_infos are at least 8-byte aligned: the bits above those tell them apart.
  FoundService& slot =
      found_services_[(reinterpret_cast<std::uintptr_t>(&type) >> 3) % found_services_.size()];
  if (slot.type == &type) return slot.instance;
  void* found = nullptr;
  // One type has one type_info in a program linked as one, so the addresses
  // match; comparing names as well covers a type seen from a shared library.
  for (const Service& s : services_) {
    if (s.type == &type) {
      found = s.instance.get();
      break;
    }
  }
  for (std::size_t i = 0; !found && i < services_.size(); ++i) {
    if (*services_[i].type == type) found = services_[i].instance.get();
  }
  // A miss is remembered too, so the cache has to be cleared when services_ changes, as the
  // destructor does.
  slot = {&type, found};
  return found;
}

void World::missing_service(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  raise_fault("no service " + std::string(status == 0 && readable ? readable.get() : type.name()));
}

// --- component lifecycle --------------------------------------------------

void World::attach(Object& obj, std::shared_ptr<Component> c, const ClassInfo& info) {
  c->world_ = this;
  c->owner_ = obj.id_;
  c->info_ = &info;
  c->attached_ = true;
  Component& ref = *c;
  obj.components_.push_back(std::move(c));
  obj.component_cache_.clear();
  structure_changed();
  // Otherwise awake() waits: for apply_scene_load() during building, or for object_became_active()
  // on an inactive object.
  if (!building_ && obj.active_in_hierarchy_) awake_component(ref);
}

void World::awake_component(Component& c) {
  if (c.awoken_ || !c.attached_) return;
  // Set before the callback, so awake() cannot run twice if it triggers another activation; one
  // that throws still counts as awoken.
  c.awoken_ = true;
  guarded(c, "awake", [&] { c.awake(); });
  notify_enabled(c);
}

void World::notify_enabled(Component& c) {
  if (!c.awoken_) return;
  // Compares the wanted state with what the component was last told, so on_enable() and
  // on_disable() alternate however often this is called.
  const bool active = c.is_active_and_enabled();
  if (active && !c.enabled_notified_) {
    c.enabled_notified_ = true;
    guarded(c, "on_enable", [&] { c.on_enable(); });
    // Checked after on_enable(), which may have removed the component. The queue holds weak
    // pointers, so the owning shared_ptr is looked up by address.
    if (!c.started_ && !c.start_queued_ && c.attached_) {
      c.start_queued_ = true;
      for (const auto& sp : get(c.owner_)->components_) {
        if (sp.get() == &c) pending_starts_.push_back(sp);
      }
    }
  } else if (!active && c.enabled_notified_) {
    c.enabled_notified_ = false;
    guarded(c, "on_disable", [&] { c.on_disable(); });
  }
}

void World::object_became_active(Object& obj) {
  const auto comps = obj.components_;
  for (const auto& c : comps) {
    if (!c->awoken_)
      awake_component(*c);
    else
      notify_enabled(*c);
  }
}

void World::object_became_inactive(Object& obj) {
  const auto comps = obj.components_;
  for (const auto& c : comps) {
    notify_enabled(*c);
    stop_sequences(*c, {}, true);
  }
}

void World::detach(Component& c) {
  if (!c.attached_) return;
  // The component may still count as active at this point, and notify_enabled() would then not
  // send on_disable(); it is sent here directly.
  if (c.enabled_notified_) {
    c.enabled_notified_ = false;
    guarded(c, "on_disable", [&] { c.on_disable(); });
  }
  if (c.awoken_) guarded(c, "on_destroy", [&] { c.on_destroy(); });
  stop_sequences(c, {}, true);
  std::erase_if(delayed_, [&](const DelayedCall& d) { return d.target.lock().get() == &c; });
  c.attached_ = false;
  if (Object* o = get(c.owner_)) {
    auto it = std::find_if(o->components_.begin(), o->components_.end(),
                           [&](const auto& sp) { return sp.get() == &c; });
    if (it != o->components_.end()) {
      removed_components_.push_back(std::move(*it));  // freed at the end of the frame
      o->components_.erase(it);
      o->component_cache_.clear();
    }
  }
  structure_changed();
}

void World::run_start(Component& c) {
  c.start_queued_ = false;
  // If inactive now, it stays unstarted; start_queued_ is clear, so the next on_enable() queues it
  // again.
  if (c.started_ || !c.is_active_and_enabled()) return;
  c.started_ = true;
  order_dirty_ = true;  // its steps run from the next phase on
  guarded(c, "start", [&] { c.start(); });
}

void World::run_pending_starts() {
  // Starts may activate objects and so queue more starts; those run too.
  while (!pending_starts_.empty()) {
    // Taken out whole, so starts queued meanwhile go into a fresh list and not into the one being
    // walked.
    auto batch = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& w : batch) {
      if (auto c = w.lock()) run_start(*c);
    }
  }
}

void World::rebuild_order() {
  update_order_.clear();
  late_order_.clear();
  fixed_order_.clear();
  // Only started components step; those that never start (the other nine levels of a
  // level scene, panels never opened) stay off the lists, and a start rebuilds them.
  for_each_object([&](Object& o) {
    for (const auto& c : o.components_) {
      if (!c->started_) continue;
      if (c->info_->has_update) update_order_.push_back(c.get());
      if (c->info_->has_late_update) late_order_.push_back(c.get());
      if (c->info_->has_fixed_update) fixed_order_.push_back(c.get());
    }
  });
  order_dirty_ = false;
}

// --- fault handling -------------------------------------------------------

bool World::guarded(const Component& c, std::string_view what, const std::function<void()>& fn) {
  // Catches std::exception and what derives from it; anything else passes through to the caller.
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    log_.error(c.info_->name + "." + std::string(what) + ": " + e.what());
    return false;
  }
}

World::OutsideCallScope::OutsideCallScope(World& world, const OutsideCall& call) : world_(world) {
  // Only the outermost call between frames is reported: an operation that calls another has
  // already raised the depth.
  if (!world.in_frame_ && world.outside_depth_ == 0 && world.outside_observer_) {
    world.outside_observer_(call);
  }
  ++world.outside_depth_;
}

bool World::call_op(Component& c, std::string_view op, const OpArg& arg) {
  const OutsideCallScope outside(
      *this, in_frame_ || !outside_observer_
                 ? OutsideCall{}
                 : OutsideCall{c.object(), c.info_->name, std::string(op), arg});
  const OpInfo* info = c.info_->op(op, arg_kind(arg));
  if (!info) {
    log_.error(c.info_->name + ": no operation " + std::string(op) + " taking " +
               arg_kind_name(arg_kind(arg)));
    return false;
  }
  if (!c.attached_) return false;
  return guarded(c, op, [&] { info->call(c, arg); });
}

// --- scenes ---------------------------------------------------------------

void World::load_scene(int build_index) {
  // Only noted here; end_of_frame() does the load, and a second request before then replaces the
  // first.
  pending_scene_ = build_index;
}

bool World::load_scene_now(int build_index) {
  apply_scene_load(build_index);
  // Frees at once what the load destroyed, so calling this from a component's step could free that
  // component while it runs.
  graveyard_.clear();
  removed_components_.clear();
  structure_changed();
  return !scene_failed_;
}

void World::apply_scene_load(int index) {
  // Cleared first, so a load_scene() made by a callback during this load is kept for later.
  pending_scene_ = -1;
  ++scene_loads_;
  for (auto& s : systems_) s->scene_unloading(*this);
  const auto roots = roots_;
  for (const ObjectRef& r : roots) {
    if (Object* o = r.get(); o && !o->persistent()) destroy(r);
  }
  pending_starts_.erase(std::remove_if(pending_starts_.begin(), pending_starts_.end(),
                                       [](const auto& w) { return w.expired(); }),
                        pending_starts_.end());
  scene_index_ = index;
  if (!scene_builder_) {
    log_.error("no scene builder: cannot load scene " + std::to_string(index));
    scene_failed_ = true;
    return;
  }
  // While set, attach() and activity changes run no callbacks, so that no awake() sees a
  // half-built scene.
  building_ = true;
  const bool ok = scene_builder_(*this, index);
  building_ = false;
  if (!ok) {
    scene_failed_ = true;
    return;
  }
  // The whole scene exists: every creation step, then every start step.
  std::vector<std::weak_ptr<Component>> fresh;
  // Gathered first because an awake() may change the tree under the walk. The queued starts wait
  // until this whole list has been gone through.
  for_each_object([&](Object& o) {
    if (!o.active_in_hierarchy() || o.scene_ != index) return;
    for (const auto& c : o.components_) {
      if (!c->awoken_) fresh.push_back(c);
    }
  });
  for (auto& w : fresh) {
    if (auto c = w.lock()) awake_component(*c);
  }
  run_pending_starts();
}

void World::end_of_frame() {
  // Anything freed here may still sit in the step lists: rebuild them.
  if (!graveyard_.empty() || !removed_components_.empty()) structure_changed();
  graveyard_.clear();
  removed_components_.clear();
  if (pending_scene_ >= 0) {
    apply_scene_load(pending_scene_);
    graveyard_.clear();
    removed_components_.clear();
  }
}

// --- frames ---------------------------------------------------------------

void World::run_step(const std::vector<Component*>& order, const char* what,
                     void (Component::*step)()) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    Component* c = order[i];
    // is_active_and_enabled(), spelt out: this runs for every component step of a frame.
    if (!c->started_ || !c->attached_ || !c->enabled_) continue;
    if (const Object* o = get(c->owner_); o && o->active_in_hierarchy_) {
      ++step_serial_;
      try {
        (c->*step)();
      } catch (const std::exception& e) {
        log_.error(c->info_->name + "." + what + ": " + e.what());
      }
    }
  }
  ++step_serial_;  // what runs after the phase (systems, sequences) may change the scene
}

void World::set_time_scale(float scale) {
  time_.time_scale = scale < 0.0f ? 0.0f : scale;
}

void World::restore_clock(const ClockState& clock) {
  time_ = clock.time;
  // The part-step left over is restored with the time, so fixed steps fall where they would have.
  fixed_accumulator_ = clock.fixed_accumulator;
}

void World::step_frame(Ticks real_dt) {
  in_frame_ = true;
  // Clears the flag on every way out, including the early return for a covered world.
  struct FrameEnd {
    bool& in_frame;
    ~FrameEnd() { in_frame = false; }
  } frame_end{in_frame_};
  time_.frame_real = real_dt;
  time_.since_start_real += real_dt;
  // Real time goes on, while scaled time, the frame count, component steps, pending loads and the
  // freeing of parked objects all wait.
  if (covered_) {
    time_.frame_scaled = 0;
    for (auto& s : systems_) s->covered_step(*this);
    return;
  }
  // Rounded to whole ticks: 1001 at scale 0.5 is 500.5 and becomes 501.
  time_.frame_scaled =
      static_cast<Ticks>(std::llround(static_cast<double>(real_dt) * time_.time_scale));
  time_.since_start_scaled += time_.frame_scaled;
  ++time_.frame_count;

  run_pending_starts();

  // The order lists change only in rebuild_order(), at the start of a
  // phase; components removed during a phase stay allocated until the end
  // of the frame and are skipped as not alive.
  fixed_accumulator_ += time_.frame_scaled;
  // Catches up in whole steps: a sum of 2.5 steps runs two and carries half a step over to the
  // next frame.
  while (fixed_accumulator_ >= kFixedStep) {
    fixed_accumulator_ -= kFixedStep;
    if (order_dirty_) rebuild_order();
    run_step(fixed_order_, "fixed_update", &Component::fixed_update);
    for (auto& s : systems_) s->fixed_step(*this);
  }

  if (order_dirty_) rebuild_order();
  run_step(update_order_, "update", &Component::update);
  for (auto& s : systems_) s->frame_step(*this);

  run_delayed_calls();
  run_sequences();

  if (order_dirty_) rebuild_order();
  run_step(late_order_, "late_update", &Component::late_update);
  for (auto& s : systems_) s->late_step(*this);

  // Last, since it frees components that the order lists may still point to.
  end_of_frame();
}

}  // namespace lp
