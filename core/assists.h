// The assists a player may switch on in the Accessibility panel, each off
// until switched on: a longer clock (every level's countdown half as long
// again, 270 s) and, in the parking levels, five hits before a level fails
// instead of three. A level completed with an assist that applies to it is
// marked so in the progress store ("AssistedP<level>", "AssistedT<level>"),
// and a mark is never taken back: a licence, a record of a level passed as
// the school sets it, is for unassisted levels only (level_assisted()).
#pragma once

#include <string>

namespace lp {
class Store;
}

namespace lplate {

inline constexpr int kLevelSeconds = 180;
inline constexpr int kAssistedLevelSeconds = 270;  // x1.5
inline constexpr int kHitsToFail = 3;
inline constexpr int kAssistedHitsToFail = 5;

enum class LevelKind { kParking, kTraffic };

// The countdown's start, seconds, as the assists in force give it.
int level_seconds(const lp::Store& store);
// The parking hits that fail a level.
int hits_to_fail(const lp::Store& store);

// Whether an assist that applies to a level of that kind is on now.
bool assist_in_force(const lp::Store& store, LevelKind kind);
std::string assisted_key(LevelKind kind, int level);
// Marks the level when it was completed with an assist in force; part of the
// caller's batch, if it has one.
void mark_if_assisted(lp::Store& store, LevelKind kind, int level);
bool level_assisted(const lp::Store& store, LevelKind kind, int level);

}  // namespace lplate
