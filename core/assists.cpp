#include "core/assists.h"

#include "core/store_keys.h"
#include "platform/store/store.h"

namespace lplate {

namespace {
bool on(const lp::Store& store, std::string_view key) {
  return store.get_int(key) == 1;
}
}  // namespace

int level_seconds(const lp::Store& store) {
  return on(store, kAssistClockKey) ? kAssistedLevelSeconds : kLevelSeconds;
}

int hits_to_fail(const lp::Store& store) {
  return on(store, kAssistHitsKey) ? kAssistedHitsToFail : kHitsToFail;
}

bool assist_in_force(const lp::Store& store, LevelKind kind) {
  return on(store, kAssistClockKey) || (kind == LevelKind::kParking && on(store, kAssistHitsKey));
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
