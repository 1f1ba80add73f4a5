#include "levels/traffic/finish_check.h"

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "core/level_stars.h"
#include "core/unlock_rule.h"
#include "levels/shared/trigger_tags.h"
#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/level_load.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

namespace {
constexpr double kSettle = 1.0;  // s from the snap to the celebration
constexpr double kPanel = 4.5;   // s from the celebration to the complete panel
}  // namespace

FinishCheck::FinishCheck() : CourseCheck(trigger_tag::kFinish) {}

RuleSteps FinishCheck::enter(DrivingPlayerController& car, lp::ObjectRef volume) {
  if (!car.game().reach_finish()) co_return;
  lp::Object& pose = *volume->child(0);
  car.owner().set_position(pose.position());
  car.owner().set_rotation(pose.rotation());
  car.game().hold_car();
  co_yield RuleSteps::course_time(kSettle);
  GamePlayController& g = car.game();
  car.DancingObj->set_active(true);
  g.FinishMusic->set_active(true);
  g.Controlls->set_active(false);
  g.GPMusic->set_active(false);
  volume->set_active(false);
  car.FinishCam->set_active(true);
  // The level's unlock goes with its reward and its best score and stars, in
  // one batch; the complete panel's own unlock later finds it done.
  const int reward = car.finish_reward();
  {
    lp::Store& store = car.world().service<lp::Store>();
    const int level = carry_over(car.world()).level();
    lp::Store::Batch batch(store);
    complete_level(store, class_ref(LevelLoad::Instance, "LevelLoad.Instance").unlock(), level,
                   reward);
    store_best_lesson(store, level, car.score(), stars_for_score(car.score()));
    batch.commit();
  }
  car.paid(reward);
  car.end_level(Outcome::kCompleted);
  co_yield RuleSteps::course_time(kPanel);
  car.game().Finish();
}

}  // namespace lplate
