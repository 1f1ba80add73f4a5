/*
 * Enters the component classes of both level modes, and the trigger tags, into the registry the
 * caller passes. A new component needs its header included here as well as its own add line,
 * because the template takes the class itself. The function holds no state and creates no
 * components.
 */
#include "levels/levels_classes.h"

#include "levels/arrows_m_ovement.h"
#include "levels/camera_followscripts.h"
#include "levels/clocks.h"
#include "levels/coin_counter.h"
#include "levels/coin_particles.h"
#include "levels/cut_scene_animator_controller.h"
#include "levels/cut_scene_controller.h"
#include "levels/driving_player_controller.h"
#include "levels/earned_stars.h"
#include "levels/editor_path.h"
#include "levels/enabless.h"
#include "levels/finish_cam_move.h"
#include "levels/game_manager.h"
#include "levels/game_play_controller.h"
#include "levels/hazard.h"
#include "levels/hit_counter.h"
#include "levels/lecel_load_controller.h"
#include "levels/level_load.h"
#include "levels/load_c_ar.h"
#include "levels/move_path_script.h"
#include "levels/moving_arrows.h"
#include "levels/player_controller.h"
#include "levels/r_spawn_car.h"
#include "levels/time_counter.h"
#include "levels/traffic_light_cycle.h"
#include "levels/trigger_tags.h"
#include "levels/type_writer_effect.h"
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
  // HitCounter describes no fields for the scene to bind; it takes the Text from its own object
  // when it starts.
  registry.add<HitCounter>();
  registry.add<EarnedStars>();
  // The lower-case first letter belongs to the class name itself, as with enabless below; the
  // spelling has to match the class declaration.
  registry.add<coinCounter>();
  registry.add<Clocks>();
  registry.add<CameraFollowscripts>();
  registry.add<FinishCamMove>();
  registry.add<ArrowsMOvement>();
  registry.add<MovingArrows>();
  registry.add<enabless>();
  // Traffic levels: each class adds one line here.
  registry.add<LevelLoad>();
  registry.add<GamePlayController>();
  registry.add<DrivingPlayerController>();
  registry.add<CutSceneController>();
  registry.add<CutSceneAnimatorController>();
  registry.add<EditorPath>();
  registry.add<MovePathScript>();
  registry.add<TypeWriterEffect>();
  registry.add<TrafficLightCycle>();
  // Optional on a volume: Hazard::reason_of supplies kUnnamed when the component is absent.
  registry.add<Hazard>();
  // The trigger handlers compare volume tags with constants from the same trigger_tag namespace,
  // so the registered names and the tested names share one source.
  registry.add_tags(trigger_tag::kAll);
}

}  // namespace lplate
