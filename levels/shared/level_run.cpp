/*
 * Reads the running level in two ways: as a short summary of its mode, progress and hits, and as a
 * 32-bit hash of its state. The scene index picks the controller the summary asks. Both use
 * live(), so a static instance that is no longer alive counts as absent.
 */
#include "levels/shared/level_run.h"

#include "core/carry_over.h"
#include "core/scene_index.h"
#include "core/store_keys.h"
#include "levels/parking/game_manager.h"
#include "levels/parking/hit_counter.h"
#include "levels/shared/player_car.h"
#include "levels/shared/time_counter.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/replay/state_hash.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

template <class T>
const T* live(const std::shared_ptr<T>& ref) {
  return ref && ref->alive() ? ref.get() : nullptr;
}

bool up(const lp::ObjectRef& panel) {
  const lp::Object* o = panel.get();
  return o && o->active_in_hierarchy();
}

}  // namespace

std::optional<LevelRunState> level_run_state(const lp::World& world) {
  LevelRunState s;
  if (world.scene_index() == kModeOneScene) {
    const GameManager* game = live(GameManager::Intance);
    if (!game) return std::nullopt;
    // Modes count from 0 here, whereas LevelResult numbers parking 1 and the traffic school 2.
    s.mode = 0;
    s.finished = up(game->CompletePanel);
    s.failed = up(game->failPanel);
    s.hits = HitCounter::ScoreValue;
  } else if (world.scene_index() == kModeTwoScene) {
    const GamePlayController* game = live(GamePlayController::Instance);
    if (!game) return std::nullopt;
    s.mode = 1;
    s.finished = up(game->CompletePanel);
    s.failed = up(game->FailPanel);
  } else {
    return std::nullopt;
  }
  // Without CarryOver the level number is unknown, so no state is returned rather than a partial
  // one.
  const auto* carry = world.find_service<CarryOver>();
  if (!carry) return std::nullopt;
  s.level = carry->level();
  return s;
}

// Parts that are absent add nothing to the hash. The time and frame count go in last, so an
// unchanged scene one frame later still feeds it different values.
std::uint32_t level_state_hash(const lp::World& world) {
  lp::StateHash h;
  if (const lp::Object* car = player_car().get()) {
    const glm::vec3 p = car->position();
    const glm::quat q = car->rotation();
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h.add(f);
    if (const auto* rb = car->get_component<lp::Rigidbody>()) {
      const glm::vec3 v = rb->velocity();
      // The vertical velocity v.y is not hashed, though the height p.y is.
      for (float f : {v.x, v.z, rb->angular_velocity()}) h.add(f);
    }
  }
  if (world.scene_index() == kModeOneScene) h.add(HitCounter::ScoreValue);
  if (const CoinParticles* coins = live(CoinParticles::Instance)) h.add(coins->CoinValue);
  if (const auto* store = world.find_service<lp::Store>()) h.add(store->get_int(kCoinKey));
  if (const TimeCounter* timer = live(TimeCounter::Instance)) h.add(timer->timer);
  h.add(world.time().since_start_scaled);
  h.add(world.time().frame_count);
  return h.value32();
}

}  // namespace lplate
