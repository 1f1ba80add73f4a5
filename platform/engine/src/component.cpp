/*
 * Ties a component to its object and its world. The component holds only the owner's id and asks
 * the world for the object each time, so an owner that is gone is noticed instead of leaving a
 * dangling pointer. Calls that start work do nothing unless the component is attached, while those
 * that stop or query work need only a world.
 */
#include "platform/engine/component.h"

#include "platform/engine/world.h"

namespace lp {

bool component_alive(const Component& c) {
  return c.alive();
}
ObjectRef component_object(const Component& c) {
  return c.object();
}

ObjectRef Component::object() const {
  return attached_ ? ObjectRef(world_, owner_) : ObjectRef{};
}

Object& Component::owner() const {
  Object* o = attached_ ? world_->get(owner_) : nullptr;
  if (!o) raise_fault("component " + info_->name + " was removed");
  return *o;
}

Log& Component::log() const {
  return world_->log();
}
const Time& Component::time() const {
  return world_->time();
}

void Component::set_enabled(bool enabled) {
  // Setting the same value again returns here, so the world hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (attached_) world_->notify_enabled(*this);
}

bool Component::is_active_and_enabled() const {
  if (!attached_ || !enabled_) return false;
  Object* o = world_->get(owner_);
  return o && o->active_in_hierarchy();
}

void Component::start_sequence(Sequence sequence, std::string name) {
  if (!attached_) return;
  world_->start_sequence(*this, std::move(sequence), std::move(name));
}

void Component::stop_sequence(std::string_view name) {
  if (world_) world_->stop_sequences(*this, name, false);
}

void Component::stop_all_sequences() {
  if (world_) world_->stop_sequences(*this, {}, true);
}

bool Component::sequence_running(std::string_view name) const {
  if (!world_) return false;
  for (const auto& s : world_->sequences_) {
    // An entry whose handle tests false doesn't count as running, even while it is still listed.
    if (s.owner == this && s.handle && s.name == name) return true;
  }
  return false;
}

void Component::invoke(std::string_view op, double seconds, OpArg arg) {
  if (!attached_) return;
  // Looked up by name and argument kind together, so a mismatch faults at this call and not when
  // the delay ends.
  if (!info_->op(op, arg_kind(arg))) {
    raise_fault("no operation " + info_->name + "." + std::string(op) + " taking " +
                arg_kind_name(arg_kind(arg)));
  }
  auto self = world_->get(owner_);
  for (const auto& c : self->components()) {
    if (c.get() == this) {
      // The queue gets the owner's smart pointer, not `this`, and locks it again before use. The
      // due time is in scaled time: 2 seconds asked for at 10 is due at 12.
      world_->delayed_.push_back({c, std::string(op), std::move(arg),
                                  world_->time().since_start_scaled + to_ticks(seconds)});
      return;
    }
  }
}

void Component::cancel_invoke(std::string_view op) {
  if (!world_) return;
  // An empty `op` matches all of this component's calls.
  std::erase_if(world_->delayed_, [&](const World::DelayedCall& d) {
    auto t = d.target.lock();
    return t.get() == this && (op.empty() || d.op == op);
  });
}

bool Component::is_invoking(std::string_view op) const {
  if (!world_) return false;
  for (const auto& d : world_->delayed_) {
    if (d.target.lock().get() == this && (op.empty() || d.op == op)) return true;
  }
  return false;
}

void Component::remove() {
  if (attached_) world_->detach(*this);
}

}  // namespace lp
