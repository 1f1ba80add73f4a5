/*
 * Runs the fade as one sequence with three waits of kFadeStep, about 0.9 s in all. Scene comes on
 * after the first wait and Scene2 goes off after the third, so the two overlap for about 0.6 s.
 */
#include "frontend/menu_scene_controller.h"

namespace lplate {

void MenuSceneController::describe(lp::ClassBuilder<MenuSceneController>& c) {
  c.field("FadeIN", &MenuSceneController::FadeIN);
  c.field("FadeOut", &MenuSceneController::FadeOut);
  c.field("Scene", &MenuSceneController::Scene);
  c.field("Scene2", &MenuSceneController::Scene2);
}

lp::Sequence MenuSceneController::LoadScene() {
  FadeOut->set_active(false);
  FadeIN->set_active(true);
  co_await lp::Wait{kFadeStep};
  Scene->set_active(true);
  co_await lp::Wait{kFadeStep};
  FadeOut->set_active(true);
  FadeIN->set_active(false);
  co_await lp::Wait{kFadeStep};
  FadeIN->set_active(false);
  Scene2->set_active(false);
}

}  // namespace lplate
