// MenuSceneController: a short fade between two pieces of the menu's
// scenery. LoadScene covers the screen with the fade-in overlay, shows
// Scene under it, swaps to the fade-out overlay and hides Scene2, 0.3 s a
// step. Nothing in the game starts it: the component sits in the menu scene
// with its objects bound, for a scene that wants the fade.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class MenuSceneController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MenuSceneController";
  static void describe(lp::ClassBuilder<MenuSceneController>& c);

  lp::ObjectRef FadeIN;  // overlays
  lp::ObjectRef FadeOut;
  lp::ObjectRef Scene;   // scenery shown by the fade
  lp::ObjectRef Scene2;  // scenery hidden by it

 private:
  friend struct MenuSceneControllerTestAccess;  // starts the fade as a scene would
  static constexpr double kFadeStep = 0.3;      // s

  lp::Sequence LoadScene();
};

}  // namespace lplate
