/*
 * Turns the two assist switches into a level's limits and its lasting mark. The switches are read
 * afresh on each call, so the mark depends on what is on when mark_if_assisted runs.
 */
#include "core/assists.h"

#include "core/player_settings.h"
#include "platform/store/store.h"

namespace lplate {

int level_seconds(const lp::Store& store) {
  return switch_on(store, kAssistClock) ? kAssistedLevelSeconds : kLevelSeconds;
}

int hits_to_fail(const lp::Store& store) {
  return switch_on(store, kAssistHits) ? kAssistedHitsToFail : kHitsToFail;
}

bool assist_in_force(const lp::Store& store, LevelKind kind) {
  // The clock counts for both kinds, the hits for parking only: with just the hits assist on, a
  // traffic level stays unmarked.
  return switch_on(store, kAssistClock) ||
         (kind == LevelKind::kParking && switch_on(store, kAssistHits));
}

std::string assisted_key(LevelKind kind, int level) {
  return (kind == LevelKind::kParking ? "AssistedP" : "AssistedT") + std::to_string(level);
}

void mark_if_assisted(lp::Store& store, LevelKind kind, int level) {
  if (assist_in_force(store, kind)) store.set_int(assisted_key(kind, level), 1);
}

bool level_assisted(const lp::Store& store, LevelKind kind, int level) {
  return store.get_int(assisted_key(kind, level)) == 1;
}

}  // namespace lplate
