// The component classes of the driving levels (scenes 2 and 3).
#pragma once

namespace lp {
class Registry;
class World;
}  // namespace lp

namespace lplate {
// Adds every level behaviour to a registry.
void register_levels(lp::Registry& registry);
// The app is ending: a level still being played is recorded as left
// (results.jsonl). Leaving it by a scene load records itself.
void leave_open_level(lp::World& world);
}  // namespace lplate
