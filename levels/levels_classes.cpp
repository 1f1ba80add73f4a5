#include "levels/levels_classes.h"

#include "levels/arrows_m_ovement.h"
#include "levels/camera_followscripts.h"
#include "levels/clocks.h"
#include "levels/coin_counter.h"
#include "levels/coin_particles.h"
#include "levels/enabless.h"
#include "levels/finish_cam_move.h"
#include "levels/game_manager.h"
#include "levels/hit_counter.h"
#include "levels/lecel_load_controller.h"
#include "levels/load_c_ar.h"
#include "levels/moving_arrows.h"
#include "levels/player_controller.h"
#include "levels/r_spawn_car.h"
#include "levels/time_counter.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_levels(lp::Registry& registry) {
  // Parking levels and what both modes share.
  registry.add<LoadCAr>();
  registry.add<LecelLoadController>();
  registry.add<GameManager>();
  registry.add<PlayerController>();
  registry.add<RSpawnCar>();
  registry.add<CoinParticles>();
  registry.add<TimeCounter>();
  registry.add<HitCounter>();
  registry.add<coinCounter>();
  registry.add<Clocks>();
  registry.add<CameraFollowscripts>();
  registry.add<FinishCamMove>();
  registry.add<ArrowsMOvement>();
  registry.add<MovingArrows>();
  registry.add<enabless>();
  // Traffic levels: each class adds one line here.
}

}  // namespace lplate
