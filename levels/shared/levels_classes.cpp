/*
 * Puts the component classes of both level modes into one registry and, at the app's end, closes
 * whichever level is still open. register_levels works on the registry alone and touches no
 * running level. leave_open_level goes the other way: it ignores its world argument and finds the
 * running controllers through their static instance pointers, so it does nothing when neither mode
 * has a live one.
 */
#include "levels/shared/levels_classes.h"

#include "levels/parking/arrows_m_ovement.h"
#include "levels/parking/earned_stars.h"
#include "levels/parking/enabless.h"
#include "levels/parking/game_manager.h"
#include "levels/parking/hit_counter.h"
#include "levels/parking/lecel_load_controller.h"
#include "levels/parking/moving_arrows.h"
#include "levels/parking/player_controller.h"
#include "levels/parking/r_spawn_car.h"
#include "levels/shared/banner_room.h"
#include "levels/shared/camera_followscripts.h"
#include "levels/shared/clocks.h"
#include "levels/shared/coin_counter.h"
#include "levels/shared/finish_cam_move.h"
#include "levels/shared/load_c_ar.h"
#include "levels/shared/time_counter.h"
#include "levels/shared/trigger_tags.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/cut_scene_animator_controller.h"
#include "levels/traffic/cut_scene_controller.h"
#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/editor_path.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/hazard.h"
#include "levels/traffic/instructor.h"
#include "levels/traffic/lesson_result.h"
#include "levels/traffic/level_load.h"
#include "levels/traffic/move_path_script.h"
#include "levels/traffic/signal_approach.h"
#include "levels/traffic/speed_limit.h"
#include "levels/traffic/traffic_light_cycle.h"
#include "levels/traffic/type_writer_effect.h"
#include "platform/engine/registry.h"

namespace lplate {

// Shown classes such as TimeCounter and CoinParticles each carry a kClassName and a static
// describe that binds field names to members; a class added here should offer the same.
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
  registry.add<EarnedStars>();
  registry.add<coinCounter>();
  registry.add<Clocks>();
  registry.add<BannerRoom>();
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
  registry.add<Hazard>();
  registry.add<SignalApproach>();
  registry.add<SpeedLimit>();
  registry.add<LessonResult>();
  registry.add<Instructor>();
  // A new tag constant has to be entered in kAll as well: declared on its own, it is not part of
  // the list passed on here.
  registry.add_tags(trigger_tag::kAll);
}

// Both modes are tried in turn, with no look at which one is being played; the mode without a live
// controller is skipped.
void leave_open_level(lp::World& /*world*/) {
  // The static pointer can be set while its component is no longer alive, so both are tested.
  // end_level returns early once the record has ended, so a later on_destroy of the same car does
  // not record the level twice.
  if (const auto& car = DrivingPlayerController::Instance; car && car->alive()) {
    car->end_level(Outcome::kLeft);
  }
  if (const auto& manager = GameManager::Intance; manager && manager->alive()) manager->leave();
}

}  // namespace lplate
