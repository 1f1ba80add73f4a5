// The World's timed sequences and delayed calls.
#include <algorithm>

#include "platform/engine/world.h"

namespace lp {

// A finished sequence keeps an emptied slot until compact_sequences() runs, so the size of
// sequences_ can be larger than this count.
std::size_t World::sequence_count() const {
  return static_cast<std::size_t>(std::count_if(
      sequences_.begin(), sequences_.end(), [](const auto& s) { return s.handle && !s.stopped; }));
}

// release() hands over the coroutine handle, so from here on it must either be destroyed or stored
// in a slot.
void World::start_sequence(Component& c, Sequence seq, std::string name) {
  Sequence::Handle h = seq.release();
  if (!h) return;
  // A disabled component may still start a sequence if it is attached and its object is active in
  // the hierarchy.
  if (!c.is_active_and_enabled() &&
      !(c.attached_ && get(c.owner_) && get(c.owner_)->active_in_hierarchy())) {
    h.destroy();
    log_.error(c.info_->name + ": sequence " + (name.empty() ? std::string("(unnamed)") : name) +
               " not started: its object is inactive");
    return;
  }
  h.promise().world = this;
  sequences_.push_back({h, &c, std::move(name)});
  resume(sequences_.size() - 1);  // the first step runs at once
}

void World::stop_sequences(const Component& c, std::string_view name, bool all) {
  for (auto& s : sequences_) {
    if (s.owner != &c || !s.handle || s.stopped) continue;
    if (!all && s.name != name) continue;
    s.stopped = true;
    // A coroutine may be destroyed only while suspended. One that stops itself in mid-step is just
    // marked here, and resume() destroys it when the step returns.
    if (!s.running) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void World::resume(std::size_t index) {
  // sequences_ may grow while the step runs (it may start sequences), so the
  // slot is looked up again by index afterwards, never held by reference.
  Sequence::Handle h = sequences_[index].handle;
  // Set before the step, so a sequence started in update() of frame 10 is not stepped again by
  // run_sequences() in frame 10.
  h.promise().last_frame = time_.frame_count;
  sequences_[index].running = true;
  h.resume();
  SequenceSlot& slot = sequences_[index];
  slot.running = false;
  if (auto fault = std::exchange(h.promise().fault, nullptr)) {
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& e) {
      log_.error(slot.owner->info_->name + "." + (slot.name.empty() ? "sequence" : slot.name) +
                 ": " + e.what());
    }
    slot.stopped = true;
  }
  // Covers three endings: stopped during its own step, ended by a fault, or run to its end.
  if (slot.stopped || h.done()) {
    h.destroy();
    slot.handle = {};
    slot.stopped = true;
  }
}

void World::run_sequences() {
  running_sequences_ = true;
  const std::size_t n = sequences_.size();  // those started during this pass wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    // This reference is good only until resume(i), which may grow sequences_ and move the slots.
    SequenceSlot& s = sequences_[i];
    if (!s.handle || s.stopped) continue;
    const auto& p = s.handle.promise();
    if (p.last_frame == time_.frame_count) continue;  // one step a frame
    bool due = false;
    switch (p.wake) {
      case WakeKind::kNow:
        due = true;
        break;
      case WakeKind::kScaled:
        due = time_.since_start_scaled >= p.target;
        break;
      case WakeKind::kReal:
        due = time_.since_start_real >= p.target;
        break;
      case WakeKind::kNextFrame:
        // Strictly greater: a target of 10 is due in frame 11.
        due = time_.frame_count > p.target;
        break;
    }
    if (due) resume(i);
  }
  running_sequences_ = false;
  // Erasing shifts the indexes that resume() and the loop rely on, so it waits until no step is
  // running.
  compact_sequences();
}

void World::compact_sequences() {
  std::erase_if(sequences_, [](const SequenceSlot& s) { return !s.handle && !s.running; });
}

void World::run_delayed_calls() {
  const Ticks now = time_.since_start_scaled;
  // Calls made by a delayed call wait for the next pass.
  std::vector<DelayedCall> due;
  std::erase_if(delayed_, [&](DelayedCall& d) {
    if (d.due > now) return false;
    due.push_back(std::move(d));
    return true;
  });
  // Calls with equal due times keep the order in which they were queued.
  std::stable_sort(due.begin(), due.end(),
                   [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
  for (auto& d : due) {
    // A call already moved into due is out of detach()'s reach, so a target removed by an earlier
    // call is skipped here.
    if (auto c = d.target.lock(); c && c->attached_) call_op(*c, d.op, d.arg);
  }
}

}  // namespace lp
