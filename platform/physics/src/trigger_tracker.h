// Which solid shapes are inside which trigger shapes, step after step.
//
// Box2D's own sensors miss a car that is frozen (kinematic) inside a static volume, and report
// ends from inside calls that disable or destroy bodies, so triggers are tracked here instead,
// from the shapes' geometry alone.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"

namespace lp {

// One shape as the tracker sees it in one step.
struct TrackedShape {
  std::uint64_t serial = 0;  // creation order, never reused
  ShapeId id;
  std::uint32_t body = 0;                   // body slot: a body's own shapes never pair
  const b2PolygonShape* polygon = nullptr;  // in the body's frame, without Box2D's skin
  b2Transform transform;
  b2AABB aabb;
};

class TriggerTracker {
 public:
  // Tests every trigger against every other shape and reports how the overlaps changed since
  // the last update. Both lists must be sorted by serial; the reports come out in that order.
  void update(const std::vector<TrackedShape>& triggers, const std::vector<TrackedShape>& others);

  // Drops the overlaps of a shape without a report: the shape was disabled or destroyed.
  void forget(std::uint64_t shape_serial);

  bool overlaps(std::uint64_t trigger_serial, std::uint64_t other_serial) const;
  const std::vector<TriggerEvent>& events() const { return events_; }

 private:
  struct Pair {
    std::uint64_t trigger_serial = 0;
    std::uint64_t other_serial = 0;
    ShapeId trigger;
    ShapeId other;
  };
  static bool before(const Pair& a, const Pair& b);

  std::vector<Pair> pairs_;    // overlapping now, sorted by (trigger, other) serial
  std::vector<Pair> current_;  // scratch for the update; kept to reuse its storage
  std::vector<TriggerEvent> events_;
};

}  // namespace lp
